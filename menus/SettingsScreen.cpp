#include "menus/SettingsScreen.h"

#include <algorithm>
#include <cstdio>

#include "core/GameState.h"
#include "core/GameTexts.h"
#include "core/VideoMode.h"
#include "menus/MenuCursor.h"

namespace {

// The volume under the cursor, or none on the fullscreen line and "НАЗАД".
std::uint32_t* volumeAtCursor(GameState& s) {
    if (s.subCursor == 0) return &s.settings.musicVolume;
    if (s.subCursor == 1) return &s.settings.soundVolume;
    return nullptr;
}

// A volume read from the settings file need not be a multiple of 5; such a
// value steps to 0 and to 100 at the ends instead of passing them.
void volumeDown(std::uint32_t& volume) {
    if (volume > 0) volume = volume >= 5 ? volume - 5 : 0;
}

void volumeUp(std::uint32_t& volume) {
    if (volume < 100) volume = std::min<std::uint32_t>(volume + 5, 100);
}

// Return on a volume: silence, or straight to the loudest from silence.
void jumpVolume(std::uint32_t& volume) { volume = volume == 0 ? 100 : 0; }

// Switches the real window at once; every later pass draws into the surface
// the new video mode returns. A full screen the display refuses leaves the
// window, and the value shown and saved says so.
void toggleFullscreen(GameState& s) {
    const bool on = s.settings.fullscreen == 0;
    if (on)
        s.videoFlags |= SDL_FULLSCREEN;
    else
        s.videoFlags &= ~std::uint32_t(SDL_FULLSCREEN);
    s.settings.fullscreen = on ? 1 : 0;
    resetVideoMode(s);
    renderText(s.texts.fullscreenValue, s.bigFont.get(), s.settings.fullscreen ? text::on : text::off, s.textColour);
}

void drawVolumeNumber(GameState& s, std::uint32_t volume, int y) {
    char text[12];
    std::snprintf(text, sizeof text, "%u", unsigned(volume));
    drawTransientText(s.screen, s.bigFont.get(), text, s.textColour, 500, y);
}

}  // namespace

bool settingsUpDown(GameState& s, int step) {
    return stepWithin(s.subCursor, step, 3);
}

// The letter keys act as Left and Right here whatever the bindings say.
void settingsLeftRight(GameState& s, const Uint8* keys) {
    std::uint32_t* volume = volumeAtCursor(s);
    if (s.leftLatch.press(keys[SDLK_LEFT] || keys[SDLK_a]) && volume) volumeDown(*volume);
    if (s.rightLatch.press(keys[SDLK_RIGHT] || keys[SDLK_d]) && volume) volumeUp(*volume);
}

void settingsReturn(GameState& s) {
    switch (s.subCursor) {
    case 0: jumpVolume(s.settings.musicVolume); break;
    case 1: jumpVolume(s.settings.soundVolume); break;
    case 2: toggleFullscreen(s); break;
    default:
        s.showing = Screen::mainMenu;
        s.subCursor = 0;
    }
}

void drawSettings(GameState& s) {
    if (s.subCursor < 3)
        drawPicture(s, Picture::selector, 246, 402 + 36 * s.subCursor);
    else
        drawPicture(s, Picture::selector, 346, 522);
    drawText(s.screen, s.texts.musicLabel);
    drawText(s.screen, s.texts.soundLabel);
    drawText(s.screen, s.texts.fullscreenLabel);
    // The mixer takes the volumes here, so a change is heard in the pass
    // that makes it.
    applyVolumes(s);
    drawVolumeNumber(s, s.settings.musicVolume, 400);
    drawVolumeNumber(s, s.settings.soundVolume, 436);
    drawText(s.screen, s.texts.fullscreenValue);
    drawPicture(s, Picture::volume, 486, 402);
    drawPicture(s, Picture::volume, 486, 438);
    drawText(s.screen, s.texts.back);
}
