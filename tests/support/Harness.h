#pragma once

// Headless play for the tests and the benchmark: SDL's dummy video and audio
// drivers, a 32-bit 800 x 600 screen as on a desktop, the real assets, a
// fixed seed and a scripted key-state array.

#include <SDL/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/ScreenChange.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"
// Every screen, for the tests that drive one of its steps alone.
#include "menus/ControlsScreen.h"
#include "menus/HelpScreen.h"
#include "menus/MainMenu.h"
#include "menus/MenuPass.h"
#include "menus/RecordsScreen.h"
#include "menus/SettingsScreen.h"
#include "results/ResultScreens.h"
#include "results/TypedCodes.h"
#include "run/Bonuses.h"
#include "run/Clock.h"
#include "run/Pause.h"
#include "run/PlayerMovement.h"
#include "run/RunFrame.h"
#include "secret/SecretLocation.h"

// A scripted keyboard and gamepad: the input the passes read instead of
// what the devices give.
struct Keys {
    PassInput state;

    Keys& down(SDLKey k) {
        state.held[k] = 1;
        return *this;
    }
    Keys& up(SDLKey k) {
        state.held[k] = 0;
        return *this;
    }
    Keys& press(PadControl c) {
        state.held[PassInput::padIndex(c)] = 1;
        return *this;
    }
    Keys& release(PadControl c) {
        state.held[PassInput::padIndex(c)] = 0;
        return *this;
    }
    Keys& clear() {
        state.held.fill(0);
        return *this;
    }
    // The window closed, as the pass's event says.
    Keys& closeWindow() {
        state.quit = true;
        return *this;
    }
    const PassInput& input() const { return state; }
};

// A fresh working folder under /tmp whose data/ links to the built assets,
// so saved files written by a test never touch the player's own.
std::string makeScratchDataDir();

// The whole content of a file, or "" when it cannot be read.
std::string fileText(const std::string& path);

// Starts the game headless in a scratch folder (or in `workDir` if given):
// every start-up step with the seed and a 32-bit screen. An audio driver that
// is not there stands for a machine without a sound device.
std::unique_ptr<GameState> startHeadless(unsigned seed = 1, const std::string& workDir = "",
                                         const char* audioDriver = "dummy");

// The same with every start option given.
std::unique_ptr<GameState> startHeadlessWith(const StartOptions& options, const std::string& workDir = "",
                                             const char* audioDriver = "dummy");

// Ends the libraries again so that the next start begins fresh.
void stopHeadless();

// The colour of a screen pixel as 0xRRGGBB.
std::uint32_t pixelAt(SDL_Surface* surface, int x, int y);

// A hash (FNV-1a, 64 bits) of every pixel of the screen as 0xRRGGBB, row by
// row, the same for the same picture in any pixel format.
std::uint64_t screenHash(SDL_Surface* surface);

// Whether any pixel of the rectangle differs from `rgb`.
bool anyPixelOtherThan(SDL_Surface* surface, SDL_Rect area, std::uint32_t rgb);

// One pass of the main loop without the event, the flip and the sleep.
void pass(GameState& s, const Keys& keys);

// A menu key press as the loop sees it: one pass with the key down, one up.
void tap(GameState& s, Keys& keys, SDLKey key);

// What the player asks with these keys on the screen showing, every pad
// control held free to act: for the tests that drive one step of a screen
// alone, without the pass around it.
Asked askedBy(const GameState& s, const Keys& keys);

// The result screens' step of a run frame alone, then the screen it asks for.
void resultsStep(GameState& s, const Keys& keys);

// A secret location pass alone, then the screen it asks for.
void secretStep(GameState& s, const Keys& keys);
