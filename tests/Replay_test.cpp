// Replays: a session recorded at the main loop's seam plays exactly as it
// would unrecorded, and written, read back and replayed it goes the same way
// again, with the saved files and the display's answers it had; damaged and
// foreign files are refused; the records rows' replays move with the rows.

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/Playback.h"
#include "replay/KeptReplays.h"
#include "replay/SessionRecorder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"
#include "tests/support/LiveObjects.h"
#include "tests/support/RefusedVideoModes.h"
#include "tests/support/VirtualScreen.h"

namespace fs = std::filesystem;

namespace {

// What a session came to: the screen every 20 passes and after the last,
// and the state that the runs and the menus leave.
struct Trace {
    std::vector<std::uint64_t> screens;
    std::string end;

    void afterPass(const GameState& s, int pass) {
        if (pass % 20 == 0) screens.push_back(screenHash(s.screen));
    }

    void finish(const GameState& s) {
        screens.push_back(screenHash(s.screen));
        end = "score " + std::to_string(s.run.score) + ", player " + std::to_string(s.run.playerX) + "," +
              std::to_string(s.run.playerY) + ", item " + std::to_string(s.run.itemX) + "," +
              std::to_string(s.run.itemY) + ", menu " + std::to_string(s.menus.menuCursor) + ", volumes " +
              std::to_string(s.settings.musicVolume) + "/" + std::to_string(s.settings.soundVolume) + ", full screen " +
              std::to_string(s.settings.fullscreen) + ", best " + s.records.rows[0].name + " " +
              std::to_string(s.records.rows[0].score) + ", running " + std::to_string(s.appRunning) +
              ", next random number " + std::to_string(std::rand());
    }

    bool operator==(const Trace&) const = default;
};

// The files the recorded session starts from; a replay is played in a folder
// without them.
void putStartFiles(const std::string& dir) {
    std::ofstream(dir + "/data/records.txt") << "ZED 90 YAN 80 XI 70 WU 60 VAL 50";
    std::ofstream(dir + "/data/settings.txt") << "40 30 1";
}

// A short session from the main menu: a run with walking, jumps and a pause
// left for the menu, the settings' volume and a full screen the display
// refuses, and the window closed. `step` plays one pass.
void playScript(Keys& keys, const std::function<void()>& step) {
    const auto tapKey = [&](SDLKey key) {
        keys.down(key), step();
        keys.up(key), step();
    };
    tapKey(SDLK_DOWN);
    tapKey(SDLK_UP);
    tapKey(SDLK_RETURN);
    for (int frame = 0; frame < 240; ++frame) {
        keys.clear().down(frame % 120 < 60 ? SDLK_d : SDLK_a);
        if (frame % 45 < 12) keys.down(SDLK_w);
        step();
    }
    keys.clear();
    tapKey(SDLK_ESCAPE);
    tapKey(SDLK_DOWN);
    tapKey(SDLK_RETURN);
    for (SDLKey key : {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN}) tapKey(key);
    {
        const RefusingModes display(RefusedModes::fullscreen);
        tapKey(SDLK_RETURN);  // switched on twice, refused twice: the setting stays off
        tapKey(SDLK_RETURN);
    }
    keys.closeWindow();
    step();
}

class Replay : public ::testing::Test {
protected:
    ~Replay() override {
        if (game) stopHeadless();
    }

    // Plays the script in a folder holding the start files from the seed,
    // the display refusing the full screen at start-up; recorded when a
    // recorder is given.
    Trace play(unsigned seed, bool recorded) {
        const std::string dir = makeScratchDataDir();
        putStartFiles(dir);
        {
            const RefusingModes display(RefusedModes::fullscreen);
            game = startHeadless(seed, dir);
        }
        GameState& s = *game;
        keys = Keys{};
        if (recorded) recorder.emplace(s.startTexts, s.display.refusals, StartOptions{.seed = seed});
        Trace trace;
        int passes = 0;
        playScript(keys, [&] {
            if (recorder)
                recordedPass(s, *recorder, keys.input());
            else
                pass(s, keys);
            trace.afterPass(s, passes++);
        });
        trace.finish(s);
        finished = recorder ? recorder->finish(seenAfterPass(s)) : std::nullopt;
        recorder.reset();
        end();
        fs::remove_all(dir);
        return trace;
    }

    // Replays `session` headless in a folder without saved files.
    Trace replay(const Session& session) {
        Playback playback(session);
        game = startHeadlessWith(playback.startOptions(GamePaths{}, 32));
        Trace trace;
        while (playback.step(*game)) trace.afterPass(*game, static_cast<int>(playback.passesPlayed() - 1));
        trace.finish(*game);
        playback.endRuns(*game);
        verdict = judge(session, playback, !game->appRunning);
        end();
        return trace;
    }

    void end() {
        game.reset();
        stopHeadless();
    }

    std::unique_ptr<GameState> game;
    Keys keys;
    std::optional<SessionRecorder> recorder;
    std::optional<Session> finished;
    Verdict verdict;
};

TEST_F(Replay, RecordingChangesNothingAndTheSessionReplaysExactlyFromItsFile) {
    const Trace plain = play(77, false);
    const Trace recorded = play(77, true);
    ASSERT_TRUE(finished);
    EXPECT_EQ(recorded, plain) << recorded.end << "\n" << plain.end;
    EXPECT_NE(plain.end.find("full screen 0, best ZED 90"), std::string::npos) << plain.end;

    EXPECT_LT(finished->input.size(), 640u) << "an entry only where the keys change, of " << finished->passCount;

    const std::string bytes = replayBytes(*finished);
    const ReplayRead read = parseReplay(bytes);
    ASSERT_TRUE(read.session) << read.error;
    EXPECT_EQ(replayBytes(*read.session), bytes);
    EXPECT_EQ(read.session->seed, 77u);
    EXPECT_TRUE(read.session->start.fullScreenRefused);
    EXPECT_EQ(read.session->start.texts[settingsFile].bytes, "40 30 1");
    ASSERT_EQ(read.session->runs.size(), 1u);
    EXPECT_EQ(read.session->runs[0].startPass, 4u);
    EXPECT_EQ(read.session->keptRunStart, 4u);

    const Trace replayed = replay(*read.session);
    EXPECT_EQ(replayed, plain) << replayed.end << "\n" << plain.end;
    EXPECT_TRUE(verdict.asRecorded) << verdict.report;
    EXPECT_EQ(verdict.report, "run 1: score " + std::to_string(read.session->runs[0].score) + ", " +
                                  std::to_string(read.session->runs[0].passes) + " passes\n");
}

// --windowed belongs to a session's start: its replay starts in the window
// too, with the full screen of the settings file switched off as it was.
TEST_F(Replay, AWindowedSessionReplaysWindowed) {
    const std::string dir = makeScratchDataDir();
    putStartFiles(dir);
    StartOptions options;
    options.seed = 4;
    options.depth = 32;
    options.windowed = true;
    game = startHeadlessWith(options, dir);
    recorder.emplace(game->startTexts, game->display.refusals, options);
    recordedPass(*game, *recorder, keys.closeWindow().input());
    const ReplayRead read = parseReplay(replayBytes(*recorder->finish(seenAfterPass(*game))));
    recorder.reset();
    end();
    fs::remove_all(dir);
    ASSERT_TRUE(read.session) << read.error;
    EXPECT_TRUE(read.session->windowed);

    Playback playback(*read.session);
    game = startHeadlessWith(playback.startOptions(GamePaths{}, 32));
    EXPECT_EQ(game->settings.fullscreen, 0);
    EXPECT_FALSE(game->videoFlags & SDL_FULLSCREEN);
    end();
}

// A copy of `bytes` with its checksum made right again.
std::string withChecksum(std::string bytes) {
    bytes.resize(bytes.size() - 4);
    const std::uint32_t crc = crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(crc >> (8 * i)));
    return bytes;
}

// `bytes` with the number at `at` replaced, and the checksum made right.
std::string withNumber(std::string bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>(value >> (8 * i));
    return withChecksum(bytes);
}

std::string withByte(std::string bytes, std::size_t at, char value) {
    bytes.at(at) = value;
    return bytes;
}

// A small session, as a recording leaves one: the version "1.0.0", no
// records row and one saved file of six bytes put the records file's length
// at byte 23 and the number of runs at byte 51.
Session smallSession() {
    Session session;
    session.gameVersion = "1.0.0";
    session.seed = 9;
    session.start.texts[recordsFile] = {SmallFile::read, "ZED 90", ""};
    session.passCount = 10;
    session.runs = {{2, 5, 3}};
    HeldInput up{}, down{};
    down[SDLK_RETURN] = 1;
    appendPassInput(session.input, 2, 0, up, down);
    appendPassInput(session.input, 9, passFlag::endsProgram, down, down);
    return session;
}

struct RefusedCase {
    const char* what;
    std::function<std::string(std::string bytes)> damage;
    std::string error;
};

TEST(ReplayFile, DamagedAndForeignFilesAreRefusedWithTheReason) {
    const std::string good = replayBytes(smallSession());
    ASSERT_TRUE(parseReplay(good).session) << parseReplay(good).error;
    const auto withSession = [](const std::function<void(Session&)>& change) {
        return [change](const std::string&) {
            Session session = smallSession();
            change(session);
            return replayBytes(session);
        };
    };
    const RefusedCase cases[] = {
        {"empty", [](std::string) { return std::string(); }, "not a replay"},
        {"a text file", [](std::string) { return std::string("ZED 90 YAN 80"); }, "not a replay"},
        {"the magic alone", [](std::string b) { return b.substr(0, 8); }, "not a replay"},
        {"a later format version", [](std::string b) { return withByte(b, 8, 3); },
         "a replay of format version 3, this game reads versions 1 to 2"},
        {"a records row with a name longer than any", withSession([](Session& s) {
             s.claim = RecordClaim{"TOOLONG", 5, 1};
         }),
         "damaged replay: its records row"},
        {"a byte changed", [](std::string b) { return withByte(b, 30, 'X'); }, "damaged replay: wrong checksum"},
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 9); }, "damaged replay: wrong checksum"},
        {"a game version that is no text", [](std::string b) { return withChecksum(withByte(b, 11, '\n')); },
         "damaged replay: its game version"},
        {"a saved file longer than any", [](std::string b) { return withNumber(b, 23, savedFileLimit + 1); },
         "damaged replay: its start"},
        {"a saved file's length past the end", [](std::string b) { return withNumber(b, 23, 60000); },
         "damaged replay: its start"},
        {"kept run after the last pass", withSession([](Session& s) { s.keptRunStart = 10; }),
         "damaged replay: its number of passes"},
        {"a run past the last pass", withSession([](Session& s) { s.runs[0].passes = 9; }), "damaged replay: its runs"},
        {"runs overlapping", withSession([](Session& s) {
             s.runs.push_back({5, 1, 0});
         }),
         "damaged replay: its runs"},
        {"more runs than the file holds", [](std::string b) { return withNumber(b, 51, 1u << 30); },
         "damaged replay: its runs"},
        {"input for a pass after the last", withSession([](Session& s) { s.passCount = 9; }),
         "damaged replay: its input"},
        {"input for a pass again", withSession([](Session& s) { s.input += s.input; }), "damaged replay: its input"},
        {"an input neither the keyboard nor the pad has",
         withSession([](Session& s) { s.input[7] = static_cast<char>(inputCount & 0xFF), s.input[8] = 1; }),
         "damaged replay: its input"},
        {"an unknown pass flag", withSession([](Session& s) { s.input[14] = 8; }), "damaged replay: its input"},
    };
    for (const RefusedCase& c : cases) {
        const ReplayRead read = parseReplay(c.damage(good));
        EXPECT_FALSE(read.session) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }
}

// The built game itself: a session played and ended leaves last.rep, which
// --verify replays headless without touching the player's files; a kept
// session prints its runs; a changed score, a damaged file and a foreign one
// are told apart by the exit status. --replay touches no file either.
struct VerifyCase {
    const char* what;
    std::string file;
    int status;
    std::string out, err;
};

TEST(ReplayBinary, GameLeavesLastRepAndVerifyJudgesReplays) {
    const fs::path dir = makeScratchDataDir();
    const std::string records = "ZED 90 YAN 80 XI 70 WU 60 VAL 50";
    std::ofstream(dir / "data/records.txt") << records;
    {
        ChildProcess game(dir, gameCommand(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(startedUp(game, 30)) << game.errors();
        game.send(SIGTERM);
        ASSERT_EQ(game.wait(30), 0) << game.errors();
    }
    const fs::path last = dir / "data/replays/last.rep";
    const ReplayRead played = parseReplay(fileText(last));
    ASSERT_TRUE(played.session) << played.error;
    EXPECT_EQ(played.session->start.texts[recordsFile].bytes, records);
    std::ofstream(dir / "data/records.txt") << "changed since";
    fs::copy_file(last, dir / "last.rep");
    const auto savedFiles = [&] {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(dir / "data"))
            if (entry.is_regular_file() && !entry.is_symlink())
                all += entry.path().string() + ": " + fileText(entry.path()) + "\n";
        return all;
    };
    const std::string before = savedFiles();

    const std::string kept = fileText(ZOMPLET_ROOT "/tests/replays/record-run.rep");
    Session otherScore = parseReplay(kept).session.value();
    const RunSummary run = otherScore.runs.at(0);
    otherScore.runs[0].score ^= 1;
    const std::string runLine = "run 1: score " + std::to_string(run.score) + ", " + std::to_string(run.passes) +
                                " passes";
    const auto put = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return std::string(name);
    };
    std::string damaged = kept, foreign = kept;
    damaged[40] ^= 0x20;
    foreign[8] = 3;
    // A record's replay in a saved files' folder, naming its row inside.
    fs::create_directories(dir / "saves/replays");
    std::ofstream(dir / "saves/records.txt") << "YAN 80 ZED " << run.score << " XI 20 WU 10 VAL 5";
    Session named = parseReplay(kept).session.value();
    named.claim = RecordClaim{"ZED", run.score, 7};
    const std::string claimed = replayBytes(named);
    named.claim->name = "ZORRO";
    const std::string unclaimed = replayBytes(named);

    const VerifyCase cases[] = {
        {"the session just played", "last.rep", 0, "", ""},
        {"a kept session with a run", put("kept.rep", kept), 0, runLine + "\n", ""},
        {"its recorded score changed", put("other.rep", replayBytes(otherScore)), 1,
         runLine + " (recorded: score " + std::to_string(run.score ^ 1) + ", " + std::to_string(run.passes) +
             " passes)\n",
         ""},
        {"damaged", put("damaged.rep", damaged), 2, "", "zomplet: damaged.rep: damaged replay: wrong checksum\n"},
        {"another format", put("foreign.rep", foreign), 2, "",
         "zomplet: foreign.rep: a replay of format version 3, this game reads versions 1 to 2\n"},
        {"not a replay", "data/records.txt", 2, "", "zomplet: data/records.txt: not a replay\n"},
        {"no file", "none.rep", 2, "", "zomplet: none.rep: no such file, or not a regular file\n"},
        {"a report that cannot be written", "kept.rep >/dev/full", 1, "",
         "zomplet: cannot write the report: No space left on device\n"},
        {"a record's replay, its row in the table beside it", put("saves/replays/record-2.rep", claimed), 0,
         runLine + "\nrecords row 2: ZED " + std::to_string(run.score) + "\n", ""},
        {"a record's replay that no row claims", put("saves/replays/record-9f.rep", unclaimed), 0,
         runLine + "\nrecords row: none of saves/replays/../records.txt claims this replay\n", ""},
    };
    // A replayed session ends with its pace on standard error, out of the way of the verdict.
    const std::regex pace("verified [0-9]+ passes in [0-9]+[.][0-9]{2} s: [0-9]+ passes per second\n");
    for (const VerifyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Headless without being told: the program sets the dummy drivers itself.
        const CommandResult result = runCommand("cd '" + dir.string() +
                                                "' && env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u DISPLAY " +
                                                ZOMPLET_BINARY " --verify " + c.file);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        if (!c.err.empty())
            EXPECT_EQ(result.err, c.err);
        else
            EXPECT_TRUE(std::regex_match(result.err, pace)) << result.err;
    }
    // Watching, in a window (the dummy driver's here), leaves them alone too.
    const CommandResult watched = runCommand("cd '" + dir.string() +
                                             "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " ZOMPLET_BINARY
                                             " --replay " ZOMPLET_ROOT "/tests/replays/every-menu.rep");
    EXPECT_EQ(watched.status, 0);
    EXPECT_EQ(watched.out + watched.err, "");
    EXPECT_EQ(savedFiles(), before) << "a replay leaves the saved files and the replays alone";
    fs::remove_all(dir);
}

// A replay can hold 2^26 passes, some 12 hours of verifying; Ctrl+C or a
// terminate signal ends it with one line and a failing status.
TEST(ReplayBinary, AVerificationStopsOnInterruptOrTerminate) {
    Session endless;
    endless.gameVersion = "1.0.0";
    endless.passCount = replayPassLimit;
    const fs::path dir = makeScratchDataDir();
    std::ofstream(dir / "long.rep", std::ios::binary) << replayBytes(endless);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        ChildProcess game(dir, {ZOMPLET_BINARY, "--verify", "long.rep"}, {});
        ASSERT_TRUE(waitFor([&] { return game.catches(signal); }, 30)) << game.errors();
        game.send(signal);
        EXPECT_EQ(game.wait(60), 128 + signal);
        const std::string errors = game.errors();
        EXPECT_EQ(errors.rfind("zomplet: long.rep: stopped by ", 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
    fs::remove_all(dir);
}

// The table of the replay file in docs/replays.md, byte by byte as it stands
// there, not through the writer: what it describes is what the game reads.
TEST(ReplayFile, TheDocumentedLayoutIsWhatTheGameReads) {
    std::string b = "ZOMPLAY\n";
    const auto u8 = [&](unsigned v) { b.push_back(static_cast<char>(v)); };
    const auto u16 = [&](unsigned v) { u8(v & 0xFF), u8(v >> 8 & 0xFF); };
    const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    u16(2);                                                          // format version
    u8(5), b += "1.0.0";                                             // the game's version
    u8(1), u8(3), b += "ZED", u16(53);                               // a records row: its name and score
    u32(0x89ABCDEF), u32(0x01234567);                                // and the run's id
    u32(12345);                                                      // seed
    u8(2);                                                           // start flags: --windowed
    u8(0), u32(6), b += "ZED 53";                                    // records.txt, read
    u8(1), u32(0);                                                   // settings.txt, missing
    u8(2), u32(0);                                                   // controls.txt, unreadable
    u32(10), u32(2);                                                 // passes, the kept run's start
    u32(1), u32(2), u32(5), u16(53);                                 // one run
    u32(7 + 3 + 7), u32(2), u8(0), u16(1), u16(SDLK_RETURN), u8(1);  // input: Return down in pass 2,
    u32(9), u8(1), u16(0);                                           // the window closed after pass 9
    u32(crc32(b));
    const ReplayRead read = parseReplay(b);
    ASSERT_TRUE(read.session) << read.error;
    const Session& s = *read.session;
    EXPECT_EQ(s.claim, (RecordClaim{"ZED", 53, 0x0123456789ABCDEFull}));
    EXPECT_EQ(s.seed, 12345u);
    EXPECT_TRUE(s.windowed);
    EXPECT_EQ(s.start.texts[recordsFile].status, SmallFile::read);
    EXPECT_EQ(s.start.texts[recordsFile].bytes, "ZED 53");
    EXPECT_EQ(s.start.texts[settingsFile].status, SmallFile::missing);
    EXPECT_EQ(s.start.texts[controlsFile].status, SmallFile::unreadable);
    EXPECT_EQ(s.runs, (std::vector<RunSummary>{{2, 5, 53}}));
    PassInputReader input(s.input);
    HeldInput keys{};
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(input.next(keys), 0);
    EXPECT_EQ(keys[SDLK_RETURN], 1);
    for (int pass = 3; pass < 9; ++pass) EXPECT_EQ(input.next(keys), 0);
    EXPECT_EQ(input.next(keys), passFlag::endsProgram);
}

// --replay in a real window: the kept run shows, its ground under the sky,
// and Escape on the real keyboard ends the playback long before the run
// (some 80 seconds at the game's pace) would.
TEST(ReplayWindow, ShowsTheKeptRunAndEscapeEndsIt) {
    const std::string dir = makeScratchDataDir();
    {
        const VirtualScreen x(dir, 800, 600);
        ASSERT_TRUE(x.ok()) << x.errors();
        ChildProcess game(dir, {ZOMPLET_BINARY, "--replay", ZOMPLET_ROOT "/tests/replays/record-run.rep"},
                          {"DISPLAY=" + x.display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        const std::string window = x.findGameWindow(15);
        ASSERT_FALSE(window.empty()) << game.errors() << x.errors();
        const auto showsRun = [](const Screenshot& shot) {
            return shot.valid && shot.at(5, 5) == daySky && picturePixelsMissing(shot, "land.bmp", 0, 584, 16) == 0;
        };
        EXPECT_TRUE(showsRun(x.screenWhen(showsRun)));
        x.pressLast(window, "Escape");  // the playback ends at once
        EXPECT_EQ(game.wait(30), 0) << game.errors();
    }
    fs::remove_all(dir);
}

// A session of millions of passes in the main menu before its run: --replay
// shows how far it has gone through them, in the game's own font over the
// menus' sky, and then the run itself, until the recording ends.
TEST(ReplayWindow, ShowsItsProgressThroughALongSessionAndThenTheRun) {
    constexpr std::uint32_t runStart = 20'000'000, runPasses = 250;
    // This game's version, from a session it recorded.
    Session session;
    session.gameVersion = parseReplay(fileText(ZOMPLET_ROOT "/tests/replays/record-run.rep")).session->gameVersion;
    session.seed = 3;
    session.passCount = runStart + runPasses;
    session.keptRunStart = runStart;
    session.runs = {{runStart, runPasses, 0}};
    HeldInput up{}, enter{};
    enter[SDLK_RETURN] = 1;
    appendPassInput(session.input, runStart, 0, up, enter);  // "НОВАЯ ИГРА"
    const std::string dir = makeScratchDataDir();
    std::ofstream(dir + "/long.rep", std::ios::binary) << replayBytes(session);
    {
        const VirtualScreen x(dir, 800, 600);
        ASSERT_TRUE(x.ok()) << x.errors();
        ChildProcess game(dir, {ZOMPLET_BINARY, "--replay", "long.rep"},
                          {"DISPLAY=" + x.display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        ASSERT_FALSE(x.findGameWindow(15).empty()) << game.errors() << x.errors();
        // The bar's white frame across the middle, the caption's white above it.
        const auto showsProgress = [](const Screenshot& shot) {
            if (!shot.valid || shot.at(5, 5) != daySky || shot.at(200, 312) != 0xFFFFFF) return false;
            for (int px = 256; px < 544; ++px)
                if (shot.at(px, 268) == 0xFFFFFF) return true;
            return false;
        };
        EXPECT_TRUE(showsProgress(x.screenWhen(showsProgress, 30)));
        const auto showsRun = [](const Screenshot& shot) {
            return shot.valid && shot.at(5, 5) == daySky && picturePixelsMissing(shot, "land.bmp", 0, 584, 16) == 0;
        };
        EXPECT_TRUE(showsRun(x.screenWhen(showsRun, 120)));
        EXPECT_EQ(game.wait(60), 0) << game.errors();
    }
    fs::remove_all(dir);
}

}  // namespace
