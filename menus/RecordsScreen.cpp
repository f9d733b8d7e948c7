/*
 * Draws the records from texts the stage already holds, a name and a score for each row, then the
 * selected back line.
 */
#include "menus/RecordsScreen.h"

#include "core/ScreenLayout.h"
#include "menus/MenuCursor.h"

void drawBackSelected(const Stage& stage) {
    drawSelector(stage, layout::menu::backSelectorX, layout::menu::backY);
    drawText(stage, stage.texts.back);
}

void drawRecords(const Stage& stage) {
    for (int row = 0; row < recordRowCount; ++row) {
        drawText(stage, stage.texts.recordNames[row]);
        drawText(stage, stage.texts.recordScores[row]);
    }
    drawBackSelected(stage);
}
