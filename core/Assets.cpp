#include "core/Assets.h"

#include <cstdio>

#include "core/GameState.h"
#include "core/ScreenLayout.h"

namespace {

// The volumes reach the chunks in this order.
const Sound volumeOrder[soundCount] = {Sound::coin,     Sound::jumpsm, Sound::jumpb,  Sound::powerup, Sound::powerdown,
                                       Sound::flowerup, Sound::updown, Sound::select, Sound::pause};

}  // namespace

void releaseAssets(Assets& assets) {
    assets.texts = {};
    for (SurfaceHandle& picture : assets.pictures) picture.reset();
    assets.icon.reset();
    assets.bigFont.reset();
    assets.smallFont.reset();
    for (ChunkHandle& chunk : assets.sounds.chunks) chunk.reset();
    for (MusicHandle& track : assets.music.tracks) track.reset();
}

void renderRecordTexts(GameState& s) {
    for (int i = 0; i < recordRowCount; ++i) {
        const Record& row = s.records.rows[i];
        char score[6];  // five digits at most
        std::snprintf(score, sizeof score, "%d", row.score);
        const int y = layout::records::rowY(i);
        makeText(s, s.texts.recordScores[i], s.bigFont.get(), score, s.textColour, layout::records::scoreX, y);
        makeText(s, s.texts.recordNames[i], s.bigFont.get(), row.name, s.textColour, layout::records::nameX, y);
    }
}

void applyVolumes(GameState& s) {
    if (!s.audioOpen) return;
    Mix_VolumeMusic(static_cast<int>(s.settings.musicVolume));
    for (Sound sound : volumeOrder)
        Mix_VolumeChunk(s.sounds.chunks[static_cast<int>(sound)].get(), static_cast<int>(s.settings.soundVolume));
}

void playSound(GameState& s, Sound sound) {
    const int i = static_cast<int>(sound);
    if (s.audioOpen) Mix_PlayChannelTimed(-1, s.sounds.chunks[i].get(), 0, -1);
    ++s.sounds.started[i];
}

void playMusic(GameState& s, Track track, int loops) {
    const int i = static_cast<int>(track);
    if (s.audioOpen) Mix_PlayMusic(s.music.tracks[i].get(), loops);
    ++s.music.started[i];
    s.music.lastLoops[i] = loops;
}

void haltMusic(const GameState& s) {
    if (s.audioOpen) Mix_HaltMusic();
}

void pauseMusic(const GameState& s) {
    if (s.audioOpen) Mix_PauseMusic();
}

void resumeMusic(const GameState& s) {
    if (s.audioOpen) Mix_ResumeMusic();
}

SDL_Surface* picture(const GameState& s, Picture p) {
    return s.pictures[static_cast<int>(p)].get();
}

void fillScreen(GameState& s, Uint8 r, Uint8 g, Uint8 b) {
    if (s.drawing) SDL_FillRect(s.screen, nullptr, SDL_MapRGB(s.screen->format, r, g, b));
}

void drawPicture(GameState& s, Picture p, int x, int y) {
    if (!s.drawing) return;
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture(s, p), nullptr, s.screen, &at);
}

void drawPicturePart(GameState& s, Picture p, SDL_Rect src, int x, int y) {
    if (!s.drawing) return;
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture(s, p), &src, s.screen, &at);
}
