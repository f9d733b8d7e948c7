#pragma once

// The input of a session's passes, as the recording keeps it and a replay
// file holds it: one entry for each pass that differs from the pass before,
// in the order of the passes,
//
//   u32 pass number (the first pass is 0), u8 flags, u16 keys changed,
//   for each changed key: u16 key symbol, u8 its new state
//
// A pass without an entry reads the keys of the pass before and has no flags;
// before the first pass every key is up.

#include <SDL/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The key state array a pass reads, indexed by key symbol.
using KeyState = std::array<Uint8, SDLK_LAST>;

namespace passFlag {
// The window was closed, or lost: the program ends after this pass.
constexpr std::uint8_t endsProgram = 1;
// The display refused the full screen that this pass asked for.
constexpr std::uint8_t fullScreenRefused = 2;
constexpr std::uint8_t all = endsProgram | fullScreenRefused;
}  // namespace passFlag

// The most one entry takes: every key changed at once.
constexpr std::size_t largestPassEntry = 7 + 3 * SDLK_LAST;

// Appends the entry of pass `pass`, if it has one. Appends no more than
// largestPassEntry bytes, so with that much room left nothing is allocated.
void appendPassInput(std::string& input, std::uint32_t pass, std::uint8_t flags, const KeyState& before,
                     const KeyState& now);

// Whether `input` is entries of passes below `passCount`, each pass after the
// one before, with known flags and key symbols below SDLK_LAST.
bool validPassInput(std::string_view input, std::uint32_t passCount);

// Goes through valid input pass by pass, from the first.
class PassInputReader {
public:
    explicit PassInputReader(std::string_view input) : rest(input) {}

    // The flags of the next pass, with `keys` (the state of the pass before)
    // brought to its key state.
    std::uint8_t next(KeyState& keys);

private:
    std::string_view rest;
    std::uint32_t pass = 0;
};
