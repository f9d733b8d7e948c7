#include "run/Pause.h"

#include "core/ScreenLayout.h"

void drawPauseOverlay(const Stage& stage) {
    fillScreen(stage, 0, 0, 0);
    drawText(stage, stage.texts.pauseTitle);
    drawText(stage, stage.texts.pauseContinue);
    drawText(stage, stage.texts.pauseExit);
}

Screen pauseInput(Stage& stage, PauseState& pause, RunPhase& phase, const Asked& asked) {
    // Escape acts in every pass it is held; the sound only once per pause.
    // While the run plays, the pad's Start pauses as Escape does, and so does
    // the player leaving the window.
    const bool stopsPlay = phase != RunPhase::paused && asked.stop;
    if (asked.key(SDLK_ESCAPE) || stopsPlay) {
        phase = RunPhase::paused;
        if (!pause.pauseSoundPlayed) {
            playSound(stage, Sound::pause);
            pause.pauseSoundPlayed = true;
        }
        pauseMusic(stage);
    }
    if (phase != RunPhase::paused) return Screen::run;

    // Down is read last, so both together choose the exit.
    const Asked paused = asked.on({Screen::run, phase});
    if (paused.up) pause.pauseCursorY = pauseContinueY;
    if (paused.down) pause.pauseCursorY = pauseExitY;
    drawPicture(stage, Picture::selector, layout::pause::selectorX, pause.pauseCursorY);

    if (!paused.confirm) return Screen::run;
    if (pause.pauseCursorY == pauseContinueY) {
        // The rest of this same frame repaints the run.
        phase = RunPhase::playing;
        pause.pauseSoundPlayed = false;
        resumeMusic(stage);
        return Screen::run;
    }
    // Leaving keeps the paused phase and the paused music; the next run
    // start resets them and the menus halt the music.
    return Screen::mainMenu;
}
