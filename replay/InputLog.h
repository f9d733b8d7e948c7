#pragma once

// The input of a session's passes, as the recording keeps it and a replay
// file holds it: one entry for each pass that differs from the pass before,
// in the order of the passes,
//
//   u32 pass number (the first pass is 0), u8 flags, u16 inputs changed,
//   for each changed input: u16 its number, u8 its new state
//
// An input's number is its key number, or for the gamepad's controls
// SDLK_LAST and up (PassInput.h). A pass without an entry reads the inputs
// of the pass before and has no flags; before the first pass nothing is held.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/PassInput.h"

namespace passFlag {
// The window was closed, or lost: the program ends after this pass.
constexpr std::uint8_t endsProgram = 1;
// The display refused the full screen that this pass asked for.
constexpr std::uint8_t fullScreenRefused = 2;
// The window lost the keyboard focus, or was minimised (from format 2 on).
constexpr std::uint8_t focusLost = 4;
}  // namespace passFlag

// The most one entry takes: every input changed at once.
constexpr std::size_t largestPassEntry = 7 + 3 * inputCount;

// Appends the entry of pass `pass`, if it has one. Appends no more than
// largestPassEntry bytes, so with that much room left nothing is allocated.
void appendPassInput(std::string& input, std::uint32_t pass, std::uint8_t flags, const HeldInput& before,
                     const HeldInput& now);

// Whether `input` is entries of passes below `passCount`, each pass after the
// one before, with the flags and input numbers that replay format `format`
// knows: the first format had the keyboard's keys only, and no focus.
bool validPassInput(std::string_view input, std::uint32_t passCount, std::uint16_t format);

// Goes through valid input pass by pass, from the first.
class PassInputReader {
public:
    explicit PassInputReader(std::string_view input) : rest(input) {}

    // The flags of the next pass, with `held` (the inputs of the pass
    // before) brought to its inputs.
    std::uint8_t next(HeldInput& held);

private:
    std::string_view rest;
    std::uint32_t pass = 0;
};
