/*
 * Turns hand-written source text into words, settings, numbers and pitches for the asset
 * renderers. A file is first cut into numbered lines of words, then a line's words are split into
 * plain ones and key=value pairs. Values stay text until a caller asks for a number or pitch, so a
 * malformed one is only reported then. Every fault leaves as a SourceError.
 */
#include "tools/assetgen/SourceText.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace assetgen {

std::vector<SourceLine> readSourceLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path + ": cannot be read");
    std::vector<SourceLine> lines;
    std::string text;
    // Counts blank and comment lines too, so a reported number matches the file.
    for (int number = 1; std::getline(in, text); ++number) {
        // A comment starts with a '#' that begins a word; the '#' inside a
        // note name such as "F#4" is a sharp.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) {
                text.resize(i);
                break;
            }
        std::istringstream words(text);
        SourceLine line{number, {}};
        for (std::string w; words >> w;) line.words.push_back(w);
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

Settings splitSettings(const std::vector<std::string>& words, std::size_t first) {
    Settings s;
    for (std::size_t i = first; i < words.size(); ++i) {
        // Only the first '=' splits, so a value may hold more of them; a repeated key keeps its
        // last value.
        std::size_t eq = words[i].find('=');
        if (eq == std::string::npos)
            s.plain.push_back(words[i]);
        else
            s.values[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return s;
}

double Settings::number(const std::string& key, double fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : parseNumber(it->second);
}

std::string Settings::text(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

double parseNumber(const std::string& word) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it can't use: "12x" uses 2 of 3 and is refused. An empty
    // word would pass the length test, 0 against 0.
    if (used != word.size() || word.empty()) throw SourceError("not a number: " + word);
    return value;
}

double parsePitch(const std::string& word) {
    static const std::string letters = "CDEFGAB";
    static const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
    std::size_t letter = word.empty() ? std::string::npos : letters.find(word[0]);
    if (letter == std::string::npos) return parseNumber(word);
    std::size_t i = 1;
    int semitone = semitones[letter];
    if (i < word.size() && word[i] == '#') {
        ++semitone;
        ++i;
    } else if (i < word.size() && word[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != word.size() || word[i] < '0' || word[i] > '8') throw SourceError("not a note: " + word);
    int octave = word[i] - '0';
    // Semitones from A4, which is 9 above C4. Eb3 gives (3 - 4) * 12 + 3 - 9 = -18, about 155.6
    // Hz.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

void fail(const std::string& where, int line, const std::string& what) {
    // The place must come first: readTune looks for the path at the start of a message to avoid
    // adding it twice.
    throw SourceError(where + ":" + std::to_string(line) + ": " + what);
}

}  // namespace assetgen
