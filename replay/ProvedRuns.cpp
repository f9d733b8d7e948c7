/*
 * Keeps the scores of replayed runs in two maps keyed by the replays' bytes: `known`, read from
 * the file at construction, and `asked`, filled by keptRunScore and remember. keptRunScore looks
 * in `asked`, then in `known`, and plays the session only when both miss. save writes `asked`
 * alone, so it must come after every replay worth keeping was asked about or remembered.
 */
#include "replay/ProvedRuns.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "core/WholeFiles.h"

namespace {

// Room for far more lines than a folder has replays.
constexpr std::size_t proofsFileLimit = 64 * 1024;

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) hash = (hash ^ static_cast<std::uint8_t>(byte)) * 0x100000001b3u;
    return hash;
}

std::map<std::string, int> readKnown(const std::string& path) {
    std::map<std::string, int> known;
    const SmallFile file = readSmallFile(path, proofsFileLimit);
    if (file.status != SmallFile::read) return known;
    // Split by hand: the page's code carries no C++ streams.
    for (std::size_t at = 0; at < file.bytes.size();) {
        const std::size_t end = std::min(file.bytes.find('\n', at), file.bytes.size());
        const std::string line = file.bytes.substr(at, end - at);
        at = end + 1;
        char key[64];
        int score = 0;
        char after = 0;
        // A third conversion means that something follows the score, so "KEY 12x" is skipped. The
        // upper bound is the most a 16-bit score can hold.
        if (std::sscanf(line.c_str(), "%63s %d%c", key, &score, &after) == 2 && score >= -1 && score <= 0xFFFF &&
            std::string_view(key).size() == 8 + 16 + 8)
            known[key] = score;
    }
    return known;
}

std::string textOf(const std::map<std::string, int>& scores) {
    std::string text;
    for (const auto& [key, score] : scores) text += key + " " + std::to_string(score) + "\n";
    return text;
}

}  // namespace

std::string replayKey(std::string_view bytes) {
    char key[8 + 16 + 8 + 1];
    // The mask keeps the length to eight digits, so that the key has the 32 characters readKnown
    // asks for. A replay of 300 bytes has a key starting with 0000012c.
    std::snprintf(key, sizeof key, "%08zx%016" PRIx64 "%08" PRIx32, bytes.size() & 0xFFFFFFFFu, fnv1a64(bytes),
                  crc32(bytes));
    return key;
}

// `known` is read through `path`, which must therefore stay declared before it.
ProvedRuns::ProvedRuns(const std::string& replaysFolder, KeptRunPlayer player)
    : path(replaysFolder + "/" + fileName), play(std::move(player)), known(readKnown(path)) {
}

std::optional<int> ProvedRuns::keptRunScore(std::string_view bytes, const Session& session) {
    const std::string key = replayKey(bytes);
    if (const auto at = asked.find(key); at != asked.end()) return at->second;
    if (const auto at = known.find(key); at != known.end()) return asked[key] = at->second;
    if (!play) return std::nullopt;
    const std::optional<int> score = play(session);
    // A run that could not be played is not noted, so it is tried again when next asked about; -1
    // is a result and is kept.
    if (score) asked[key] = *score;
    return score;
}

void ProvedRuns::remember(std::string_view bytes, std::uint16_t score) {
    asked[replayKey(bytes)] = score;
}

std::optional<std::string> ProvedRuns::save() {
    if (asked == known) return std::nullopt;
    return replaceFile(path, textOf(asked));
}
