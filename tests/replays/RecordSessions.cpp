// Records the sessions kept in tests/replays anew from their scripts, as
// `make replays` does: each one played headless from its seed and saved
// files by a scripted player, recorded at the main loop's seam as the game
// records every session, then written as a replay beside expected.txt, which
// lists what replaying it must come to: the runs with their scores and the
// hash of the screen after a few passes. RecordedSessions_test replays them.
//
// A change to the game that changes what a session shows on purpose is
// recorded anew with it: the scripts play on the game's state, so they still
// reach what each session is for, and this program stops when one does not.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "replay/SessionRecorder.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

// A session being recorded, with the screens to keep a hash of.
class Script {
public:
    Script(unsigned seed, const std::vector<std::pair<std::string, std::string>>& savedFiles) {
        dir = makeScratchDataDir();
        for (const auto& [name, text] : savedFiles) std::ofstream(dir + "/data/" + name) << text;
        StartOptions options;
        options.seed = seed;
        options.depth = 32;
        game = startHeadlessWith(options, dir);
        recorder.emplace(game->startTexts, game->display.refusals, options);
    }

    GameState& s() { return *game; }

    // One pass, as long as the game has not ended: the loop would have.
    void step() {
        if (game->appRunning) playPass();
    }

    void tapKey(SDLKey key) {
        keys.down(key), step();
        keys.up(key), step();
    }

    // Steps until `done` holds; `limit` passes at most.
    void stepUntil(const std::function<bool()>& done, int limit, const char* what) {
        for (int i = 0; !done(); ++i) {
            if (i == limit) fail(what);
            step();
        }
    }

    void check(bool holds, const char* what) {
        if (!holds) fail(what);
    }

    // The screen after the last pass, with what it shows.
    void keepScreen(const std::string& what) {
        screens.push_back(std::to_string(passes - 1) + " " + hashText(screenHash(game->screen)) + " " + what);
    }

    // The main menu's item `item`, from the item the cursor is on.
    void chooseMenuItem(int item) {
        while (game->menus.menuCursor < item) tapKey(SDLK_DOWN);
        while (game->menus.menuCursor > item) tapKey(SDLK_UP);
        tapKey(SDLK_RETURN);
    }

    // Ends the session by closing the window, or checks that "ВЫХОД" did.
    void closeWindow() {
        if (game->appRunning) {
            keys.closeWindow();
            playPass();
        }
    }

    // Writes the replay and its lines of expected.txt.
    void keep(const std::string& folder, const std::string& name, std::string& expected) {
        const std::optional<Session> session = recorder->finish(seenAfterPass(*game));
        check(session.has_value(), "the session is kept");
        std::ofstream file(folder + "/" + name, std::ios::binary);
        file << replayBytes(*session);
        check(file.good(), "the replay written");
        for (std::size_t i = 0; i < session->runs.size(); ++i)
            expected += name + " run " + std::to_string(i + 1) + " " + std::to_string(session->runs[i].score) + " " +
                        std::to_string(session->runs[i].passes) + "\n";
        for (const std::string& screen : screens) expected += name + " screen " + screen + "\n";
        std::printf("%s: %u passes, %zu runs, %zu bytes\n", name.c_str(), session->passCount, session->runs.size(),
                    replayBytes(*session).size());
        recorder.reset();
        game.reset();
        stopHeadless();
        fs::remove_all(dir);
    }

    Keys keys;

private:
    void playPass() {
        recordedPass(*game, *recorder, keys.input());
        ++passes;
    }

    [[noreturn]] void fail(const char* what) {
        throw std::runtime_error(std::string(what) + ", after pass " + std::to_string(passes));
    }

    static std::string hashText(std::uint64_t hash) {
        std::ostringstream text;
        text << std::hex << hash;
        return text.str();
    }

    std::string dir;
    std::unique_ptr<GameState> game;
    std::optional<SessionRecorder> recorder;
    int passes = 0;
    std::vector<std::string> screens;
};

// The movement keys of a player after the bonus item: under it, then up to it.
void chaseItem(Script& script) {
    GameState& s = script.s();
    Keys& keys = script.keys;
    keys.clear();
    const int width = s.run.playerSrc.w;
    const int dx = (s.run.itemX + 8) - (s.run.playerX + width / 2);
    if (dx < -4) keys.down(SDLK_a);
    if (dx > 4) keys.down(SDLK_d);
    if (std::abs(dx) < width / 2 + 10 && s.run.itemY + 16 <= s.run.playerY + s.run.playerSrc.h) keys.down(SDLK_w);
}

// A run from "НОВАЯ ИГРА" to the name entry of a new record, growing to the
// largest size on the way; the name typed is a code that turns night on, and
// the records screen then shows it.
void recordRun(const std::string& folder, std::string& expected) {
    Script script(21, {{"records.txt", "ZED 45 YAN 40 XI 35 WU 30 VAL 25"}, {"settings.txt", "50 40 0"}});
    GameState& s = script.s();
    script.tapKey(SDLK_DOWN);
    script.chooseMenuItem(0);
    bool largestKept = false;
    script.stepUntil(
        [&] {
            if (s.runOver()) return true;
            chaseItem(script);
            if (s.run.playerSrc.w == 48 && !largestKept) {
                script.keepScreen("the largest size, mid-run");
                largestKept = true;
            }
            return false;
        },
        6000, "the clock runs out");
    script.keys.clear();
    script.check(largestKept, "the player grew to the largest size");
    script.check(s.nameEntryActive() && s.run.newRecordRank == 1, "a record, the best");
    script.keepScreen("the name entry");
    while (s.results.nameCursor > 0) script.tapKey(SDLK_BACKSPACE);
    for (SDLKey letter : {SDLK_d, SDLK_u, SDLK_s, SDLK_k, SDLK_y}) script.tapKey(letter);
    script.tapKey(SDLK_SPACE);
    script.step();
    script.check(s.scenery.nightMode, "the typed code turned night on");
    script.keepScreen("DUSKY typed, night");
    script.tapKey(SDLK_RETURN);
    script.check(!s.runActive() && std::string(s.records.rows[0].name) == "DUSKY", "the record named");
    script.chooseMenuItem(1);
    script.keepScreen("the records with the new one");
    script.tapKey(SDLK_RETURN);
    script.chooseMenuItem(5);
    script.check(!s.appRunning, "ВЫХОД ends the game");
    script.keep(folder, "record-run.rep", expected);
}

// A run turned into the secret location by ducking with the jump key held,
// watched to the end of its message and left with Return.
void secretLocation(const std::string& folder, std::string& expected) {
    Script script(8, {});
    GameState& s = script.s();
    script.tapKey(SDLK_DOWN);
    script.chooseMenuItem(0);
    for (int i = 0; i < 60; ++i) {
        script.keys.clear().down(i < 40 ? SDLK_d : SDLK_a);
        script.step();
    }
    script.keys.clear().down(SDLK_s).down(SDLK_w);
    script.stepUntil([&] { return s.secretActive(); }, 400, "the secret location follows the held keys");
    script.keys.clear();
    script.stepUntil([&] { return s.scenery.skyB < 120; }, 200, "the sky fades");
    script.keepScreen("the fade, half-way");
    script.stepUntil([&] { return s.secret.typedLength == 65; }, 1000, "the message typed out");
    script.step();
    script.keepScreen("the whole message and the hint");
    script.keys.down(SDLK_RETURN);
    script.step();
    script.keys.up(SDLK_RETURN);
    script.check(!s.secretActive(), "Return leaves the secret location");
    script.step();
    script.keepScreen("the main menu again");
    script.closeWindow();
    script.keep(folder, "secret-location.rep", expected);
}

// Every screen of the menus: records, help, the settings with both volumes
// and the full screen switched on and off, the controls with the jump key
// bound to Space, and a short run jumping with it, paused and left.
void everyMenu(const std::string& folder, std::string& expected) {
    Script script(33, {{"controls.txt", "119 97 115 100 273 276 274 275"}});
    GameState& s = script.s();
    script.tapKey(SDLK_DOWN);
    script.chooseMenuItem(1);
    script.keepScreen("the records");
    script.tapKey(SDLK_RETURN);
    script.chooseMenuItem(4);
    script.keepScreen("the help page");
    script.tapKey(SDLK_RETURN);

    script.chooseMenuItem(2);
    for (SDLKey key : {SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN, SDLK_a, SDLK_DOWN, SDLK_RETURN}) script.tapKey(key);
    script.check(s.settings.fullscreen == 1, "the full screen switched on");
    script.keepScreen("the settings, full screen on");
    script.tapKey(SDLK_RETURN);
    script.check(s.settings.fullscreen == 0, "and off again");
    script.tapKey(SDLK_DOWN);
    script.tapKey(SDLK_RETURN);
    script.check(!(s.showing == Screen::settings), "the settings left");

    script.chooseMenuItem(3);
    script.tapKey(SDLK_RETURN);
    script.tapKey(SDLK_SPACE);
    script.check(s.bindings.slots[0] == SDLK_SPACE, "jump bound to Space");
    script.keepScreen("the controls, jump on Space");
    while (s.menus.subCursor < 8) script.tapKey(SDLK_DOWN);
    script.tapKey(SDLK_RETURN);
    script.check(!(s.showing == Screen::controls), "the controls left");

    script.chooseMenuItem(0);
    bool jumped = false;
    for (int i = 0; i < 150; ++i) {
        script.keys.clear().down(SDLK_d);
        if (i % 50 < 15) script.keys.down(SDLK_SPACE);
        script.step();
        jumped = jumped || !s.run.onGround;
    }
    script.check(jumped, "Space jumps");
    script.keys.clear();
    script.tapKey(SDLK_ESCAPE);
    script.check(s.paused(), "paused");
    script.keepScreen("the pause");
    script.tapKey(SDLK_DOWN);
    script.tapKey(SDLK_RETURN);
    script.check(!s.runActive(), "the pause's way out");
    script.chooseMenuItem(5);
    script.check(!s.appRunning, "ВЫХОД ends the game");
    script.keep(folder, "every-menu.rep", expected);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = fs::absolute(argc > 1 ? argv[1] : ZOMPLET_ROOT "/tests/replays");
    fs::create_directories(folder);
    std::string expected =
        "# What each kept session comes to when replayed, written with it by `make replays`:\n"
        "# <replay> run <n> <score> <passes>, and <replay> screen <pass> <hash> <what it shows>.\n";
    try {
        recordRun(folder, expected);
        secretLocation(folder, expected);
        everyMenu(folder, expected);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "record-sessions: %s\n", e.what());
        return 1;
    }
    std::ofstream file(folder + "/expected.txt");
    file << expected;
    return file.good() ? 0 : 1;
}
