#pragma once

#include "core/GameState.h"
#include "core/ScreenLayout.h"

// The selector beside the line whose top is at lineY, a little below that top.
inline void drawSelector(GameState& s, int x, int lineY) {
    drawPicture(s, Picture::selector, x, lineY + layout::selectorDrop);
}

// Moves a cursor one step within 0..last; false when it stands at the bound.
template <class Cursor>
bool stepWithin(Cursor& cursor, int step, int last) {
    const int next = cursor + step;
    if (next < 0 || next > last) return false;
    cursor = static_cast<Cursor>(next);
    return true;
}
