// Renders a few real screens of the game headless and writes them as PNG
// files for the README: the same passes the game runs, driven by scripted
// keys and a fixed seed, so every run writes the same pictures.
//
//   zomplet_screenshots <output folder>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/Clock.h"
#include "tests/support/Harness.h"
#include "tools/png/PngFile.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned seed = 7;

// The screen's pixels as 8-bit RGB rows.
std::vector<unsigned char> rgbPixels(SDL_Surface* screen) {
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(screen->w) * screen->h * 3);
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            const std::uint32_t colour = pixelAt(screen, x, y);
            rgb.insert(rgb.end(), {static_cast<unsigned char>(colour >> 16), static_cast<unsigned char>(colour >> 8),
                                   static_cast<unsigned char>(colour)});
        }
    return rgb;
}

void save(SDL_Surface* screen, const fs::path& file) {
    png::write(file.string(), screen->w, screen->h, 3, rgbPixels(screen));
    std::printf("%s\n", file.c_str());
}

// Starts the game fresh, lets `play` drive it and saves the screen it leaves.
void shoot(const fs::path& file, const std::function<void(GameState&, Keys&)>& play) {
    auto s = startHeadless(seed);
    Keys keys;
    play(*s, keys);
    save(s->screen, file);
    s.reset();
    stopHeadless();
}

void passes(GameState& s, const Keys& keys, int count) {
    for (int i = 0; i < count; ++i) pass(s, keys);
}

void mainMenu(GameState& s, Keys& keys) {
    passes(s, keys, 2);
}

// The menu item `item` places below the first, opened.
void openItem(GameState& s, Keys& keys, int item) {
    for (int i = 0; i < item; ++i) tap(s, keys, SDLK_DOWN);
    tap(s, keys, SDLK_RETURN);
    passes(s, keys, 2);
}

void controlsScreen(GameState& s, Keys& keys) {
    openItem(s, keys, 3);
}

void helpPage(GameState& s, Keys& keys) {
    openItem(s, keys, 4);
}

// Chases the bonus item, jumping when it hangs above; stops once the minus
// item rolls across the middle of the field while the character is in the air.
void runInProgress(GameState& s, Keys& keys) {
    tap(s, keys, SDLK_RETURN);
    for (int frame = 0; frame < 3000; ++frame) {
        keys.clear();
        const int middle = s.run.playerX + s.run.playerSrc.w / 2;
        if (s.run.itemX + 8 < middle - 4) keys.down(SDLK_LEFT);
        if (s.run.itemX + 8 > middle + 4) keys.down(SDLK_RIGHT);
        if (s.run.itemY + 16 < s.run.playerY && frame % 40 < 20) keys.down(SDLK_UP);
        pass(s, keys);
        if (frame > 400 && s.run.hazardActive && s.run.hazardX > 250 && s.run.hazardX < 550 && !s.run.onGround) return;
    }
    throw std::runtime_error("the minus item never crossed the field");
}

// A run played out to the end of the clock with a score that beats the
// table, then a few letters of the name typed.
void nameEntry(GameState& s, Keys& keys) {
    tap(s, keys, SDLK_RETURN);
    passes(s, keys, 10);
    s.run.score = 42;
    updateScoreText(s, s.run.score);
    while (!s.runOver()) pass(s, keys);
    for (SDLKey letter : {SDLK_z, SDLK_o, SDLK_m}) tap(s, keys, letter);
    passes(s, keys, 2);
}

// Ducking with jump held long enough opens the secret location; after the
// fade the caption is typed out a letter at a time.
void secretCaption(GameState& s, Keys& keys) {
    tap(s, keys, SDLK_RETURN);
    passes(s, keys, 10);
    keys.down(SDLK_DOWN).down(SDLK_UP);
    while (!s.secretActive()) pass(s, keys);
    keys.clear();
    while (s.secret.secretFading) pass(s, keys);
    passes(s, keys, 240);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        // The harness works in a scratch folder, so the output path is fixed first.
        const fs::path out = fs::absolute(argv[1]);
        fs::create_directories(out);
        shoot(out / "main-menu.png", mainMenu);
        shoot(out / "run.png", runInProgress);
        shoot(out / "name-entry.png", nameEntry);
        shoot(out / "secret-location.png", secretCaption);
        shoot(out / "help.png", helpPage);
        shoot(out / "controls.png", controlsScreen);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
