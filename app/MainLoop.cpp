#include "app/MainLoop.h"

#include "app/GameState.h"
#include "app/Gamepad.h"
#include "app/ScreenChange.h"
#include "menus/MenuPass.h"
#include "replay/SessionRecorder.h"
#include "results/ResultScreens.h"
#include "run/RunFrame.h"
#include "secret/SecretLocation.h"

namespace {

constexpr std::uint32_t frameMs = 16;

// One frame of a run; a frame that goes on ends with the result screens,
// which show once the time is up.
Screen runPass(GameState& s, const Asked& asked) {
    const Screen next = runFrame(s.stage(), s.run, s.scenery, s.phase, s.saved(), asked);
    if (next != Screen::run || s.paused()) return next;
    return resultsPass(s, asked.on(s.where()));
}

// A menu pass: its input, the screen it leads to, then that screen drawn.
// "НОВАЯ ИГРА" starts the run, whose first frame, drawn whole in this same
// pass, is all the pass shows.
void menuPass(GameState& s, const Asked& asked) {
    const MenuChoice choice = menuInput(s.stage(), s.menus, s.showing, s.saved(), s.video(), s.enterLatch, asked);
    if (choice.endsGame) s.appRunning = false;
    changeScreen(s, choice.next);
    if (s.runActive())
        changeScreen(s, runPass(s, asked.on(s.where())));
    else
        drawMenu(s.stage(), s.menus, s.showing, s.settings);
}

// Whether the event tells that the player has left the window: the keyboard
// focus gone to another window, or the window minimised.
bool leavesWindow(const SDL_Event& event) {
    return event.type == SDL_ACTIVEEVENT && event.active.gain == 0 &&
           (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0;
}

}  // namespace

Screen resultsPass(GameState& s, const Asked& asked) {
    return resultStep(s.stage(), s.results, s.phase, {s.run.score, s.run.newRecordRank}, s.records, s.scenery,
                      s.enterLatch, asked);
}

Screen secretLocationPass(GameState& s, const Asked& asked) {
    return secretPass(s.stage(), s.secret, s.scenery, s.run, asked);
}

bool waitsForEvent(const GameState& s) {
    return !s.runActive() && !s.secretActive();
}

void takeEvent(const GameState& s, PassInput& input) {
    SDL_Event event;
    const int got = waitsForEvent(s) ? SDL_WaitEvent(&event) : SDL_PollEvent(&event);
    input.quit = got && event.type == SDL_QUIT;
    input.focusLost = got && leavesWindow(event);
}

void readInput(const GameState& s, PassInput& input, const Gamepad& pad) {
    takeEvent(s, input);
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyState(&keyCount);
    for (int key = 0; key < keyCount && key < SDLK_LAST; ++key) input.held[key] = keys[key];
    pad.read(input);
}

// The pad's gate is passed once, at the start of the pass, and what the
// player asks is worked out from it; the pass goes to the screen showing.
void dispatchPass(GameState& s, const PassInput& input) {
    if (input.quit) s.appRunning = false;
    const Asked asked(input, s.where(), armPad(s.padGate, s.where(), input));
    if (s.runActive()) {
        changeScreen(s, runPass(s, asked));
    } else {
        haltMusic(s);
        if (s.secretActive())
            changeScreen(s, secretLocationPass(s, asked));
        else
            menuPass(s, asked);
    }
    // The window could not be made again: the game ends as if it were closed.
    if (s.windowLost) s.appRunning = false;
}

PassSeen seenAfterPass(const GameState& s) {
    return {s.runActive(), s.nameEntryActive(), s.run.score, s.run.newRecordRank, s.windowLost, s.display.refusals};
}

void recordedPass(GameState& s, SessionRecorder& recorder, const PassInput& input) {
    recorder.beforePass(input);
    dispatchPass(s, input);
    recorder.afterPass(seenAfterPass(s));
}

std::uint32_t frameSleep(std::uint32_t frameStart, std::uint32_t now) {
    const std::uint32_t elapsed = now - frameStart;  // unsigned: survives the counter's wrap
    return elapsed < frameMs ? frameMs - elapsed : 0;
}

void capFrame(std::uint32_t frameStart) {
    if (frameSleep(frameStart, SDL_GetTicks()) == 0) return;
    if (const std::uint32_t rest = frameSleep(frameStart, SDL_GetTicks())) SDL_Delay(rest);
}

void runMainLoop(GameState& s, SessionRecorder& recorder, const Gamepad& pad) {
    PassInput input;
    while (s.appRunning) {
        s.frameStart = SDL_GetTicks();
        readInput(s, input, pad);
        recordedPass(s, recorder, input);
        showFrame(s, s.screen);
        capFrame(s.frameStart);
    }
}
