#include "run/Pause.h"

#include "core/GameState.h"
#include "core/ScreenLayout.h"

void drawPauseOverlay(GameState& s) {
    fillScreen(s, 0, 0, 0);
    drawText(s, s.texts.pauseTitle);
    drawText(s, s.texts.pauseContinue);
    drawText(s, s.texts.pauseExit);
}

void pauseInput(GameState& s, const Uint8* keys) {
    // Escape acts in every pass it is held; the sound only once per pause.
    if (keys[SDLK_ESCAPE]) {
        s.phase = RunPhase::paused;
        if (!s.pauseSoundPlayed) {
            playSound(s, Sound::pause);
            s.pauseSoundPlayed = true;
        }
        pauseMusic(s);
    }
    if (!s.paused()) return;

    // Down is read last, so both together choose the exit.
    if (keys[SDLK_UP]) s.pauseCursorY = pauseContinueY;
    if (keys[SDLK_DOWN]) s.pauseCursorY = pauseExitY;
    drawPicture(s, Picture::selector, layout::pause::selectorX, s.pauseCursorY);

    if (!keys[SDLK_RETURN]) return;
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
