/*
 * Starts the game on SDL's dummy video driver inside a work folder, drives single passes of it and
 * reads its screen back. Starting records the scratch folder and the folder the process came from,
 * and stopHeadless() uses both to undo the start, so every start needs its stop before the next
 * one. The GameState returned must be destroyed or closed before that stop.
 */
#include "tests/support/Harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/MainLoop.h"
#include "tests/support/LiveObjects.h"

namespace fs = std::filesystem;

namespace {
std::string scratchDir;  // removed again by stopHeadless
fs::path startFolder;    // where stopHeadless returns to
}  // namespace

// The test binary counts what the game holds (see LiveObjects.h); the
// benchmark and the tools do not link it.
LiveCounts liveObjects() __attribute__((weak));

std::string makeScratchDataDir() {
    // A writable array, because mkdtemp replaces the X's in place with the name it picked.
    char pattern[] = "/tmp/zomplet-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    const fs::path dir = pattern;
    const fs::path data = fs::path(ZOMPLET_ROOT) / "data";
    // data/ is a real folder with links inside it, not itself a link; new files written there
    // therefore land in the scratch folder and not among the built assets.
    fs::create_directory(dir / "data");
    for (const char* entry : {"img", "audio", "NES.ttf"}) fs::create_symlink(data / entry, dir / "data" / entry);
    return dir;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::unique_ptr<GameState> startHeadless(unsigned seed, const std::string& workDir, const char* audioDriver) {
    StartOptions options;
    options.seed = seed;
    options.depth = 32;
    return startHeadlessWith(options, workDir, audioDriver);
}

std::unique_ptr<GameState> startHeadlessWith(const StartOptions& options, const std::string& workDir,
                                             const char* audioDriver) {
    // SDL reads these variables when its video and audio start, so they have to be set before
    // startUp().
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    // With a workDir given, scratchDir stays empty, and that keeps stopHeadless() from deleting
    // the caller's folder.
    if (workDir.empty()) scratchDir = makeScratchDataDir();
    std::error_code gone;  // an earlier test may have removed the folder it left us in
    startFolder = fs::current_path(gone);
    if (chdir(workDir.empty() ? scratchDir.c_str() : workDir.c_str()) != 0)
        throw std::runtime_error("cannot enter the work folder");
    auto s = std::make_unique<GameState>();
    startUp(*s, options);
    return s;
}

void stopHeadless() {
    // The game must be gone, or closed, before its libraries go.
    if (liveObjects && !(liveObjects() == LiveCounts{})) {
        // liveObjects is a weak symbol: where nothing defines it its address is null and the check
        // is skipped. Aborting here names the leak in the test that caused it, before the
        // libraries are closed under the objects.
        const LiveCounts left = liveObjects();
        std::fprintf(stderr, "still held as the libraries end: %zu surfaces, %zu fonts, %zu chunks, %zu tracks\n",
                     left.surfaces, left.fonts, left.chunks, left.tracks);
        std::abort();
    }
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
    std::error_code ignored;
    fs::current_path(startFolder, ignored);  // the work folder may be removed next
    if (!scratchDir.empty()) {
        fs::remove_all(scratchDir, ignored);
        scratchDir.clear();
    }
}

std::uint32_t pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    // Rows are pitch bytes apart, which can be more than width times pixel size because of
    // padding.
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const int bpp = surface->format->BytesPerPixel;
    Uint32 raw = 0;
    switch (bpp) {
        case 1: raw = row[x]; break;
        case 2: raw = reinterpret_cast<const Uint16*>(row)[x]; break;
        case 4: raw = reinterpret_cast<const Uint32*>(row)[x]; break;
        // Three-byte pixels have no matching integer type and are put together lowest byte first:
        // bytes 10, 20, 30 (hex) give 0x302010. SDL_GetRGB then sorts out which part is which
        // colour.
        default: raw = row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16; break;
    }
    SDL_UnlockSurface(surface);
    Uint8 r, g, b;
    SDL_GetRGB(raw, surface->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r) << 16 | g << 8 | b;
}

std::uint64_t screenHash(SDL_Surface* surface) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 raw = 0;
            // Copies just the pixel's own bytes into a zeroed value, which needs no alignment and,
            // on a little-endian machine, suits every pixel size from 1 to 4 bytes.
            std::memcpy(&raw, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
            Uint8 rgb[3];
            SDL_GetRGB(raw, surface->format, &rgb[0], &rgb[1], &rgb[2]);
            // Hashing the decoded channels instead of the raw bytes makes the result independent
            // of the pixel format. The product wraps modulo 2^64, as unsigned arithmetic does.
            for (Uint8 channel : rgb) hash = (hash ^ channel) * 0x100000001b3u;
        }
    }
    SDL_UnlockSurface(surface);
    return hash;
}

bool anyPixelOtherThan(SDL_Surface* surface, SDL_Rect area, std::uint32_t rgb) {
    // The right and bottom edges are exclusive, and an empty rectangle gives false. The area must
    // lie inside the surface, since pixelAt() does no bounds check.
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (pixelAt(surface, x, y) != rgb) return true;
    return false;
}

void pass(GameState& s, const Keys& keys) {
    dispatchPass(s, keys.input());
}

void tap(GameState& s, Keys& keys, SDLKey key) {
    pass(s, keys.down(key));
    // The second pass lets the game see the key released, so tapping the same key again counts as
    // a new press.
    pass(s, keys.up(key));
}

Asked askedBy(const GameState& s, const Keys& keys) {
    return Asked(keys.input(), s.where(), padHeld(keys.input()));
}

void resultsStep(GameState& s, const Keys& keys) {
    changeScreen(s, resultsPass(s, askedBy(s, keys)));
}

void secretStep(GameState& s, const Keys& keys) {
    changeScreen(s, secretLocationPass(s, askedBy(s, keys)));
}
