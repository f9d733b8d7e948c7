/*
 * Fills GameState with what is read from the asset folder and renders the texts made at start-up.
 * loadAssets runs the helpers in a fixed order: sounds are converted for the opened audio device,
 * texts need open fonts, and pictures take the screen's format. A file that cannot be loaded ends
 * in a StartupError, while a missing audio device only clears s.audioOpen. loadIcon and
 * loadRulePictures skip the conversion, so they need no video mode.
 */
#include "app/AssetLoading.h"

#include <cstdio>
#include <string>

#include "app/GameState.h"
#include "core/GameTexts.h"
#include "core/Notice.h"
#include "core/ScreenLayout.h"
#include "menus/ControlsScreen.h"

namespace {

// File names inside the asset folder (GamePaths::assets).
const char* const pictureFiles[pictureCount] = {
    "img/player.bmp",    "img/player2.bmp",   "img/player3.bmp", "img/flower.bmp",
    "img/flower2.bmp",   "img/flower3.bmp",   "img/logo.bmp",    "img/selector.bmp",
    "img/land.bmp",      "img/clouds.bmp",    "img/grass.bmp",   "img/mushroom.bmp",
    "img/mushroom2.bmp", "img/mushroom3.bmp", "img/hill.bmp",    "img/volume.bmp"};

// A name's position is its index in s.sounds.chunks. One name too few still compiles and leaves a
// null pointer in the last place.
const char* const soundFiles[soundCount] = {"audio/coin.wav",    "audio/jumpsm.wav",    "audio/jumpb.wav",
                                            "audio/powerup.wav", "audio/powerdown.wav", "audio/flowerup.wav",
                                            "audio/pause.wav",   "audio/updown.wav",    "audio/select.wav"};

const char* const trackFiles[trackCount] = {"audio/main.wav", "audio/worldclear.wav", "audio/gameover.wav"};

// SDL_mixer and SDL_ttf keep their errors in SDL's own error text, so one helper serves all three.
// Call it before another SDL call can replace that text.
[[noreturn]] void fail(const std::string& what) {
    throw StartupError(what + ": " + SDL_GetError());
}

std::string assetPath(const GameState& s, const char* name) {
    return s.paths.assets + "/" + name;
}

// Never returns null. The callers pass the stream on with a last argument of 1, which makes the
// loader close it.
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
    // The key is a pixel value in the surface's own format, so it is mapped per surface. In a
    // 5-6-5 format magenta becomes 0xF81F, and so does a near shade such as (250, 0, 250), which
    // then turns see-through too.
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 255, 0, 255));
}

// The mixer's format: 22050 Hz, 16-bit, mono, a 2048-sample buffer.
constexpr int mixRate = 22050, mixChannels = 1, mixBufferSamples = 2048;
// The two sizes of the game's font, in points (a point is a pixel here).
constexpr int bigPoints = 16, smallPoints = 8;

// A machine without a sound card, or with the device taken, still plays.
void openAudio(GameState& s) {
    // Success is 0. At 22050 Hz the 2048-sample buffer holds about 93 ms of sound.
    s.audioOpen = Mix_OpenAudio(mixRate, AUDIO_S16LSB, mixChannels, mixBufferSamples) == 0;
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
        // Loading converts the chunk to the opened device's format, so openAudio must have
        // succeeded first.
        s.sounds.chunks[i].reset(Mix_LoadWAV_RW(openFile(path), 1));
        if (!s.sounds.chunks[i]) fail(path);
    }
}

// The game's font, in the asset folder.
constexpr const char* fontFile = "NES.ttf";

void openFonts(GameState& s) {
    if (TTF_Init() < 0) fail("TTF_Init");
    const std::string path = assetPath(s, fontFile);
    // An SDL_ttf font is opened at one size, so the same file is opened twice. One check serves
    // both, as they share the path named in the error.
    s.bigFont.reset(TTF_OpenFont(path.c_str(), bigPoints));
    s.smallFont.reset(TTF_OpenFont(path.c_str(), smallPoints));
    if (!s.bigFont || !s.smallFont) fail(path);
}

// Whether a rendered text shows anything. Solid texts are 8-bit surfaces
// whose index 0 is the see-through background.
bool showsInk(const SDL_Surface* text) {
    // Rows are pitch bytes apart, which can be more than the width: with a pitch of 16, x 3 in row
    // 2 is byte 35. The padding is not looked at, and a text without width or height shows
    // nothing.
    const Uint8* pixels = static_cast<const Uint8*>(text->pixels);
    for (int y = 0; y < text->h; ++y)
        for (int x = 0; x < text->w; ++x)
            if (pixels[y * text->pitch + x] != 0) return true;
    return false;
}

// A font that opens but cannot draw the game's letters (a file cut short,
// say, renders every text blank) is as broken as a missing one; it is named
// by the path it was read from.
void makeStartupText(const GameState& s, TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour, int x,
                     int y) {
    makeText(s, sprite, font, text, colour, x, y);
    if (!sprite.surface) fail(assetPath(s, fontFile));
    // SDL reported no failure here, so the error has its own words; SDL's text could be left over
    // from an earlier call.
    if (!showsInk(sprite.surface.get()))
        throw StartupError(assetPath(s, fontFile) + ": draws nothing of \"" + text + '"');
}

// The texts made once at start-up, in the order they are rendered.
void makeStartupTexts(GameState& s) {
    using namespace layout;
    // Each text goes through makeStartupText, so one with nothing visible, such as a lone space,
    // would stop start-up.
    Texts& t = s.texts;
    TTF_Font* big = s.bigFont.get();
    TTF_Font* small = s.smallFont.get();
    const SDL_Color white = s.textColour;
    makeStartupText(s, t.pauseTitle, big, text::pauseTitle, white, pause::titleX, pause::titleY);
    makeStartupText(s, t.pauseContinue, big, text::pauseContinue, white, pause::lineX, pause::continueY);
    makeStartupText(s, t.pauseExit, big, text::pauseExit, white, pause::lineX, pause::exitY);
    makeStartupText(s, t.scoreLabel, big, text::scoreLabel, white, hud::scoreX, hud::labelY);
    makeStartupText(s, t.score, big, "0", white, hud::scoreX, hud::valueY);
    makeStartupText(s, t.timeLabel, big, text::timeLabel, white, hud::timeX, hud::labelY);
    for (int i = 0; i < menuItemCount; ++i)
        makeStartupText(s, t.menuItems[i], big, text::menuItems[i], white, mainMenu::itemX, mainMenu::itemY(i));
    const int musicY = settings::lineY(settings::musicLine);
    const int soundY = settings::lineY(settings::soundLine);
    const int fullscreenY = settings::lineY(settings::fullscreenLine);
    makeStartupText(s, t.musicLabel, big, text::musicLabel, white, settings::labelX, musicY);
    makeStartupText(s, t.soundLabel, big, text::soundLabel, white, settings::labelX, soundY);
    makeStartupText(s, t.fullscreenLabel, big, text::fullscreenLabel, white, settings::labelX, fullscreenY);
    makeStartupText(s, t.back, big, text::back, white, menu::backX, menu::backY);
    // Shows the setting as it stands now, so the saved settings must already be in place.
    makeStartupText(s, t.fullscreenValue, big, s.settings.fullscreen ? text::on : text::off, white, settings::valueX,
                    fullscreenY);
    for (int i = 0; i < helpLineCount; ++i)
        makeStartupText(s, t.help[i], big, text::help[i], white, help::lines[i].x, help::lines[i].y);
    makeStartupText(s, t.newRecord, big, text::newRecord, white, results::titleX, results::titleY);
    makeStartupText(s, t.runOver, big, text::runOver, white, results::titleX, results::titleY);
    makeStartupText(s, t.enterName, big, text::enterName, white, results::promptX, results::promptY);
    makeStartupText(s, t.nothingEntered, big, text::nothingEntered, s.messageColour, results::warningX,
                    results::warningY);
    makeStartupText(s, t.cursorMark, big, text::cursorMark, white, results::markXAfter(s.results.nameCursor),
                    results::markY);
    makeStartupText(s, t.credit, small, text::credit, white, menu::creditX, menu::creditY);
    makeStartupText(s, t.caption, big, text::caption, s.secret.captionColour, secret::captionX, secret::captionY);
    makeStartupText(s, t.latinRow, big, text::latinRow, white, secret::rowsX, secret::latinY);
    makeStartupText(s, t.cyrillicRow, big, text::cyrillicRow, white, secret::rowsX, secret::cyrillicY);
    makeStartupText(s, t.signRow, big, text::signRow, white, secret::rowsX, secret::signY);
    makeStartupText(s, t.exitHint, small, text::exitHint, white, secret::exitHintX, secret::exitHintY);
    makeStartupText(s, t.message, big, text::congratulation, white, secret::messageX, secret::messageY);
}

void loadPictures(GameState& s) {
    for (int i = 0; i < pictureCount; ++i) {
        const std::string path = assetPath(s, pictureFiles[i]);
        SurfaceHandle read(readBmp(path));
        // Makes a new surface in the screen's pixel format, so that drawing need not convert it
        // each time. The video mode must be set by now.
        s.pictures[i].reset(SDL_DisplayFormat(read.get()));
        read.reset();  // the picture as read goes before the converted one is keyed
        if (!s.pictures[i]) fail("SDL_DisplayFormat of " + path);
        // Keyed after the conversion, so that magenta is mapped in the format that is drawn.
        keyOutMagenta(s.pictures[i].get());
    }
}

}  // namespace

void loadRulePictures(GameState& s) {
    // Picture's values must follow the order of pictureFiles, where clouds.bmp stands at index 9.
    // The other entries of s.pictures are left untouched.
    const int clouds = static_cast<int>(Picture::clouds);
    s.pictures[clouds].reset(readBmp(assetPath(s, pictureFiles[clouds])));
}

void loadIcon(GameState& s) {
    s.icon.reset(readBmp(assetPath(s, "img/icon.bmp")));
    keyOutMagenta(s.icon.get());
    // With no mask given, SDL takes the see-through parts from the colour key, so the key is set
    // first.
    SDL_WM_SetIcon(s.icon.get(), nullptr);
}

void loadAssets(GameState& s) {
    openAudio(s);
    // Without a device the music and sound files are not even looked for, and their handles stay
    // as they were.
    if (s.audioOpen) {
        loadMusic(s);
        loadSounds(s);
    }
    applyVolumes(s, s.settings);
    openFonts(s);
    makeStartupTexts(s);
    loadPictures(s);
    makeControlsTexts(s, s.bindings);
}
