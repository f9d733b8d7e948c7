/*
 * Writes, checks and reads back the input of passes as entries that hold only what changed.
 * appendPassInput adds an entry, validPassInput walks a whole log, and PassInputReader applies it
 * pass by pass to the caller's HeldInput. Checking and reading share takeEntry, so both split the
 * bytes alike.
 */
#include "replay/InputLog.h"

#include "replay/Bytes.h"

namespace {

struct Entry {
    std::uint32_t pass = 0;
    std::uint8_t flags = 0;
    std::string_view changes;  // three bytes a key
};

constexpr std::size_t changeBytes = 3;

bool takeEntry(ByteReader& in, Entry& entry) {
    std::uint16_t count = 0;
    // The chain reads in the order of the bytes and stops at the first field that runs short; a
    // count of 2 takes 6 bytes of changes.
    return in.u32(entry.pass) && in.u8(entry.flags) && in.u16(count) &&
           in.bytes(std::size_t{count} * changeBytes, entry.changes);
}

std::uint16_t changedKey(std::string_view changes, std::size_t i) {
    ByteReader in(changes.substr(i * changeBytes));
    std::uint16_t key = 0;
    in.u16(key);
    return key;
}

}  // namespace

void appendPassInput(std::string& input, std::uint32_t pass, std::uint8_t flags, const HeldInput& before,
                     const HeldInput& now) {
    if (flags == 0 && before == now) return;
    // Counted ahead, since the count stands before the changes.
    std::uint16_t count = 0;
    for (std::size_t key = 0; key < now.size(); ++key) count += before[key] != now[key];
    putU32(input, pass);
    putU8(input, flags);
    putU16(input, count);
    for (std::size_t key = 0; key < now.size(); ++key) {
        if (before[key] == now[key]) continue;
        putU16(input, static_cast<std::uint16_t>(key));
        putU8(input, now[key]);
    }
}

bool validPassInput(std::string_view input, std::uint32_t passCount, std::uint16_t format) {
    const bool first = format == 1;
    const std::uint8_t knownFlags = passFlag::endsProgram | passFlag::fullScreenRefused |
                                    (first ? 0 : passFlag::focusLost);
    const std::size_t inputs = first ? std::size_t{SDLK_LAST} : inputCount;
    ByteReader in(input);
    std::uint32_t nextPass = 0;  // the least the next entry's pass may be
    while (in.left() > 0) {
        Entry entry;
        if (!takeEntry(in, entry)) return false;
        if (entry.pass < nextPass || entry.pass >= passCount || (entry.flags & ~knownFlags) != 0) return false;
        for (std::size_t i = 0; i < entry.changes.size() / changeBytes; ++i)
            if (changedKey(entry.changes, i) >= inputs) return false;
        // Cannot wrap, as entry.pass is below passCount; after pass 4 the next entry must be for 5
        // or later.
        nextPass = entry.pass + 1;
    }
    return true;
}

std::uint8_t PassInputReader::next(HeldInput& held) {
    const std::uint32_t thisPass = pass++;
    ByteReader in(rest);
    Entry entry;
    // An entry for a later pass stays in rest: with the first one for pass 3, passes 0 to 2 return
    // 0 and leave held as it was.
    if (!takeEntry(in, entry) || entry.pass != thisPass) return 0;
    rest = rest.substr(rest.size() - in.left());
    for (std::size_t i = 0; i < entry.changes.size() / changeBytes; ++i)
        if (const std::uint16_t key = changedKey(entry.changes, i); key < held.size())
            held[key] = static_cast<std::uint8_t>(entry.changes[i * changeBytes + 2]);
    return entry.flags;
}
