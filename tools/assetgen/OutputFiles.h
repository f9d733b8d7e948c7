#pragma once

// The two file formats the game loads: uncompressed 24-bit BMP pictures and
// 16-bit mono PCM WAV sounds.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Magenta is the one colour the game treats as see-through.
constexpr Rgb clearColour{255, 0, 255};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row from the top

    Image(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h, clearColour) {}
    Rgb& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

constexpr int sampleRate = 22050;

void writeBmp(const std::string& path, const Image& image);

// Samples in -1..1, written as signed 16-bit mono at the game's rate.
void writeWav(const std::string& path, const std::vector<float>& samples);

}  // namespace assetgen
