#pragma once

// Moves a cursor one step within 0..last; false when it stands at the bound.
template <class Cursor>
bool stepWithin(Cursor& cursor, int step, int last) {
    const int next = cursor + step;
    if (next < 0 || next > last) return false;
    cursor = static_cast<Cursor>(next);
    return true;
}
