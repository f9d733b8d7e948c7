// Feeds arbitrary bytes to the replay reader two ways: as a whole file, and
// framed as the body of one, between the magic and format version in front
// and a right checksum behind, so that they reach every part of the reader.
// Whatever they hold, the reader refuses them with a reason or accepts them;
// a replay it accepts writes back to the very same bytes, and its input goes
// pass by pass through the playback's reader.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/Bytes.h"
#include "replay/InputLog.h"
#include "replay/ReplayFile.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

// Walking the passes costs a step each; the counts a file may claim run to
// millions, which the fuzzer need not go through every time.
constexpr std::uint32_t passesWalked = 100000;

void read(const std::string& bytes) {
    const ReplayRead read = parseReplay(bytes);
    if (!read.session) {
        check(!read.error.empty());
        return;
    }
    // Written again, a session of this version is the same bytes; one of the
    // first format is written in the present one.
    if (read.session->format == replayFormat) check(replayBytes(*read.session) == bytes);
    check(parseReplay(replayBytes(*read.session)).session.has_value());
    constexpr std::uint8_t knownFlags = passFlag::endsProgram | passFlag::fullScreenRefused | passFlag::focusLost;
    PassInputReader input(read.session->input);
    HeldInput held{};
    for (std::uint32_t pass = 0; pass < read.session->passCount && pass < passesWalked; ++pass)
        check((input.next(held) & ~knownFlags) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    read(bytes);
    std::string framed(replayMagic);
    putU16(framed, replayFormat);
    framed += bytes;
    putU32(framed, crc32(framed));
    read(framed);
    return 0;
}
