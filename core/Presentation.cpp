/*
 * Works out by which whole number the frame can be enlarged and copies it at that scale. The
 * desktop's size gives a scale, placeFrame turns it into a video mode and a corner, and scaleFrame
 * writes the blocks there, picking the scaleRows instance by bytes per pixel.
 */
#include "core/Presentation.h"

#include <algorithm>
#include <cstring>

#include "core/Window.h"

namespace {

// Room a window leaves on the desktop for its panels and its own title bar.
constexpr int desktopBars = 96;

// Copies rows of pixels of one size, each pixel `scale` times across, and
// each widened row `scale` times down.
template <class Pixel>
void scaleRows(const SDL_Surface* frame, SDL_Surface* target, int x, int y, int scale) {
    const std::size_t rowBytes = sizeof(Pixel) * frame->w * scale;
    for (int row = 0; row < frame->h; ++row) {
        const auto* from = reinterpret_cast<const Pixel*>(static_cast<const Uint8*>(frame->pixels) +
                                                          row * frame->pitch);
        Uint8* first = static_cast<Uint8*>(target->pixels) + (y + row * scale) * target->pitch + x * sizeof(Pixel);
        auto* to = reinterpret_cast<Pixel*>(first);
        for (int column = 0; column < frame->w; ++column)
            for (int i = 0; i < scale; ++i) *to++ = from[column];
        // Only the first row is widened pixel by pixel; its copies step by the target's pitch,
        // which can exceed rowBytes.
        for (int i = 1; i < scale; ++i) std::memcpy(first + i * target->pitch, first, rowBytes);
    }
}

// Three bytes with no padding, so a 24-bit pixel is copied by assignment.
struct ThreeBytes {
    Uint8 bytes[3];
};

}  // namespace

bool onSdl12Compat() {
    return SDL_Linked_Version()->patch >= 50;
}

int defaultWindowScale(DesktopSize desktop) {
    const int across = (desktop.width - desktopBars) / windowWidth,
              down = (desktop.height - desktopBars) / windowHeight;
    // For 2560 x 1440: min(2464 / 800, 1344 / 600) = min(3, 2) = 2.
    return desktop.known() ? std::max(1, std::min(across, down)) : 1;
}

int fullScreenScale(DesktopSize desktop) {
    return desktop.known() ? std::min(desktop.width / windowWidth, desktop.height / windowHeight) : 0;
}

FramePlacement placeFrame(const Presentation& p, bool fullScreen) {
    if (fullScreen) {
        const int scale = fullScreenScale(p.desktop);
        if (scale == 0) return {windowWidth, windowHeight, 0, 0, 1};
        // On 2560 x 1440 the scale is 2, which puts the 1600 x 1200 picture at (480, 120).
        return {p.desktop.width, p.desktop.height, (p.desktop.width - scale * windowWidth) / 2,
                (p.desktop.height - scale * windowHeight) / 2, scale};
    }
    // Scale 1 where the library enlarges the window, or the frame would be enlarged twice.
    const int scale = p.libraryScales ? 1 : p.windowScale;
    return {scale * windowWidth, scale * windowHeight, 0, 0, scale};
}

void scaleFrame(SDL_Surface* frame, SDL_Surface* target, int x, int y, int scale) {
    // If the lock fails, nothing is copied and the target keeps its pixels.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) return;
    switch (frame->format->BytesPerPixel) {
        case 1: scaleRows<Uint8>(frame, target, x, y, scale); break;
        case 2: scaleRows<Uint16>(frame, target, x, y, scale); break;
        case 3: scaleRows<ThreeBytes>(frame, target, x, y, scale); break;
        default: scaleRows<Uint32>(frame, target, x, y, scale); break;
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}
