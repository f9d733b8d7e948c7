#include "menus/RecordsScreen.h"

#include "core/GameState.h"
#include "core/ScreenLayout.h"
#include "menus/MenuCursor.h"

void drawBackSelected(GameState& s) {
    drawSelector(s, layout::menu::backSelectorX, layout::menu::backY);
    drawText(s, s.texts.back);
}

void drawRecords(GameState& s) {
    for (int row = 0; row < recordRowCount; ++row) {
        drawText(s, s.texts.recordNames[row]);
        drawText(s, s.texts.recordScores[row]);
    }
    drawBackSelected(s);
}
