#include "app/MainLoop.h"

#include "app/Gamepad.h"
#include "core/GameState.h"
#include "core/PadGate.h"
#include "core/VideoMode.h"
#include "menus/MenuPass.h"
#include "replay/SessionRecorder.h"
#include "results/ResultScreens.h"
#include "run/RunFrame.h"
#include "secret/SecretLocation.h"

namespace {

constexpr std::uint32_t frameMs = 16;

// One frame of a run; a frame that is not paused ends with the result
// screens, which show once the time is up.
void runPass(GameState& s, const PassInput& input) {
    runFrame(s, input);
    if (!s.paused()) resultStep(s, input);
}

// Whether the event tells that the player has left the window: the keyboard
// focus gone to another window, or the window minimised.
bool leavesWindow(const SDL_Event& event) {
    return event.type == SDL_ACTIVEEVENT && event.active.gain == 0 &&
           (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0;
}

}  // namespace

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

void dispatchPass(GameState& s, const PassInput& input) {
    if (input.quit) s.appRunning = false;
    armPad(s, input);
    if (s.runActive()) {
        runPass(s, input);
        return;
    }
    haltMusic(s);
    if (s.secretActive()) {
        secretPass(s, input);
        return;
    }
    menuPass(s, input);
    // "НОВАЯ ИГРА" starts the run and shows its first frame at once.
    if (s.runActive()) {
        startRun(s);
        runPass(s, input);
    }
}

void recordedPass(GameState& s, SessionRecorder& recorder, const PassInput& input) {
    recorder.beforePass(input);
    dispatchPass(s, input);
    recorder.afterPass(s);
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
        showFrame(s);
        capFrame(s.frameStart);
    }
}
