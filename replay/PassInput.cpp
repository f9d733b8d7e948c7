/*
 * Turns key states into the bytes of a session's input and back. appendPassInput compares two
 * states and writes only what differs. validPassInput checks a whole input in one go, and
 * PassInputReader then brings its caller's key state forward one pass a call, so the same state
 * must be handed to each call.
 */
#include "replay/PassInput.h"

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

void appendPassInput(std::string& input, std::uint32_t pass, std::uint8_t flags, const KeyState& before,
                     const KeyState& now) {
    if (flags == 0 && before == now) return;
    std::uint16_t count = 0;
    // The count stands before the changes, so the keys are gone through twice. Two changed keys
    // make an entry of 7 + 2 * 3 = 13 bytes.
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

bool validPassInput(std::string_view input, std::uint32_t passCount) {
    ByteReader in(input);
    std::uint32_t nextPass = 0;  // the least the next entry's pass may be
    while (in.left() > 0) {
        Entry entry;
        if (!takeEntry(in, entry)) return false;
        if (entry.pass < nextPass || entry.pass >= passCount || (entry.flags & ~passFlag::all) != 0) return false;
        for (std::size_t i = 0; i < entry.changes.size() / changeBytes; ++i)
            if (changedKey(entry.changes, i) >= SDLK_LAST) return false;
        // After an entry for pass 3 the least is 4. A second entry for 3 is refused, as the reader
        // would never get past it.
        nextPass = entry.pass + 1;
    }
    return true;
}

std::uint8_t PassInputReader::next(KeyState& keys) {
    const std::uint32_t thisPass = pass++;
    ByteReader in(rest);
    Entry entry;
    // An entry for a later pass stays in `rest` until `pass` reaches it: with entries for passes 0
    // and 5, passes 1 to 4 return 0 and leave the keys alone.
    if (!takeEntry(in, entry) || entry.pass != thisPass) return 0;
    rest = rest.substr(rest.size() - in.left());
    for (std::size_t i = 0; i < entry.changes.size() / changeBytes; ++i)
        if (const std::uint16_t key = changedKey(entry.changes, i); key < keys.size())
            keys[key] = static_cast<Uint8>(entry.changes[i * changeBytes + 2]);
    return entry.flags;
}
