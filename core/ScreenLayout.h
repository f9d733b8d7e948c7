#pragma once

#include "core/GameTexts.h"

// Where each screen puts its texts and pictures in the 800 × 600 window,
// always by the top-left corner. The start-up texts are placed from here
// once; the screens draw their selectors, volume marks and live texts from
// the same numbers.
namespace layout {

// A selector stands two pixels below the top of the line it points at.
constexpr int selectorDrop = 2;

// Behind every menu screen.
namespace menu {
constexpr int logoX = 150, logoY = 40;
constexpr int creditX = 640, creditY = 582;  // small font
constexpr int backX = 370, backY = 520;      // "НАЗАД" under the records, settings, controls and help
constexpr int backSelectorX = 346;           // beside it on the records, the settings and the help
}  // namespace menu

// The six items one under another.
namespace mainMenu {
constexpr int itemX = 330, firstItemY = 328, itemStep = 36;
constexpr int selectorX = 306;
constexpr int itemY(int item) {
    return firstItemY + itemStep * item;
}
}  // namespace mainMenu

// Five rows, name and score, best first.
namespace records {
constexpr int nameX = 300, scoreX = 500, firstRowY = 350, rowStep = 30;
constexpr int rowY(int row) {
    return firstRowY + rowStep * row;
}
}  // namespace records

// Music, sound and full screen: a label, its value, and a volume mark beside
// each volume; then "НАЗАД". The lines are also the cursor's places.
namespace settings {
constexpr int musicLine = 0, soundLine = 1, fullscreenLine = 2, backLine = 3;
constexpr int labelX = 270, valueX = 500, firstLineY = 400, lineStep = 36;
constexpr int lineY(int line) {
    return firstLineY + lineStep * line;
}
constexpr int selectorX = 246;
constexpr int volumeMarkX = 486, volumeMarkDrop = 2;
}  // namespace settings

// One row per action: its label, the main key's slot, the alternate's slot.
namespace controls {
constexpr int labelX = 250, firstRowY = 360, rowStep = 30;
constexpr int rowY(int row) {
    return firstRowY + rowStep * row;
}
constexpr int mainSlotX = 420, columnStep = 120;
constexpr int selectorLeft = 22;  // a slot's selector stands this far to its left
constexpr int backSelectorX = 348;
constexpr int messageX = 250, messageY = 486;
}  // namespace controls

// The help's twelve lines in drawing order; the pictures stand beside them.
namespace help {
struct Place {
    int x, y;
};
constexpr Place lines[helpLineCount] = {{185, 290}, {185, 320}, {200, 360}, {225, 385}, {225, 405}, {225, 425},
                                        {200, 458}, {225, 480}, {400, 360}, {465, 385}, {465, 411}, {465, 453}};
constexpr int itemX = 200;  // the bonuses and the minus item, left of their lines
constexpr int mushroomY = 385, bigMushroomY = 405, flowerY = 425, minusY = 480;
constexpr int sizeX = 400;  // the three sizes of the character
constexpr int smallY = 385, middleY = 403, largeY = 437;
}  // namespace help

// The score and the time over a run.
namespace hud {
constexpr int scoreX = 40, timeX = 680;
constexpr int labelY = 20, valueY = 40;
}  // namespace hud

// The pause's title and its two lines on black.
namespace pause {
constexpr int titleX = 360, titleY = 290;
constexpr int lineX = 320, continueY = 450, exitY = 480;
constexpr int selectorX = 294;
}  // namespace pause

// The end of a run: its title, and for a record the name being typed.
namespace results {
constexpr int titleX = 320, titleY = 290;
constexpr int promptX = 320, promptY = 320;
constexpr int nameX = 320, nameY = 370;
constexpr int markX = nameX - 1, markY = 380;  // under the first character's place
constexpr int charWidth = 16;                  // of the big font
constexpr int markXAfter(int typed) {
    return markX + charWidth * typed;
}
constexpr int warningX = 300, warningY = 420;
}  // namespace results

// The secret location's caption, the font's three rows, the message and its exit hint.
namespace secret {
constexpr int captionX = 280, captionY = 30;
constexpr int rowsX = 60, latinY = 70, cyrillicY = 90, signY = 110;
constexpr int messageX = 120, messageY = 200;
constexpr int exitHintX = 330, exitHintY = 400;  // small font
}  // namespace secret

}  // namespace layout
