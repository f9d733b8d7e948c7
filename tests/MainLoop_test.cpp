#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/LiveObjects.h"
#include "tests/support/RefusedVideoModes.h"

namespace fs = std::filesystem;

TEST(FrameCap, SleepsForTheRestOfSixteenMillisecondsAcrossTheCounterWrap) {
    // clang-format off
    struct Case {
        std::uint32_t start, now, sleep;
    } const cases[] = {
        {1000, 1020, 0},               // a 20 ms pass: no sleep, nothing made up
        {1000, 1005, 11},              // a 5 ms pass: the rest of the frame
        {1000, 1016, 0},               // exactly 16 ms
        {1000, 1000, 16},
        {0xFFFFFFFAu, 4, 6},           // the millisecond counter wrapped after 10 ms
        {0xFFFFFFF0u, 0x10, 0},        // ... after 32 ms
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(frameSleep(c.start, c.now), c.sleep) << c.start << " -> " << c.now;
}

namespace {

const SavedTexts savedTexts = {{"records.txt", "ZED 90 YAN 80 XI 70 WU 60 VAL 50"},
                               {"settings.txt", "30 20 0"},
                               {"controls.txt", "119 97 115 100 273 276 274 275"}};

const std::vector<std::string> dummyDrivers = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

}  // namespace

// Whatever asset is missing or broken, the game says which file and why on
// one line, ends with status 1 and leaves the saved files as they were.
TEST(StartUp, MissingOrBrokenAssetEndsWithOneLineNamingTheFileAndSavesNothing) {
    struct Case {
        const char* file;    // under data/
        const char* broken;  // its new content; null: the file is removed
        std::size_t keep;    // or: only its first bytes are kept
    } const cases[] = {
        {"img/hill.bmp", nullptr, 0},
        {"img/logo.bmp", nullptr, 100},  // a picture cut short
        {"img/icon.bmp", "not a picture", 0},
        {"audio/coin.wav", "not a sound", 0},
        {"audio/gameover.wav", "not a tune", 0},
        {"NES.ttf", "not a font", 0},
        {"NES.ttf", nullptr, 20000},  // opens, but draws every text blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path dir = makeGameFolder(savedTexts);
        const fs::path target = dir / "data" / c.file;
        const std::string whole = fileText(target);
        fs::remove(target);
        if (c.broken) std::ofstream(target, std::ios::binary) << c.broken;
        if (c.keep) std::ofstream(target, std::ios::binary) << whole.substr(0, c.keep);

        ChildProcess game(dir, gameCommand(), dummyDrivers);
        EXPECT_EQ(game.wait(20), 1);
        const std::string errors = game.errors();
        const std::string named = "zomplet: data/" + std::string(c.file) + ": ";
        EXPECT_EQ(errors.rfind(named, 0), 0u) << errors;
        EXPECT_GT(errors.size(), named.size() + 1) << "a reason follows the file";
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        for (const auto& [name, text] : savedTexts) EXPECT_EQ(fileText(dir / "data" / name), text) << name;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data"), fs::directory_iterator()), 6)
            << "no temporary file left";
        fs::remove_all(dir);
    }
}

// Each picture is converted, the picture as read freed, and only then the
// converted one keyed; the icon, never converted, is keyed as read.
TEST(StartUp, EachPictureAsReadIsFreedBeforeItsConvertedCopyIsKeyed) {
    const std::size_t before = keysBeforeReadFreed();
    std::unique_ptr<GameState> s = startHeadless();
    EXPECT_EQ(keysBeforeReadFreed(), before);
    EXPECT_NE(s->pictures[pictureCount - 1].get(), nullptr);
    s.reset();
    stopHeadless();
}

// Interrupting or terminating the game takes the same way out as closing the
// window: the pass ends and the saved files are written.
TEST(Shutdown, InterruptOrTerminateInTheMenusWritesTheSavedFilesAndEndsNormally) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const fs::path dir = makeGameFolder(savedTexts);
        fs::remove(dir / "data" / "records.txt");
        ChildProcess game(dir, gameCommand(), dummyDrivers);
        ASSERT_TRUE(startedUp(game, 30) && game.catches(SIGINT)) << game.errors();
        ASSERT_TRUE(waitFor([&] { return game.napping(); }, 30)) << "the menu never waited for an event";
        game.send(signal);
        EXPECT_EQ(game.wait(30), 0) << game.errors();
        EXPECT_EQ(game.errors(), "");
        EXPECT_EQ(fileText(dir / "data" / "records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
        EXPECT_EQ(fileText(dir / "data" / "settings.txt"), "30 20 0");
        fs::remove_all(dir);
    }
}

// A normal end frees every picture, text, font, sound and track before the
// libraries go, the texts rendered during play included. (SDL_mixer 1.2
// cannot be ended twice in one process, so one shut-down a test.)
TEST(Shutdown, FreesEverythingTheGameMadeBeforeTheLibrariesEnd) {
    std::unique_ptr<GameState> s = startHeadless();
    Keys keys;
    tap(*s, keys, SDLK_RETURN);  // "НОВАЯ ИГРА": the run renders its score and time
    for (int i = 0; i < 10; ++i) pass(*s, keys);
    const LiveCounts held = liveObjects();
    EXPECT_GT(held.surfaces, std::size_t(pictureCount));
    EXPECT_EQ(held.fonts, 2u);
    EXPECT_EQ(held.chunks, std::size_t(soundCount));
    EXPECT_EQ(held.tracks, std::size_t(trackCount));
    EXPECT_EQ(shutDown(*s), 0);
    EXPECT_EQ(liveObjects(), LiveCounts{});
    s.reset();
    stopHeadless();
}

TEST(StartUp, NoVideoModeAtAllEndsTheStartWithTheReason) {
    const RefusingModes display(RefusedModes::all);
    try {
        startHeadless();
        ADD_FAILURE() << "the start went on without a screen";
    } catch (const StartupError& e) {
        EXPECT_STREQ(e.what(), "SDL_SetVideoMode: No video mode large enough for 800x600");
    }
    stopHeadless();
}

// The same scripted play with and without a sound device: menus, a run with
// jumps, a pause and its exit. Without one, nothing is heard, and everything
// else goes exactly the same way, the sounds the game starts counted alike.
TEST(NoSoundDevice, PlayGoesExactlyAsWithOneAndCountsTheSameSounds) {
    struct Outcome {
        std::array<std::uint32_t, soundCount> sounds;
        std::array<std::uint32_t, trackCount> tracks;
        int score, playerX, playerY, nextDraw;
        bool operator==(const Outcome&) const = default;
    };
    auto play = [](const char* audioDriver) {
        auto s = startHeadless(7, "", audioDriver);
        EXPECT_EQ(s->audioOpen, std::string(audioDriver) == "dummy");
        Keys keys;
        tap(*s, keys, SDLK_RETURN);  // "НОВАЯ ИГРА"
        for (int frame = 0; frame < 600; ++frame) {
            keys.clear().down(frame % 90 < 45 ? SDLK_d : SDLK_a);
            if (frame % 30 < 3) keys.down(SDLK_w);
            pass(*s, keys);
        }
        pass(*s, keys.clear().down(SDLK_ESCAPE));
        pass(*s, keys.clear().down(SDLK_DOWN));
        pass(*s, keys.clear().down(SDLK_RETURN));  // "ВЫХОД В МЕНЮ"
        EXPECT_FALSE(s->runActive());
        pass(*s, keys.clear());
        Outcome o{};
        std::copy(std::begin(s->sounds.started), std::end(s->sounds.started), o.sounds.begin());
        std::copy(std::begin(s->music.started), std::end(s->music.started), o.tracks.begin());
        o.score = s->run.score;
        o.playerX = s->run.playerX;
        o.playerY = s->run.playerY;
        o.nextDraw = std::rand();
        s.reset();
        stopHeadless();
        return o;
    };
    const Outcome heard = play("dummy"), silent = play("nosuchdriver");
    EXPECT_TRUE(heard == silent);
    EXPECT_GT(heard.sounds[static_cast<int>(Sound::jumpsm)], 0u);
    EXPECT_EQ(heard.sounds[static_cast<int>(Sound::pause)], 1u);
    EXPECT_EQ(heard.tracks[static_cast<int>(Track::main)], 1u);
}

namespace {

// The mixer's own thread held still while the test looks, so that a tune
// played once cannot end by itself between two passes, however slow they are.
struct MixerHeld {
    MixerHeld() { SDL_LockAudio(); }
    ~MixerHeld() { SDL_UnlockAudio(); }
};

class MusicOutsideARun : public HeadlessTest {
protected:
    // The last second of the run with this score: the result screens come next.
    void runOutOfTime(std::uint16_t score) {
        s.run.score = score;
        s.run.secondsLeft = 0;
        s.run.framesLeftInSecond = 1;
        pass(s, keys.clear());
    }
};

}  // namespace

TEST_F(MusicOutsideARun, EveryWayOutOfARunStopsTheMusicInTheFirstPassAfterIt) {
    struct Way {
        const char* name;
        std::function<void()> leave;  // from mid-run to the pass that ends the run
    } const ways[] = {
        {"pause exit",
         [&] {
             pass(s, keys.clear().down(SDLK_ESCAPE));
             pass(s, keys.clear().down(SDLK_DOWN).down(SDLK_RETURN));  // "ВЫХОД В МЕНЮ"
         }},
        {"run-over screen",
         [&] {
             runOutOfTime(0);
             pass(s, keys.clear().down(SDLK_RETURN));
         }},
        {"name entry",
         [&] {
             runOutOfTime(100);
             pass(s, keys.clear().down(SDLK_z));
             pass(s, keys.down(SDLK_RETURN));
         }},
        {"secret location",
         [&] {
             keys.clear().down(SDLK_s).down(SDLK_w);
             for (int i = 0; i < 400 && s.runActive(); ++i) pass(s, keys);
         }},
    };
    const MixerHeld held;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        enterScreen(s, Screen::run);
        for (int i = 0; i < 10; ++i) pass(s, keys.clear());
        ASSERT_EQ(Mix_PlayingMusic(), 1) << "the run's music plays";
        way.leave();
        ASSERT_FALSE(s.runActive());
        EXPECT_EQ(Mix_PlayingMusic(), 1) << "the pass that ended the run was still a run pass";
        pass(s, keys.clear());
        EXPECT_EQ(Mix_PlayingMusic(), 0) << "the first pass outside the run";
    }
    EXPECT_TRUE(s.secretActive()) << "the last pass was one of the secret location";
}
