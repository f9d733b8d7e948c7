#pragma once

// PNG files from 8-bit pixels, for the README's screenshots and the
// installed icons: one deflated picture, the same bytes for the same pixels.

#include <string>
#include <vector>

namespace png {

// `channels` is 3 for RGB or 4 for RGBA; `pixels` holds the rows from the
// top, channels bytes a pixel, no padding.
std::vector<unsigned char> encode(int width, int height, int channels, const std::vector<unsigned char>& pixels);

// Writes the encoded picture to `path`; throws std::runtime_error when it cannot.
void write(const std::string& path, int width, int height, int channels, const std::vector<unsigned char>& pixels);

}  // namespace png
