/*
 * Builds a complete PNG in memory from 8-bit RGB or RGBA rows, then writes it to disk in one go.
 * The pixels are checked against the stated size, given their filter bytes, compressed as one
 * stream and wrapped in chunks. Failures are thrown as exceptions.
 */
#include "tools/png/PngFile.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace png {

namespace {

// PNG numbers are big-endian.
void put32(std::vector<unsigned char>& bytes, std::uint32_t v) {
    // Highest byte first; the cast keeps the low 8 bits of each shift, so 258 becomes 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(v >> shift));
}

// PNG: the signature, then chunks of length, type, data and a CRC over type and data.
void putChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, so that the checksum starts at the type and leaves the
    // length out.
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, static_cast<std::uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

}  // namespace

// Each row led by filter type 0, all of them deflated in one go.
std::vector<unsigned char> encode(int width, int height, int channels, const std::vector<unsigned char>& pixels) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // The row copies below rely on this exact size to stay inside the pixels.
    if ((channels != 3 && channels != 4) || pixels.size() != rowBytes * height)
        throw std::invalid_argument("pixels do not match the picture's size");
    std::vector<unsigned char> raw;
    // One extra byte per row for the filter type: 2 by 2 RGBA pixels take 2 * (1 + 8) = 18 bytes.
    raw.reserve(static_cast<std::size_t>(height) * (1 + rowBytes));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels.begin() + y * rowBytes, pixels.begin() + (y + 1) * rowBytes);
    }
    // Room for the worst case; compress2 replaces packedSize with the length really used, and the
    // resize drops the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("compression failed");
    packed.resize(packedSize);

    std::vector<unsigned char> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    const unsigned char colourType = channels == 4 ? 6 : 2;  // RGBA or RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0});   // depth 8, deflate, no filter choice, no interlace

    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

void write(const std::string& path, int width, int height, int channels, const std::vector<unsigned char>& pixels) {
    // Encoding comes before the file is opened, so bad input throws without emptying an existing
    // file.
    const std::vector<unsigned char> bytes = encode(width, height, channels, pixels);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace png
