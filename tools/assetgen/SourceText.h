#pragma once

// Reading the hand-written asset sources: lines without comments, words,
// key=value settings and note names.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// A fault in a source file, with the file and line it was found on.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SourceLine {
    int number = 0;
    std::vector<std::string> words;
};

// The file's lines with comments (from a word starting with '#') stripped, blank lines dropped.
std::vector<SourceLine> readSourceLines(const std::string& path);

// Splits "key=value" words off a line; the plain words stay in order.
struct Settings {
    std::vector<std::string> plain;
    std::map<std::string, std::string> values;

    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    bool has(const std::string& key) const { return values.count(key) != 0; }
};
Settings splitSettings(const std::vector<std::string>& words, std::size_t first);

double parseNumber(const std::string& word);

// "A4", "C#5", "Eb3" or a plain frequency in Hz.
double parsePitch(const std::string& word);

[[noreturn]] void fail(const std::string& where, int line, const std::string& what);

}  // namespace assetgen
