#include "menus/SettingsScreen.h"

#include <algorithm>
#include <cstdio>

#include "core/GameTexts.h"
#include "core/ScreenLayout.h"
#include "menus/MenuCursor.h"

namespace {

using namespace layout::settings;

// Volumes run from silence to the loudest in steps of five.
constexpr std::uint32_t loudest = 100, volumeStep = 5;

// The volume under the cursor, or none on the fullscreen line and "НАЗАД".
std::uint32_t* volumeAtCursor(const MenuState& menus, Settings& settings) {
    if (menus.subCursor == musicLine) return &settings.musicVolume;
    if (menus.subCursor == soundLine) return &settings.soundVolume;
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
void toggleFullscreen(Stage& stage, Settings& settings, Video& video) {
    const bool on = settings.fullscreen == 0;
    if (on)
        video.videoFlags |= SDL_FULLSCREEN;
    else
        video.videoFlags &= ~std::uint32_t(SDL_FULLSCREEN);
    settings.fullscreen = on ? 1 : 0;
    resetVideoMode(video, stage, settings);
    renderText(stage, stage.texts.fullscreenValue, stage.bigFont.get(), settings.fullscreen ? text::on : text::off,
               stage.textColour);
}

// A volume's number, on its line.
void drawVolume(const Stage& stage, std::uint32_t volume, int line) {
    char text[12];
    std::snprintf(text, sizeof text, "%u", unsigned(volume));
    drawTransientText(stage, stage.bigFont.get(), text, stage.textColour, valueX, lineY(line));
}

}  // namespace

bool settingsUpDown(MenuState& menus, int step) {
    return stepWithin(menus.subCursor, step, backLine);
}

// The letter keys act as Left and Right here whatever the bindings say.
void settingsLeftRight(MenuState& menus, Settings& settings, const Asked& asked) {
    std::uint32_t* volume = volumeAtCursor(menus, settings);
    if (menus.leftLatch.press(asked.left || asked.key(SDLK_a)) && volume) volumeDown(*volume);
    if (menus.rightLatch.press(asked.right || asked.key(SDLK_d)) && volume) volumeUp(*volume);
}

Screen settingsReturn(Stage& stage, const MenuState& menus, Settings& settings, Video& video) {
    switch (menus.subCursor) {
        case musicLine: jumpVolume(settings.musicVolume); break;
        case soundLine: jumpVolume(settings.soundVolume); break;
        case fullscreenLine: toggleFullscreen(stage, settings, video); break;
        default: return Screen::mainMenu;
    }
    return Screen::settings;
}

void drawSettings(const Stage& stage, const MenuState& menus, const Settings& settings) {
    if (menus.subCursor < backLine)
        drawSelector(stage, selectorX, lineY(menus.subCursor));
    else
        drawSelector(stage, layout::menu::backSelectorX, layout::menu::backY);
    drawText(stage, stage.texts.musicLabel);
    drawText(stage, stage.texts.soundLabel);
    drawText(stage, stage.texts.fullscreenLabel);
    // The mixer takes the volumes here, so a change is heard in the pass
    // that makes it.
    applyVolumes(stage, settings);
    drawVolume(stage, settings.musicVolume, musicLine);
    drawVolume(stage, settings.soundVolume, soundLine);
    drawText(stage, stage.texts.fullscreenValue);
    drawPicture(stage, Picture::volume, volumeMarkX, lineY(musicLine) + volumeMarkDrop);
    drawPicture(stage, Picture::volume, volumeMarkX, lineY(soundLine) + volumeMarkDrop);
    drawText(stage, stage.texts.back);
}
