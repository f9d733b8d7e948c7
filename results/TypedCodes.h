#pragma once

struct GameState;

// Space in the name entry: the typed name, if it is "DUSKY", "CHIME" or
// "TUNES", takes effect.
void applyTypedCode(GameState& s);
