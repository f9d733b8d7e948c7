#include "app/MainLoop.h"

#include "core/GameState.h"
#include "menus/MenuPass.h"
#include "replay/SessionRecorder.h"
#include "results/ResultScreens.h"
#include "run/RunFrame.h"
#include "secret/SecretLocation.h"

namespace {

constexpr std::uint32_t frameMs = 16;

// One frame of a run; a frame that is not paused ends with the result
// screens, which show once the time is up.
void runPass(GameState& s, const Uint8* keys) {
    runFrame(s, keys);
    if (!s.paused()) resultStep(s, keys);
}

}  // namespace

void takeEvent(GameState& s) {
    const int got = s.runActive() || s.secretActive() ? SDL_PollEvent(&s.event) : SDL_WaitEvent(&s.event);
    if (got && s.event.type == SDL_QUIT) s.appRunning = false;
}

void dispatchPass(GameState& s, const Uint8* keys) {
    if (s.runActive()) {
        runPass(s, keys);
        return;
    }
    haltMusic(s);
    if (s.secretActive()) {
        secretPass(s, keys);
        return;
    }
    menuPass(s, keys);
    // "НОВАЯ ИГРА" starts the run and shows its first frame at once.
    if (s.runActive()) {
        startRun(s);
        runPass(s, keys);
    }
}

void recordedPass(GameState& s, SessionRecorder& recorder, const Uint8* keys) {
    recorder.beforePass(s, keys);
    dispatchPass(s, keys);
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

void runMainLoop(GameState& s, SessionRecorder& recorder, void (*afterPass)(GameState&)) {
    while (s.appRunning) {
        s.frameStart = SDL_GetTicks();
        takeEvent(s);
        s.keystate = SDL_GetKeyState(nullptr);
        recordedPass(s, recorder, s.keystate);
        SDL_Flip(s.screen);
        if (afterPass) afterPass(s);
        capFrame(s.frameStart);
    }
}
