#include "results/TypedCodes.h"

#include <cstdlib>
#include <cstring>

namespace {

// All five places count: a shorter word padded with spaces never matches.
bool nameIs(const ResultState& results, const char* code) {
    return std::memcmp(results.nameBuffer, code, nameLength) == 0;
}

}  // namespace

void applyTypedCode(Stage& stage, const ResultState& results, SceneryState& scenery) {
    if (nameIs(results, "DUSKY")) {
        scenery.nightMode = !scenery.nightMode;
        setSkyForMode(scenery);
    } else if (nameIs(results, "CHIME")) {
        playSound(stage, Sound(std::rand() % soundCount));
    } else if (nameIs(results, "TUNES")) {
        playMusic(stage, Track(std::rand() % trackCount), 0);
    }
}
