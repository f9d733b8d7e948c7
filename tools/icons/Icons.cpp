// Enlarges the window icon for the desktop's icon theme: each pixel becomes
// a square block, without smoothing, so the pixel art stays sharp, and
// magenta, the game's see-through colour, becomes transparent.
//
//   zomplet_icons <icon.bmp> <output folder> <size>...
//
// writes <output folder>/<size>x<size>/apps/zomplet.png for every size, each
// a whole multiple of the icon's own.

#include <SDL/SDL.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/png/PngFile.h"

namespace fs = std::filesystem;

namespace {

// The icon's pixels as 8-bit RGBA rows, copied first into a 32-bit surface
// whose layout is known whatever the file's.
std::vector<unsigned char> rgbaPixels(SDL_Surface* icon) {
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, icon->w, icon->h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (!copy || SDL_BlitSurface(icon, nullptr, copy, nullptr) < 0) throw std::runtime_error(SDL_GetError());
    std::vector<unsigned char> rgba;
    for (int y = 0; y < copy->h; ++y)
        for (int x = 0; x < copy->w; ++x) {
            const Uint32 rgb = static_cast<const Uint32*>(copy->pixels)[y * copy->pitch / 4 + x] & 0xFFFFFF;
            const Uint8 alpha = rgb == 0xFF00FF ? 0 : 255;
            rgba.insert(rgba.end(), {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), alpha});
        }
    SDL_FreeSurface(copy);
    return rgba;
}

// Every pixel repeated `scale` times across and down.
std::vector<unsigned char> enlarge(const std::vector<unsigned char>& rgba, int width, int height, int scale) {
    std::vector<unsigned char> big;
    big.reserve(rgba.size() * scale * scale);
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x) {
            const auto pixel = rgba.begin() + 4 * ((y / scale) * width + x / scale);
            big.insert(big.end(), pixel, pixel + 4);
        }
    return big;
}

void writeIcons(const char* iconFile, const fs::path& out, char** sizes, int sizeCount) {
    SDL_Surface* icon = SDL_LoadBMP(iconFile);
    if (!icon) throw std::runtime_error(std::string(iconFile) + ": " + SDL_GetError());
    const std::vector<unsigned char> rgba = rgbaPixels(icon);
    const int width = icon->w, height = icon->h;
    SDL_FreeSurface(icon);
    for (int i = 0; i < sizeCount; ++i) {
        const int size = std::stoi(sizes[i]);
        if (width != height || size % width != 0)
            throw std::runtime_error(std::string("no whole enlargement to ") + sizes[i]);
        const fs::path folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(folder);
        png::write((folder / "zomplet.png").string(), size, size, 4, enlarge(rgba, width, height, size / width));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zomplet_icons <icon.bmp> <output folder> <size>...\n");
        return 2;
    }
    try {
        writeIcons(argv[1], argv[2], argv + 3, argc - 3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zomplet_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
