/*
 * Carries out the passes' drawing and sound requests through SDL and its mixer. Fills and blits
 * depend on stage.drawing, mixer calls on stage.audioOpen. The counts of started sounds and tunes
 * rise either way, so a silent run leaves the same numbers as an audible one.
 */
#include "core/Stage.h"

#include <cstdio>

#include "core/ScreenLayout.h"

namespace {

// The volumes reach the chunks in this order.
const Sound volumeOrder[soundCount] = {Sound::coin,     Sound::jumpsm, Sound::jumpb,  Sound::powerup, Sound::powerdown,
                                       Sound::flowerup, Sound::updown, Sound::select, Sound::pause};

}  // namespace

void renderRecordTexts(Stage& stage, const RecordTable& records) {
    for (int i = 0; i < recordRowCount; ++i) {
        const Record& row = records.rows[i];
        // snprintf cuts what does not fit: 99999 and its closing zero fill the buffer, while
        // 123456 would show as 12345.
        char score[6];  // five digits at most
        std::snprintf(score, sizeof score, "%d", row.score);
        const int y = layout::records::rowY(i);
        makeText(stage, stage.texts.recordScores[i], stage.bigFont.get(), score, stage.textColour,
                 layout::records::scoreX, y);
        makeText(stage, stage.texts.recordNames[i], stage.bigFont.get(), row.name, stage.textColour,
                 layout::records::nameX, y);
    }
}

void applyVolumes(const Stage& stage, const Settings& settings) {
    if (!stage.audioOpen) return;
    Mix_VolumeMusic(static_cast<int>(settings.musicVolume));
    // If soundCount grows without a new entry in volumeOrder, the spare element is zero: the sound
    // numbered 0 is set again and the new one keeps its old volume.
    for (Sound sound : volumeOrder)
        Mix_VolumeChunk(stage.sounds.chunks[static_cast<int>(sound)].get(), static_cast<int>(settings.soundVolume));
}

void playSound(Stage& stage, Sound sound) {
    const int i = static_cast<int>(sound);
    // Channel -1 takes the first free one, 0 means no repeat and the last -1 no time limit.
    if (stage.audioOpen) Mix_PlayChannelTimed(-1, stage.sounds.chunks[i].get(), 0, -1);
    ++stage.sounds.started[i];
}

void playMusic(Stage& stage, Track track, int loops) {
    const int i = static_cast<int>(track);
    if (stage.audioOpen) Mix_PlayMusic(stage.music.tracks[i].get(), loops);
    ++stage.music.started[i];
    stage.music.lastLoops[i] = loops;
}

void haltMusic(const Stage& stage) {
    if (stage.audioOpen) Mix_HaltMusic();
}

void pauseMusic(const Stage& stage) {
    if (stage.audioOpen) Mix_PauseMusic();
}

void resumeMusic(const Stage& stage) {
    if (stage.audioOpen) Mix_ResumeMusic();
}

SDL_Surface* picture(const Stage& stage, Picture p) {
    return stage.pictures[static_cast<int>(p)].get();
}

void fillScreen(const Stage& stage, Uint8 r, Uint8 g, Uint8 b) {
    if (stage.drawing) SDL_FillRect(stage.screen, nullptr, SDL_MapRGB(stage.screen->format, r, g, b));
}

void drawPicture(const Stage& stage, Picture p, int x, int y) {
    if (!stage.drawing) return;
    // The blit writes the clipped rectangle back into its destination, so each call builds its
    // own; only x and y place the picture.
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture(stage, p), nullptr, stage.screen, &at);
}

void drawPicturePart(const Stage& stage, Picture p, SDL_Rect src, int x, int y) {
    if (!stage.drawing) return;
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture(stage, p), &src, stage.screen, &at);
}
