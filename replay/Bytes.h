#pragma once

// The little-endian numbers of the replay files: appended when writing, and
// read back only as far as the bytes go.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline void putU8(std::string& out, std::uint8_t v) {
    out.push_back(static_cast<char>(v));
}

inline void putU16(std::string& out, std::uint16_t v) {
    putU8(out, static_cast<std::uint8_t>(v));
    putU8(out, static_cast<std::uint8_t>(v >> 8));
}

inline void putU32(std::string& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v));
    putU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Each read takes its bytes off the front, or fails and takes nothing when
// too few are left.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest(bytes) {}

    std::size_t left() const { return rest.size(); }

    bool bytes(std::size_t n, std::string_view& out) {
        if (rest.size() < n) return false;
        out = rest.substr(0, n);
        rest.remove_prefix(n);
        return true;
    }

    bool u8(std::uint8_t& v) { return number(v); }
    bool u16(std::uint16_t& v) { return number(v); }
    bool u32(std::uint32_t& v) { return number(v); }

private:
    template <class Number>
    bool number(Number& v) {
        std::string_view raw;
        if (!bytes(sizeof v, raw)) return false;
        v = 0;
        for (std::size_t i = sizeof v; i-- > 0;) v = static_cast<Number>(v << 8 | static_cast<unsigned char>(raw[i]));
        return true;
    }

    std::string_view rest;
};
