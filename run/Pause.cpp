#include "run/Pause.h"

#include "core/GameState.h"
#include "core/PadGate.h"
#include "core/ScreenLayout.h"

void drawPauseOverlay(GameState& s) {
    SDL_FillRect(s.screen, nullptr, SDL_MapRGB(s.screen->format, 0, 0, 0));
    drawText(s.screen, s.texts.pauseTitle);
    drawText(s.screen, s.texts.pauseContinue);
    drawText(s.screen, s.texts.pauseExit);
}

void pauseInput(GameState& s, const PassInput& input) {
    // Escape acts in every pass it is held; the sound only once per pause.
    // While the run plays, the pad's Start pauses as Escape does, and so does
    // the player leaving the window.
    const bool stopsPlay = !s.paused() && (input.focusLost || padActs(s, input, PadControl::start));
    if (input.key(SDLK_ESCAPE) || stopsPlay) {
        s.phase = RunPhase::paused;
        if (!s.pauseSoundPlayed) {
            playSound(s, Sound::pause);
            s.pauseSoundPlayed = true;
        }
        pauseMusic(s);
    }
    if (!s.paused()) return;

    // Down is read last, so both together choose the exit.
    if (input.key(SDLK_UP) || padActs(s, input, PadControl::up)) s.pauseCursorY = pauseContinueY;
    if (input.key(SDLK_DOWN) || padActs(s, input, PadControl::down)) s.pauseCursorY = pauseExitY;
    drawPicture(s, Picture::selector, layout::pause::selectorX, s.pauseCursorY);

    if (!input.key(SDLK_RETURN) && !padReturn(s, input)) return;
    if (s.pauseCursorY == pauseContinueY) {
        // The rest of this same frame repaints the run.
        s.phase = RunPhase::playing;
        s.pauseSoundPlayed = false;
        resumeMusic(s);
    } else {
        // Leaving keeps the paused phase and the paused music; the next run
        // start resets them and the menus halt the music.
        s.showing = Screen::mainMenu;
    }
}
