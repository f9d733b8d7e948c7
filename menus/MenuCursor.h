#pragma once

#include "core/ScreenLayout.h"
#include "core/Stage.h"

// The selector beside the line whose top is at lineY, a little below that top.
inline void drawSelector(const Stage& stage, int x, int lineY) {
    drawPicture(stage, Picture::selector, x, lineY + layout::selectorDrop);
}

// Moves a cursor one step within 0..last; false when it stands at the bound.
template <class Cursor>
bool stepWithin(Cursor& cursor, int step, int last) {
    const int next = cursor + step;
    if (next < 0 || next > last) return false;
    cursor = static_cast<Cursor>(next);
    return true;
}
