#include "menus/ControlsScreen.h"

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

void showSlot(Stage& stage, int slot, const char* text) {
    renderText(stage, stage.texts.keyNames[slot], stage.bigFont.get(), text, stage.textColour);
}

void showMessage(Stage& stage, const char* text) {
    renderText(stage, stage.texts.controlsMessage, stage.bigFont.get(), text, stage.messageColour);
}

// A key already bound elsewhere moves: the first slot holding it is emptied.
void takeKey(Stage& stage, MenuState& menus, KeyBindings& bindings, std::uint16_t key) {
    for (int slot = 0; slot < keySlotCount; ++slot) {
        if (bindings.slots[slot] != key) continue;
        bindings.slots[slot] = 0;
        showSlot(stage, slot, text::emptySlot);
        break;
    }
    bindings.slots[menus.subCursor] = key;
    showSlot(stage, menus.subCursor, keyName(key));
    menus.awaitingKey = false;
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

void makeControlsTexts(Stage& stage, const KeyBindings& bindings) {
    Texts& texts = stage.texts;
    TTF_Font* font = stage.bigFont.get();
    for (int row = 0; row < actionCount; ++row)
        makeText(stage, texts.controlsLabels[row], font, text::controlsLabels[row], stage.textColour, labelX,
                 rowY(row));
    for (int slot = 0; slot < keySlotCount; ++slot)
        makeText(stage, texts.keyNames[slot], font, keyName(bindings.slots[slot]), stage.textColour, slotColumnX(slot),
                 slotRowY(slot));
    makeText(stage, texts.controlsMessage, font, text::pressNewKey, stage.messageColour, messageX, messageY);
}

bool controlsUpDown(MenuState& menus, int step) {
    return !menus.awaitingKey && stepWithin(menus.subCursor, step, backLine);
}

// Every bindable key down in this pass goes into the slot in turn, so with
// several down the last in scan order stays, and each has left its old slot.
void captureKey(Stage& stage, MenuState& menus, KeyBindings& bindings, const Asked& asked) {
    for (std::uint16_t key = SDLK_a; key <= SDLK_z; ++key)
        if (asked.key(key)) takeKey(stage, menus, bindings, key);
    for (const NamedKey& k : otherKeys)
        if (asked.key(k.code)) takeKey(stage, menus, bindings, k.code);
}

Screen controlsReturn(Stage& stage, MenuState& menus, const KeyBindings& bindings) {
    if (menus.subCursor < keySlotCount) {
        // The slot keeps its old key until a new one is captured.
        menus.keysIncompleteShown = false;
        showSlot(stage, menus.subCursor, text::emptySlot);
        showMessage(stage, text::pressNewKey);
        menus.awaitingKey = true;
    } else if (bindings.allSet()) {
        return Screen::mainMenu;
    } else {
        showMessage(stage, text::keysIncomplete);
        menus.keysIncompleteShown = true;
    }
    return Screen::controls;
}

void drawControls(const Stage& stage, const MenuState& menus) {
    for (const TextSprite& label : stage.texts.controlsLabels) drawText(stage, label);
    for (const TextSprite& name : stage.texts.keyNames) drawText(stage, name);
    if (menus.awaitingKey || menus.keysIncompleteShown) drawText(stage, stage.texts.controlsMessage);
    if (menus.subCursor < keySlotCount)
        drawSelector(stage, slotColumnX(menus.subCursor) - selectorLeft, slotRowY(menus.subCursor));
    else
        drawSelector(stage, backSelectorX, layout::menu::backY);
    drawText(stage, stage.texts.back);
}
