#include "menus/MainMenu.h"

#include "core/GameState.h"
#include "menus/ControlsScreen.h"
#include "menus/RecordsHelpScreens.h"
#include "menus/SettingsScreen.h"

namespace {

// Moves a cursor one step within 0..last; false when it stands at the bound.
template <class Cursor>
bool stepWithin(Cursor& cursor, int step, int last) {
    const int next = cursor + step;
    if (next < 0 || next > last) return false;
    cursor = static_cast<Cursor>(next);
    return true;
}

// Up (-1) or Down (+1) on whichever screen is open; a move sounds, a bound is silent.
void moveCursor(GameState& s, int step) {
    bool moved;
    if (s.recordsOpen || s.helpOpen)
        moved = false;
    else if (s.settingsOpen)
        moved = stepWithin(s.subCursor, step, 3);
    else if (s.controlsOpen)
        moved = !s.awaitingKey && stepWithin(s.subCursor, step, 8);
    else
        moved = stepWithin(s.menuCursor, step, 5);
    if (moved) playSound(s, Sound::updown);
}

void mainMenuReturn(GameState& s) {
    switch (s.menuCursor) {
        case 0: s.runActive = true; break;  // the loop starts the run after this pass
        case 1: s.recordsOpen = true; break;
        case 2: s.settingsOpen = true; s.subCursor = 0; break;
        case 3: s.controlsOpen = true; s.subCursor = 0; break;
        case 4: s.helpOpen = true; break;
        default: s.appRunning = false; break;
    }
}

void returnAction(GameState& s) {
    if (s.recordsOpen || s.helpOpen)
        s.helpOpen = s.recordsOpen = s.settingsOpen = s.controlsOpen = false;
    else if (s.settingsOpen)
        settingsReturn(s);
    else if (s.controlsOpen)
        controlsReturn(s);
    else
        mainMenuReturn(s);
    playSound(s, Sound::select);
}

void drawMainMenu(GameState& s) {
    drawPicture(s, Picture::selector, 306, 330 + 36 * s.menuCursor);
    for (const TextSprite& item : s.texts.menuItems) drawText(s.screen, item);
}

void drawOpenScreen(GameState& s) {
    if (s.helpOpen)
        drawHelp(s);
    else if (s.recordsOpen)
        drawRecords(s);
    else if (s.settingsOpen)
        drawSettings(s);
    else if (s.controlsOpen)
        drawControls(s);
    else
        drawMainMenu(s);
}

}  // namespace

void drawMenuBackground(GameState& s) {
    SDL_FillRect(s.screen, nullptr, SDL_MapRGB(s.screen->format, daySkyR, daySkyG, daySkyB));
    drawPicture(s, Picture::logo, 150, 40);
    drawText(s.screen, s.texts.credit);
}

void menuPass(GameState& s, const Uint8* keys) {
    if (s.upLatch.press(keys[SDLK_UP])) moveCursor(s, -1);
    if (s.downLatch.press(keys[SDLK_DOWN])) moveCursor(s, +1);
    if (s.settingsOpen) settingsLeftRight(s, keys);
    if (s.controlsOpen && s.awaitingKey) captureKey(s, keys);
    if (s.enterLatch.press(keys[SDLK_RETURN])) returnAction(s);
    drawMenuBackground(s);
    drawOpenScreen(s);
}
