/*
 * Writes a session as the bytes of a replay and reads such bytes back. replayBytes and the put
 * functions lay the fields out, and parseReplay calls the take functions in the same order, so a
 * field added on one side needs its counterpart at the same place on the other. Each take function
 * returns false at the first field that is cut short or out of range, and the session read so far
 * is dropped. takePasses must come before takeRuns and takeInput, which measure against its pass
 * count.
 */
#include "replay/ReplayFile.h"

#include <array>

#include "core/WholeFiles.h"
#include "replay/Bytes.h"
#include "replay/InputLog.h"

namespace {

constexpr std::size_t longestVersion = 64;
// The start flags.
constexpr std::uint8_t startFullScreenRefused = 1;
constexpr std::uint8_t startWindowed = 2;
// A run's start and passes take four bytes each and its score two, as replayBytes writes them.
constexpr std::size_t runBytes = 10;

// Entry i is what eight shifts, lowest bit first, make of the byte i, worked out at compile time
// so that crc32 can take a whole byte at each step.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}();

bool printable(std::string_view text) {
    // Bytes from 0x80 up are refused whether char is signed or not: they are either below ' ' or
    // above '~'.
    for (char c : text)
        if (c < ' ' || c > '~') return false;
    return true;
}

void putText(std::string& out, const SmallFile& file) {
    putU8(out, static_cast<std::uint8_t>(file.status));
    // A file that was not read is written with length 0, whatever `bytes` holds, because takeStart
    // refuses any other length for it.
    const std::string_view bytes = file.status == SmallFile::read ? std::string_view(file.bytes) : "";
    putU32(out, static_cast<std::uint32_t>(bytes.size()));
    out += bytes;
}

bool takeVersion(ByteReader& in, std::string& version) {
    std::uint8_t length = 0;
    std::string_view text;
    if (!in.u8(length) || length > longestVersion || !in.bytes(length, text) || !printable(text)) return false;
    version = text;
    return true;
}

// A record's replay names its row: 1, then the name (n, then n printable
// characters, n at most 5), the score and the run's id; any other replay 0.
void putClaim(std::string& out, const std::optional<RecordClaim>& claim) {
    putU8(out, claim ? 1 : 0);
    if (!claim) return;
    putU8(out, static_cast<std::uint8_t>(claim->name.size()));
    out += claim->name;
    putU16(out, claim->score);
    // The low half goes first: the id 0x100000002 is written as 2, then 1.
    putU32(out, static_cast<std::uint32_t>(claim->runId));
    putU32(out, static_cast<std::uint32_t>(claim->runId >> 32));
}

bool takeClaim(ByteReader& in, Session& session) {
    std::uint8_t present = 0, length = 0;
    std::string_view name;
    std::uint32_t low = 0, high = 0;
    if (!in.u8(present) || present > 1) return false;
    if (present == 0) return true;
    RecordClaim& claim = session.claim.emplace();
    if (!in.u8(length) || length > nameLength || !in.bytes(length, name) || !printable(name) || !in.u16(claim.score) ||
        !in.u32(low) || !in.u32(high))
        return false;
    claim.name = name;
    claim.runId = std::uint64_t{high} << 32 | low;
    return true;
}

bool takeStart(ByteReader& in, Session& session) {
    std::uint8_t flags = 0;
    // A flag bit without a meaning here is refused rather than dropped.
    if (!in.u32(session.seed) || !in.u8(flags) || (flags & ~(startFullScreenRefused | startWindowed)) != 0)
        return false;
    session.start.fullScreenRefused = flags & startFullScreenRefused;
    session.windowed = flags & startWindowed;
    for (SmallFile& file : session.start.texts) {
        std::uint8_t status = 0;
        std::uint32_t length = 0;
        std::string_view bytes;
        // The status is checked before it is cast to the enum, and the length against the limit
        // before that many bytes are taken.
        if (!in.u8(status) || status > SmallFile::unreadable || !in.u32(length) || length > savedFileLimit ||
            (status != SmallFile::read && length != 0) || !in.bytes(length, bytes))
            return false;
        file.status = static_cast<SmallFile::Status>(status);
        file.bytes = bytes;
    }
    return true;
}

bool takePasses(ByteReader& in, Session& session) {
    // The kept run must start at a pass the session has. 0 is let through as well, since a session
    // of no passes has no pass below its count.
    return in.u32(session.passCount) && session.passCount <= replayPassLimit && in.u32(session.keptRunStart) &&
           (session.keptRunStart < session.passCount || session.keptRunStart == 0);
}

// The runs follow each other within the session's passes.
bool takeRuns(ByteReader& in, Session& session) {
    std::uint32_t count = 0;
    // Compared with the bytes left before the resize, so that a wrong count cannot ask for a huge
    // allocation. With 25 bytes left, 25 / 10 allows two runs at most.
    if (!in.u32(count) || count > in.left() / runBytes) return false;
    session.runs.resize(count);
    std::uint64_t free = 0;  // the first pass no earlier run holds
    for (RunSummary& run : session.runs) {
        if (!in.u32(run.startPass) || !in.u32(run.passes) || !in.u16(run.score)) return false;
        // Added in 64 bits: in 32, a start of 4294967295 with 2 passes would wrap to 1 and seem to
        // lie within the session.
        const std::uint64_t end = std::uint64_t{run.startPass} + run.passes;
        // A run of 10 passes from pass 10 ends at 20, so the next may start at 20 or later but not
        // at 19. Gaps between runs are allowed, runs without passes are not.
        if (run.startPass < free || run.passes == 0 || end > session.passCount) return false;
        free = end;
    }
    return true;
}

bool takeInput(ByteReader& in, Session& session) {
    std::uint32_t length = 0;
    std::string_view input;
    if (!in.u32(length) || !in.bytes(length, input) || !validPassInput(input, session.passCount, session.format))
        return false;
    session.input = input;
    return true;
}

ReplayRead refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

// Starting from all ones makes zero bytes at the front count; an empty text gives 0.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes) c = crcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Writes the present format whatever session.format says, so a session read from an older one
// comes out in the new layout. The game version must be at most 64 printable characters, or
// parseReplay will refuse the bytes.
std::string replayBytes(const Session& session) {
    std::string out(replayMagic);
    putU16(out, replayFormat);
    putU8(out, static_cast<std::uint8_t>(session.gameVersion.size()));
    out += session.gameVersion;
    putClaim(out, session.claim);
    putU32(out, session.seed);
    putU8(out, (session.start.fullScreenRefused ? startFullScreenRefused : 0) | (session.windowed ? startWindowed : 0));
    for (const SmallFile& file : session.start.texts) putText(out, file);
    putU32(out, session.passCount);
    putU32(out, session.keptRunStart);
    putU32(out, static_cast<std::uint32_t>(session.runs.size()));
    for (const RunSummary& run : session.runs) {
        putU32(out, run.startPass);
        putU32(out, run.passes);
        putU16(out, run.score);
    }
    putU32(out, static_cast<std::uint32_t>(session.input.size()));
    out += session.input;
    // The sum is taken before putU32 appends it, so it covers everything from the magic to the end
    // of the input, the same range parseReplay checks.
    putU32(out, crc32(out));
    return out;
}

ReplayRead parseReplay(std::string_view bytes) {
    if (bytes.substr(0, replayMagic.size()) != replayMagic) return refused("not a replay");
    ByteReader in(bytes.substr(replayMagic.size()));
    std::uint16_t format = 0;
    if (!in.u16(format)) return refused("not a replay");
    // Comes before the checksum, so that a replay of a later format is reported by its version and
    // not as damaged.
    if (format < oldestReplayFormat || format > replayFormat)
        return refused("a replay of format version " + std::to_string(format) + ", this game reads versions " +
                       std::to_string(oldestReplayFormat) + " to " + std::to_string(replayFormat));

    ByteReader tail(bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 4)));
    std::uint32_t checksum = 0;
    // Needing four bytes after the format keeps the checksum from overlapping it, and keeps the
    // body's length below from wrapping under 0.
    if (in.left() < 4 || !tail.u32(checksum) || checksum != crc32(bytes.substr(0, bytes.size() - 4)))
        return refused("damaged replay: wrong checksum");

    ByteReader body(bytes.substr(replayMagic.size() + 2, bytes.size() - replayMagic.size() - 2 - 4));
    Session session;
    session.format = format;
    if (!takeVersion(body, session.gameVersion)) return refused("damaged replay: its game version");
    // In format 1 the start follows the game version directly, so `claim` stays empty.
    if (format >= 2 && !takeClaim(body, session)) return refused("damaged replay: its records row");
    if (!takeStart(body, session)) return refused("damaged replay: its start");
    if (!takePasses(body, session)) return refused("damaged replay: its number of passes");
    if (!takeRuns(body, session)) return refused("damaged replay: its runs");
    // Bytes left over after the input are refused even when the checksum is right.
    if (!takeInput(body, session) || body.left() != 0) return refused("damaged replay: its input");
    return {std::move(session), ""};
}

ReplayRead readReplay(const std::string& path) {
    const SmallFile file = readSmallFile(path, replayFileLimit);
    if (file.status == SmallFile::missing) return refused("no such file, or not a regular file");
    if (file.status == SmallFile::unreadable) return refused(file.reason);
    return parseReplay(file.bytes);
}

// The pointer is into `runs` and holds only while that vector lives unchanged. In a parsed session
// at most one run can match, as takeRuns lets no two share a pass.
const RunSummary* runStartingAt(const std::vector<RunSummary>& runs, std::uint32_t pass) {
    for (const RunSummary& run : runs)
        if (run.startPass == pass) return &run;
    return nullptr;
}
