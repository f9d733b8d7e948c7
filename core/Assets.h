#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <cstdint>
#include <string>

#include "core/GameTexts.h"
#include "core/Handles.h"
#include "core/SavedFiles.h"
#include "core/TextSprite.h"

// The pictures, in the order they are loaded at start-up.
// clang-format off
enum class Picture {
    player, player2, player3,
    flower, flower2, flower3,
    logo, selector, land, clouds, grass,
    mushroom, mushroom2, mushroom3,
    hill, volume,
    count
};
// clang-format on

// The sound effects, in the order they are loaded.
enum class Sound { coin, jumpsm, jumpb, powerup, powerdown, flowerup, pause, updown, select, count };

// The music tracks, in the order they are loaded.
enum class Track { main, worldclear, gameover, count };

constexpr int pictureCount = static_cast<int>(Picture::count);
constexpr int soundCount = static_cast<int>(Sound::count);
constexpr int trackCount = static_cast<int>(Track::count);

struct SoundBank {
    ChunkHandle chunks[soundCount];
    // How many times each effect has been started. The mixer cannot tell
    // which chunk a finished channel held, so this is how a replay knows what
    // the player heard. A game without a sound device counts the same, so
    // that play goes the same way with and without one.
    std::uint32_t started[soundCount]{};
};

struct MusicBank {
    MusicHandle tracks[trackCount];
    // How many times each track has been started, with which loop count last.
    std::uint32_t started[trackCount]{};
    int lastLoops[trackCount]{};
};

// Every text the game renders once at start-up, plus the few that are
// rendered again when they change (score, fullscreen value, key names,
// controls message, record texts) and the secret location's two live texts.
struct Texts {
    TextSprite pauseTitle, pauseContinue, pauseExit;
    TextSprite scoreLabel, score, timeLabel;
    TextSprite menuItems[menuItemCount];
    TextSprite musicLabel, soundLabel, fullscreenLabel, back, fullscreenValue;
    TextSprite help[helpLineCount];  // "ЗА 90 СЕКУНД…" down to "БОЛЬШЕ 50 ОЧКОВ", in drawing order
    TextSprite newRecord, runOver, enterName, nothingEntered, cursorMark;
    TextSprite credit;
    TextSprite caption, latinRow, cyrillicRow, signRow, exitHint, message;
    TextSprite controlsLabels[actionCount];
    TextSprite keyNames[keySlotCount];
    TextSprite controlsMessage;
    TextSprite recordNames[recordRowCount], recordScores[recordRowCount];
};

struct Assets {
    // Without a sound device the game plays silently: nothing is loaded and
    // every sound and music call does nothing.
    bool audioOpen = false;
    SurfaceHandle icon;
    SurfaceHandle pictures[pictureCount];
    FontHandle bigFont;
    FontHandle smallFont;
    SDL_Color textColour{255, 255, 255, 0};
    SDL_Color messageColour{153, 0, 0, 0};
    SoundBank sounds;
    MusicBank music;
    Texts texts;
};

// Frees every picture, text, font, sound and track: all that start-up and
// the passes made, before the libraries shut down.
void releaseAssets(Assets& assets);
