#include "menus/SettingsScreen.h"

#include <algorithm>
#include <cstdio>

#include "core/GameState.h"
#include "core/GameTexts.h"
#include "core/PadGate.h"
#include "core/ScreenLayout.h"
#include "core/VideoMode.h"
#include "menus/MenuCursor.h"

namespace {

using namespace layout::settings;

// Volumes run from silence to the loudest in steps of five.
constexpr std::uint32_t loudest = 100, volumeStep = 5;

// The volume under the cursor, or none on the fullscreen line and "НАЗАД".
std::uint32_t* volumeAtCursor(GameState& s) {
    if (s.subCursor == musicLine) return &s.settings.musicVolume;
    if (s.subCursor == soundLine) return &s.settings.soundVolume;
    return nullptr;
}

// A volume read from the settings file need not be a multiple of the step;
// such a value steps to silence and to the loudest at the ends instead of
// passing them.
void volumeDown(std::uint32_t& volume) {
    if (volume > 0) volume = volume >= volumeStep ? volume - volumeStep : 0;
}

void volumeUp(std::uint32_t& volume) {
    if (volume < loudest) volume = std::min(volume + volumeStep, loudest);
}

// Return on a volume: silence, or straight to the loudest from silence.
void jumpVolume(std::uint32_t& volume) {
    volume = volume == 0 ? loudest : 0;
}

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
    renderText(s, s.texts.fullscreenValue, s.bigFont.get(), s.settings.fullscreen ? text::on : text::off, s.textColour);
}

// A volume's number, on its line.
void drawVolume(GameState& s, std::uint32_t volume, int line) {
    char text[12];
    std::snprintf(text, sizeof text, "%u", unsigned(volume));
    drawTransientText(s, s.bigFont.get(), text, s.textColour, valueX, lineY(line));
}

}  // namespace

bool settingsUpDown(GameState& s, int step) {
    return stepWithin(s.subCursor, step, backLine);
}

// The letter keys act as Left and Right here whatever the bindings say.
void settingsLeftRight(GameState& s, const PassInput& input) {
    std::uint32_t* volume = volumeAtCursor(s);
    const bool left = input.key(SDLK_LEFT) || input.key(SDLK_a) || padActs(s, input, PadControl::left);
    const bool right = input.key(SDLK_RIGHT) || input.key(SDLK_d) || padActs(s, input, PadControl::right);
    if (s.leftLatch.press(left) && volume) volumeDown(*volume);
    if (s.rightLatch.press(right) && volume) volumeUp(*volume);
}

void settingsReturn(GameState& s) {
    switch (s.subCursor) {
        case musicLine: jumpVolume(s.settings.musicVolume); break;
        case soundLine: jumpVolume(s.settings.soundVolume); break;
        case fullscreenLine: toggleFullscreen(s); break;
        default: s.showing = Screen::mainMenu; s.subCursor = 0;
    }
}

void drawSettings(GameState& s) {
    if (s.subCursor < backLine)
        drawSelector(s, selectorX, lineY(s.subCursor));
    else
        drawSelector(s, layout::menu::backSelectorX, layout::menu::backY);
    drawText(s, s.texts.musicLabel);
    drawText(s, s.texts.soundLabel);
    drawText(s, s.texts.fullscreenLabel);
    // The mixer takes the volumes here, so a change is heard in the pass
    // that makes it.
    applyVolumes(s);
    drawVolume(s, s.settings.musicVolume, musicLine);
    drawVolume(s, s.settings.soundVolume, soundLine);
    drawText(s, s.texts.fullscreenValue);
    drawPicture(s, Picture::volume, volumeMarkX, lineY(musicLine) + volumeMarkDrop);
    drawPicture(s, Picture::volume, volumeMarkX, lineY(soundLine) + volumeMarkDrop);
    drawText(s, s.texts.back);
}
