#include "app/AssetLoading.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "core/GameTexts.h"
#include "core/Notice.h"
#include "menus/ControlsScreen.h"

namespace {

// File names inside the asset folder (GamePaths::assets).
const char* const pictureFiles[pictureCount] = {
    "img/player.bmp",    "img/player2.bmp",   "img/player3.bmp", "img/flower.bmp",   "img/flower2.bmp",
    "img/flower3.bmp",   "img/logo.bmp",      "img/selector.bmp", "img/land.bmp",    "img/clouds.bmp",
    "img/grass.bmp",     "img/mushroom.bmp",  "img/mushroom2.bmp", "img/mushroom3.bmp", "img/hill.bmp",
    "img/volume.bmp"};

const char* const soundFiles[soundCount] = {"audio/coin.wav",     "audio/jumpsm.wav",   "audio/jumpb.wav",
                                            "audio/powerup.wav",  "audio/powerdown.wav", "audio/flowerup.wav",
                                            "audio/pause.wav",    "audio/updown.wav",   "audio/select.wav"};

const char* const trackFiles[trackCount] = {"audio/main.wav", "audio/worldclear.wav", "audio/gameover.wav"};

[[noreturn]] void fail(const std::string& what) {
    throw StartupError(what + ": " + SDL_GetError());
}

std::string assetPath(const GameState& s, const char* name) {
    return s.paths.assets + "/" + name;
}

SDL_RWops* openFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) fail(path);
    return rw;
}

SDL_Surface* readBmp(const std::string& path) {
    SDL_Surface* bmp = SDL_LoadBMP_RW(openFile(path), 1);
    if (!bmp) fail(path);
    return bmp;
}

// Plain colour keying, without run-length encoding: the pictures stay
// ordinary surfaces whose pixels can be read and locked like any other.
void keyOutMagenta(SDL_Surface* surface) {
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 255, 0, 255));
}

// A machine without a sound card, or with the device taken, still plays.
void openAudio(GameState& s) {
    s.audioOpen = Mix_OpenAudio(22050, AUDIO_S16LSB, 1, 2048) == 0;
    if (!s.audioOpen) notice(std::string("no sound device (") + SDL_GetError() + "), playing without sound");
}

void loadMusic(GameState& s) {
    for (int i = 0; i < trackCount; ++i) {
        const std::string path = assetPath(s, trackFiles[i]);
        s.music.tracks[i].reset(Mix_LoadMUS(path.c_str()));
        if (!s.music.tracks[i]) fail(path);
    }
}

void loadSounds(GameState& s) {
    for (int i = 0; i < soundCount; ++i) {
        const std::string path = assetPath(s, soundFiles[i]);
        s.sounds.chunks[i].reset(Mix_LoadWAV_RW(openFile(path), 1));
        if (!s.sounds.chunks[i]) fail(path);
    }
}

void openFonts(GameState& s) {
    if (TTF_Init() < 0) fail("TTF_Init");
    const std::string path = assetPath(s, "NES.ttf");
    s.bigFont.reset(TTF_OpenFont(path.c_str(), 16));
    s.smallFont.reset(TTF_OpenFont(path.c_str(), 8));
    if (!s.bigFont || !s.smallFont) fail(path);
}

// Whether a rendered text shows anything. Solid texts are 8-bit surfaces
// whose index 0 is the see-through background.
bool showsInk(const SDL_Surface* text) {
    const Uint8* pixels = static_cast<const Uint8*>(text->pixels);
    for (int y = 0; y < text->h; ++y)
        for (int x = 0; x < text->w; ++x)
            if (pixels[y * text->pitch + x] != 0) return true;
    return false;
}

// A font that opens but cannot draw the game's letters (a file cut short,
// say, renders every text blank) is as broken as a missing one.
void makeStartupText(TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour, int x, int y) {
    makeText(sprite, font, text, colour, x, y);
    if (!sprite.surface) fail("data/NES.ttf");
    if (!showsInk(sprite.surface.get())) throw StartupError(std::string("data/NES.ttf: draws nothing of \"") + text + '"');
}

// The texts made once at start-up, in the order they are rendered.
void makeStartupTexts(GameState& s) {
    Texts& t = s.texts;
    TTF_Font* big = s.bigFont.get();
    const SDL_Color white = s.textColour;
    makeStartupText(t.pauseTitle, big, text::pauseTitle, white, 360, 290);
    makeStartupText(t.pauseContinue, big, text::pauseContinue, white, 320, 450);
    makeStartupText(t.pauseExit, big, text::pauseExit, white, 320, 480);
    makeStartupText(t.scoreLabel, big, text::scoreLabel, white, 40, 20);
    makeStartupText(t.score, big, "0", white, 40, 40);
    makeStartupText(t.timeLabel, big, text::timeLabel, white, 680, 20);
    for (int i = 0; i < 6; ++i) makeStartupText(t.menuItems[i], big, text::menuItems[i], white, 330, 328 + 36 * i);
    makeStartupText(t.musicLabel, big, text::musicLabel, white, 270, 400);
    makeStartupText(t.soundLabel, big, text::soundLabel, white, 270, 436);
    makeStartupText(t.fullscreenLabel, big, text::fullscreenLabel, white, 270, 472);
    makeStartupText(t.back, big, text::back, white, 370, 520);
    makeStartupText(t.fullscreenValue, big, s.settings.fullscreen ? text::on : text::off, white, 500, 472);

    static const SDL_Rect helpAt[12] = {{185, 290, 0, 0}, {185, 320, 0, 0}, {200, 360, 0, 0}, {225, 385, 0, 0},
                                        {225, 405, 0, 0}, {225, 425, 0, 0}, {200, 458, 0, 0}, {225, 480, 0, 0},
                                        {400, 360, 0, 0}, {465, 385, 0, 0}, {465, 411, 0, 0}, {465, 453, 0, 0}};
    for (int i = 0; i < 12; ++i) makeStartupText(t.help[i], big, text::help[i], white, helpAt[i].x, helpAt[i].y);

    makeStartupText(t.newRecord, big, text::newRecord, white, 320, 290);
    makeStartupText(t.runOver, big, text::runOver, white, 320, 290);
    makeStartupText(t.enterName, big, text::enterName, white, 320, 320);
    makeStartupText(t.nothingEntered, big, text::nothingEntered, s.messageColour, 300, 420);
    makeStartupText(t.cursorMark, big, text::cursorMark, white, 319 + 16 * s.nameCursor, 380);
    makeStartupText(t.credit, s.smallFont.get(), text::credit, white, 640, 582);
    makeStartupText(t.caption, big, text::caption, s.captionColour, 280, 30);
    makeStartupText(t.latinRow, big, text::latinRow, white, 60, 70);
    makeStartupText(t.cyrillicRow, big, text::cyrillicRow, white, 60, 90);
    makeStartupText(t.signRow, big, text::signRow, white, 60, 110);
    makeStartupText(t.exitHint, s.smallFont.get(), text::exitHint, white, 330, 400);
    makeStartupText(t.message, big, text::congratulation, white, 120, 200);
}

void loadPictures(GameState& s) {
    for (int i = 0; i < pictureCount; ++i) {
        const std::string path = assetPath(s, pictureFiles[i]);
        const SurfaceHandle read(readBmp(path));
        s.pictures[i].reset(SDL_DisplayFormat(read.get()));
        if (!s.pictures[i]) fail("SDL_DisplayFormat of " + path);
        keyOutMagenta(s.pictures[i].get());
    }
}

}  // namespace

void loadIcon(GameState& s) {
    s.icon.reset(readBmp(assetPath(s, "img/icon.bmp")));
    keyOutMagenta(s.icon.get());
    SDL_WM_SetIcon(s.icon.get(), nullptr);
}

void loadAssets(GameState& s) {
    openAudio(s);
    if (s.audioOpen) {
        loadMusic(s);
        loadSounds(s);
    }
    applyVolumes(s);
    openFonts(s);
    makeStartupTexts(s);
    loadPictures(s);
    makeControlsTexts(s);
}
