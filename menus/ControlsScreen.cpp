#include "menus/ControlsScreen.h"

#include "core/GameState.h"
#include "core/GameTexts.h"
#include "core/ScreenLayout.h"
#include "menus/MenuCursor.h"

namespace {

struct NamedKey {
    std::uint16_t code;
    const char* name;
};

// The bindable keys besides the letters, in ascending code: the order in
// which the capture scans them after the letters. The arrows are named by
// lower-case letters so they never read like a letter key.
constexpr NamedKey otherKeys[] = {
    {SDLK_TAB, "TAB"},        {SDLK_SPACE, "SPACE"},   {SDLK_QUOTE, "\""},      {SDLK_COMMA, "<"},
    {SDLK_PERIOD, ">"},       {SDLK_SLASH, "?"},       {SDLK_SEMICOLON, ":"},   {SDLK_LEFTBRACKET, "["},
    {SDLK_RIGHTBRACKET, "]"}, {SDLK_UP, "w"},          {SDLK_DOWN, "s"},        {SDLK_RIGHT, "d"},
    {SDLK_LEFT, "a"},         {SDLK_RSHIFT, "RSHIFT"}, {SDLK_LSHIFT, "LSHIFT"}, {SDLK_RCTRL, "RCTRL"},
    {SDLK_LCTRL, "LCTRL"},    {SDLK_RALT, "RALT"},     {SDLK_LALT, "LALT"},
};

struct LetterNames {
    char names[letterKeyCount][2]{};
    constexpr LetterNames() {
        for (int i = 0; i < letterKeyCount; ++i) names[i][0] = char('A' + i);
    }
};
constexpr LetterNames letterNames;

bool isLetter(std::uint16_t code) {
    return code >= SDLK_a && code <= SDLK_z;
}

void showSlot(GameState& s, int slot, const char* text) {
    renderText(s.texts.keyNames[slot], s.bigFont.get(), text, s.textColour);
}

void showMessage(GameState& s, const char* text) {
    renderText(s.texts.controlsMessage, s.bigFont.get(), text, s.messageColour);
}

// A key already bound elsewhere moves: the first slot holding it is emptied.
void takeKey(GameState& s, std::uint16_t key) {
    for (int slot = 0; slot < keySlotCount; ++slot) {
        if (s.bindings.slots[slot] != key) continue;
        s.bindings.slots[slot] = 0;
        showSlot(s, slot, text::emptySlot);
        break;
    }
    s.bindings.slots[s.subCursor] = key;
    showSlot(s, s.subCursor, keyName(key));
    s.awaitingKey = false;
}

// The cursor stands on a slot, or past the last one on "НАЗАД".
constexpr int backLine = keySlotCount;

using namespace layout::controls;

// One row per action; slots 0-3 form the left column, 4-7 the right one.
int slotColumnX(int slot) {
    return mainSlotX + columnStep * (slot / actionCount);
}
int slotRowY(int slot) {
    return rowY(slot % actionCount);
}

}  // namespace

const char* keyName(std::uint16_t code) {
    if (code == 0) return text::emptySlot;
    if (isLetter(code)) return letterNames.names[code - SDLK_a];
    for (const NamedKey& k : otherKeys)
        if (k.code == code) return k.name;
    return "?";
}

void makeControlsTexts(GameState& s) {
    for (int row = 0; row < actionCount; ++row)
        makeText(s.texts.controlsLabels[row], s.bigFont.get(), text::controlsLabels[row], s.textColour, labelX,
                 rowY(row));
    for (int slot = 0; slot < keySlotCount; ++slot)
        makeText(s.texts.keyNames[slot], s.bigFont.get(), keyName(s.bindings.slots[slot]), s.textColour,
                 slotColumnX(slot), slotRowY(slot));
    makeText(s.texts.controlsMessage, s.bigFont.get(), text::pressNewKey, s.messageColour, messageX, messageY);
}

bool controlsUpDown(GameState& s, int step) {
    return !s.awaitingKey && stepWithin(s.subCursor, step, backLine);
}

// Every bindable key down in this pass goes into the slot in turn, so with
// several down the last in scan order stays, and each has left its old slot.
void captureKey(GameState& s, const PassInput& input) {
    for (std::uint16_t key = SDLK_a; key <= SDLK_z; ++key)
        if (input.key(key)) takeKey(s, key);
    for (const NamedKey& k : otherKeys)
        if (input.key(k.code)) takeKey(s, k.code);
}

void controlsReturn(GameState& s) {
    if (s.subCursor < keySlotCount) {
        // The slot keeps its old key until a new one is captured.
        s.keysIncompleteShown = false;
        showSlot(s, s.subCursor, text::emptySlot);
        showMessage(s, text::pressNewKey);
        s.awaitingKey = true;
    } else if (s.bindings.allSet()) {
        s.subCursor = 0;
        s.showing = Screen::mainMenu;
    } else {
        showMessage(s, text::keysIncomplete);
        s.keysIncompleteShown = true;
    }
}

void drawControls(GameState& s) {
    for (const TextSprite& label : s.texts.controlsLabels) drawText(s.screen, label);
    for (const TextSprite& name : s.texts.keyNames) drawText(s.screen, name);
    if (s.awaitingKey || s.keysIncompleteShown) drawText(s.screen, s.texts.controlsMessage);
    if (s.subCursor < keySlotCount)
        drawSelector(s, slotColumnX(s.subCursor) - selectorLeft, slotRowY(s.subCursor));
    else
        drawSelector(s, backSelectorX, layout::menu::backY);
    drawText(s.screen, s.texts.back);
}
