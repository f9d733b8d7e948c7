#include "results/TypedCodes.h"

#include <cstdlib>
#include <cstring>

#include "core/GameState.h"

namespace {

// All five places count: a shorter word padded with spaces never matches.
bool nameIs(const GameState& s, const char* code) {
    return std::memcmp(s.nameBuffer, code, nameLength) == 0;
}

}  // namespace

void applyTypedCode(GameState& s) {
    if (nameIs(s, "DUSKY")) {
        s.nightMode = !s.nightMode;
        setSkyForMode(s);
    } else if (nameIs(s, "CHIME")) {
        playSound(s, Sound(std::rand() % soundCount));
    } else if (nameIs(s, "TUNES")) {
        playMusic(s, Track(std::rand() % trackCount), 0);
    }
}
