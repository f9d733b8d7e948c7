#pragma once

// What every screen shares: the screen it draws on, the pictures, fonts and
// texts, the sounds and tunes, and the switches that turn the drawing and
// the sound off. A screen's steps take this and their own slice of the game.

#include <SDL/SDL.h>

#include "core/Assets.h"
#include "core/SavedFiles.h"

struct Stage : Assets {
    SDL_Surface* screen = nullptr;  // the video surface, SDL's own, or a stand-in
    // Off, the passes leave the screen alone: every fill, blit and text render
    // does nothing, and everything else goes exactly as drawn. A replay that is
    // checked, or skipped up to the run it shows, goes at the speed of the rules.
    bool drawing = true;
};

// The ten record texts from the table, row 1 to 5, score before name.
void renderRecordTexts(Stage& stage, const RecordTable& records);

// Music volume and the volume of all nine effects, from the settings.
void applyVolumes(const Stage& stage, const Settings& settings);

// The mixer calls of the passes; each counts or does nothing without a sound device.
void playSound(Stage& stage, Sound sound);
void playMusic(Stage& stage, Track track, int loops);
void haltMusic(const Stage& stage);
void pauseMusic(const Stage& stage);
void resumeMusic(const Stage& stage);

SDL_Surface* picture(const Stage& stage, Picture p);

// The pixel calls of the passes; each does nothing with drawing off.
void fillScreen(const Stage& stage, Uint8 r, Uint8 g, Uint8 b);
void drawPicture(const Stage& stage, Picture p, int x, int y);
void drawPicturePart(const Stage& stage, Picture p, SDL_Rect src, int x, int y);
