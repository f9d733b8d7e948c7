#pragma once

// Every character the game can draw: those of its fixed texts, and every
// printable ASCII character, which a name in the records file or typed into
// the name entry may hold (any other byte reads as "?").

#include <set>
#include <string>

#include "core/GameTexts.h"
#include "web/GlyphSheet.h"

inline std::set<char32_t> drawableCharacters() {
    std::set<char32_t> characters;
    for (char32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
    for (const char* text : text::allGameTexts)
        for (char32_t c : decodeUtf8(text)) characters.insert(c);
    return characters;
}
