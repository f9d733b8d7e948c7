/*
 * Draws the progress of a replay's unseen passes straight onto the game's screen. The constructor
 * renders and places the caption once; after that the caller asks due between passes and calls
 * show when it says so, which restarts the wait.
 */
#include "app/ReplayProgress.h"

#include "app/GameState.h"
#include "core/GameTexts.h"
#include "core/VideoMode.h"

namespace {

// In milliseconds, so at most 25 showings a second.
constexpr std::uint32_t showEveryMs = 40;
// The bar: a white frame across the middle of the window, filled from the left.
constexpr int barX = 200, barY = 300, barWidth = 400, barHeight = 24, frameWidth = 2;
constexpr int captionGap = 24;  // from the caption's foot to the bar

void fill(const GameState& s, int x, int y, int w, int h, Uint32 colour) {
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(s.screen, &r, colour);
}

}  // namespace

ReplayProgress::ReplayProgress(const GameState& s) {
    makeText(s, caption, s.bigFont.get(), text::preparingReplay, s.textColour, 0, 0);
    if (!caption.surface) return;
    caption.pos.x = static_cast<Sint16>((windowWidth - caption.surface->w) / 2);
    caption.pos.y = static_cast<Sint16>(barY - captionGap - caption.surface->h);
}

bool ReplayProgress::due() const {
    // The first showing is due at once; after it, the unsigned difference stays right even when
    // the tick count wraps round.
    return !shown || SDL_GetTicks() - shownAt >= showEveryMs;
}

void ReplayProgress::show(GameState& s, std::uint32_t done, std::uint32_t total) {
    const SDL_PixelFormat* format = s.screen->format;
    const Uint32 sky = SDL_MapRGB(format, daySkyR, daySkyG, daySkyB);
    const Uint32 white = SDL_MapRGB(format, s.textColour.r, s.textColour.g, s.textColour.b);
    SDL_FillRect(s.screen, nullptr, sky);
    if (caption.surface) {
        // SDL writes the clipped rectangle back into the one it is given, so the blit gets a copy.
        SDL_Rect at = caption.pos;
        SDL_BlitSurface(caption.surface.get(), nullptr, s.screen, &at);
    }
    fill(s, barX, barY, barWidth, barHeight, white);
    const int inner = barWidth - 2 * frameWidth;
    // With inner 396, 1000 of 4000 passes fill 99 pixels. The product is taken in 64 bits because
    // 396 times some 11 million passes overflows 32.
    const int filled = total == 0 ? inner : static_cast<int>(std::uint64_t(inner) * done / total);
    fill(s, barX + frameWidth + filled, barY + frameWidth, inner - filled, barHeight - 2 * frameWidth, sky);
    showFrame(s, s.screen);
    shownAt = SDL_GetTicks();
    shown = true;
}
