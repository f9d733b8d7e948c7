#pragma once

struct GameState;

// Space in the name entry: "DUSKY", "CHIME" and "TUNES".
void testTypedCodes(GameState& s);
