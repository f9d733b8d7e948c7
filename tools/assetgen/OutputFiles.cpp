/*
 * Builds a whole BMP or WAV file in memory through ByteWriter and then writes it out in one call.
 * Both headers state sizes, so these are worked out from the image or the sample count before any
 * data is appended. The order of the append calls is the layout of the file.
 */
#include "tools/assetgen/OutputFiles.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

struct ByteWriter {
    std::vector<char> bytes;

    void u16(unsigned v) {
        // Low byte first, as both formats want it whatever the machine's own order: 0x1234 goes
        // out as 34 12.
        for (int i = 0; i < 2; ++i) bytes.push_back(char((v >> (8 * i)) & 0xFF));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(char((v >> (8 * i)) & 0xFF));
    }
    void text(const char* s) {
        while (*s) bytes.push_back(*s++);
    }

    void save(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error(path + ": cannot be written");
    }
};

}  // namespace

void writeBmp(const std::string& path, const Image& image) {
    // BMP rows fill up to a multiple of four bytes: a width of 5 takes 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const std::uint32_t rowBytes = (std::uint32_t(image.width) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * std::uint32_t(image.height);
    ByteWriter w;
    w.text("BM");
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels given below.
    w.u32(54 + dataBytes);
    w.u32(0);
    w.u32(54);
    w.u32(40);  // BITMAPINFOHEADER
    w.u32(std::uint32_t(image.width));
    w.u32(std::uint32_t(image.height));
    w.u16(1);
    w.u16(24);
    w.u32(0);  // no compression
    w.u32(dataBytes);
    w.u32(2835);  // 72 dpi
    w.u32(2835);
    w.u32(0);
    w.u32(0);
    for (int y = image.height - 1; y >= 0; --y) {  // BMP rows run bottom-up
        for (int x = 0; x < image.width; ++x) {
            const Rgb& p = image.at(x, y);
            w.bytes.push_back(char(p.b));
            w.bytes.push_back(char(p.g));
            w.bytes.push_back(char(p.r));
        }
        for (std::uint32_t pad = std::uint32_t(image.width) * 3; pad < rowBytes; ++pad) w.bytes.push_back(0);
    }
    w.save(path);
}

void writeWav(const std::string& path, const std::vector<float>& samples) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size()) * 2;
    ByteWriter w;
    w.text("RIFF");
    // The size of all that follows this field: 4 for "WAVE", 8 + 16 for the format chunk and 8 for
    // the data chunk's header make 36.
    w.u32(36 + dataBytes);
    w.text("WAVE");
    w.text("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(sampleRate);
    // Bytes per second, at two bytes a sample.
    w.u32(sampleRate * 2);
    w.u16(2);
    w.u16(16);
    w.text("data");
    w.u32(dataBytes);
    for (float s : samples) {
        // A sample of 1.0 gives 32767 and is held to 32766. The limits also keep samples beyond
        // -1..1 from wrapping round to the opposite sign.
        long v = std::lround(double(s) * 32767.0);
        if (v > 32766) v = 32766;
        if (v < -32766) v = -32766;
        w.u16(unsigned(v) & 0xFFFF);
    }
    w.save(path);
}

}  // namespace assetgen
