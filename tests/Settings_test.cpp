/*
 * Works the settings screen through key presses on a headless game and checks what each press does
 * to the stored values, the mixer, the window and the drawn text. A test calls start(), then
 * openAt() to walk there from the main menu, then taps keys; the screen's lines are numbered 0
 * music, 1 sound, 2 fullscreen and 3 back. Several tests go on to settings.txt, which holds music,
 * sound and fullscreen in that order, to check that values survive into the file or the next
 * start.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/MainLoop.h"
#include "tests/support/Harness.h"
#include "tests/support/LiveObjects.h"
#include "tests/support/RefusedVideoModes.h"
#include "tests/support/ScreenCheck.h"

namespace {

class SettingsScreen : public ::testing::Test {
protected:
    void TearDown() override { stop(); }

    void stop() {
        // Tests that start several games call stop() themselves and TearDown calls it again, so a
        // second call has to do nothing. The state is released before the headless session is
        // closed.
        if (!s) return;
        s.reset();
        stopHeadless();
    }

    void start(const std::string& workDir = "", const char* audioDriver = "dummy") {
        s = startHeadless(1, workDir, audioDriver);
    }

    // From the main menu: down to "НАСТРОЙКА", Return, then down to `item`.
    void openAt(int item) {
        // Counts on the main menu's cursor being on its first line, as it is right after start();
        // the settings entry is the third.
        for (int i = 0; i < 2; ++i) tap(*s, keys, SDLK_DOWN);
        tap(*s, keys, SDLK_RETURN);
        ASSERT_TRUE((s->showing == Screen::settings));
        for (int i = 0; i < item; ++i) tap(*s, keys, SDLK_DOWN);
        ASSERT_EQ(s->menus.subCursor, item);
    }

    std::uint32_t soundsStarted() const {
        std::uint32_t n = 0;
        for (std::uint32_t c : s->sounds.started) n += c;
        return n;
    }

    std::unique_ptr<GameState> s;
    Keys keys;
};

struct StepCase {
    int item;
    std::uint32_t music, sound;
    SDLKey key;
    std::uint32_t wantMusic, wantSound;
};

TEST_F(SettingsScreen, LeftAndRightStepVolumesByFiveWithinBounds) {
    // Steps are cut at 0 and 100: 3 goes to 0 and 98 to 100. The values are unsigned, so 3 - 5
    // must not be worked out as it stands, or it would wrap to a huge number. A value already
    // above 100, such as 200, stays put on Right instead of being pulled down.
    const StepCase cases[] = {
        {0, 25, 10, SDLK_RIGHT, 30, 10},
        {0, 25, 10, SDLK_d, 30, 10},
        {0, 25, 10, SDLK_LEFT, 20, 10},
        {0, 25, 10, SDLK_a, 20, 10},
        {1, 25, 10, SDLK_RIGHT, 25, 15},
        {1, 25, 10, SDLK_a, 25, 5},
        {0, 100, 10, SDLK_RIGHT, 100, 10},
        {0, 0, 10, SDLK_LEFT, 0, 10},
        {1, 25, 100, SDLK_d, 25, 100},
        {1, 25, 0, SDLK_LEFT, 25, 0},
        // Values from the settings file that are not multiples of 5 stop at the ends.
        {0, 3, 10, SDLK_LEFT, 0, 10},
        {1, 25, 98, SDLK_RIGHT, 25, 100},
        {0, 200, 10, SDLK_RIGHT, 200, 10},
        // The fullscreen line and "НАЗАД" have nothing to step.
        {2, 25, 10, SDLK_LEFT, 25, 10},
        {2, 25, 10, SDLK_RIGHT, 25, 10},
        {3, 25, 10, SDLK_a, 25, 10},
        {3, 25, 10, SDLK_d, 25, 10},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "item " << c.item << " music " << c.music << " sound " << c.sound << " key " << c.key);
        start();
        s->settings.musicVolume = c.music;
        s->settings.soundVolume = c.sound;
        openAt(c.item);
        // Counted only after openAt(), whose own key taps start sounds; the volume step itself
        // must add none.
        const std::uint32_t before = soundsStarted();
        keys.down(c.key);
        pass(*s, keys);
        EXPECT_EQ(s->settings.musicVolume, c.wantMusic);
        EXPECT_EQ(s->settings.soundVolume, c.wantSound);
        EXPECT_EQ(soundsStarted(), before);
        // The mixer has the new values from the same pass on.
        EXPECT_EQ(Mix_VolumeMusic(-1), int(c.wantMusic > 128 ? 128 : c.wantMusic));
        for (const ChunkHandle& chunk : s->sounds.chunks) EXPECT_EQ(Mix_VolumeChunk(chunk.get(), -1), int(c.wantSound));
        // The key set outlives the game, so a key left down would carry over into the next case.
        keys.clear();
        stop();
    }
}

// The mixer plays at the saved volumes from the start, before the settings
// screen has ever applied them.
TEST_F(SettingsScreen, SavedVolumesReachTheMixerAtStartUpBeforeAnyPass) {
    struct Case {
        const char* file;
        int music, sound;
    } const cases[] = {{"30 45 0", 30, 45}, {"0 100 0", 0, 100}, {"100 0 0", 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string dir = makeScratchDataDir();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before start() reads it.
        std::ofstream(dir + "/data/settings.txt") << c.file;
        start(dir);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.music);
        for (const ChunkHandle& chunk : s->sounds.chunks) EXPECT_EQ(Mix_VolumeChunk(chunk.get(), -1), c.sound);
        stop();
        std::filesystem::remove_all(dir);
    }
}

TEST_F(SettingsScreen, HeldKeyStepsOncePerPress) {
    start();
    openAt(0);
    keys.down(SDLK_RIGHT);
    // Three passes with the key held make a single step, 25 to 30. The pass after the release lets
    // the screen see the key up, so that the next press counts as new.
    for (int i = 0; i < 3; ++i) pass(*s, keys);
    EXPECT_EQ(s->settings.musicVolume, 30u);
    keys.up(SDLK_RIGHT);
    pass(*s, keys);
    keys.down(SDLK_RIGHT);
    pass(*s, keys);
    EXPECT_EQ(s->settings.musicVolume, 35u);
    // Left and Right in one pass: Left first, then Right.
    keys.down(SDLK_a).up(SDLK_RIGHT);
    pass(*s, keys);
    keys.clear();
    pass(*s, keys);
    // Both keys are new presses here, so both steps are taken: 30 goes to 25 and back to 30.
    keys.down(SDLK_LEFT).down(SDLK_d);
    pass(*s, keys);
    EXPECT_EQ(s->settings.musicVolume, 30u);
}

TEST_F(SettingsScreen, ReturnJumpsAVolumeBetweenSilenceAndLoudest) {
    start();
    openAt(0);
    // Any volume above 0 goes to 0, and 0 goes to 100; the starting 25 is not brought back.
    tap(*s, keys, SDLK_RETURN);
    EXPECT_EQ(s->settings.musicVolume, 0u);
    EXPECT_TRUE(showsText(*s, "0", 500, 400));
    tap(*s, keys, SDLK_RETURN);
    EXPECT_EQ(s->settings.musicVolume, 100u);
    EXPECT_TRUE(showsText(*s, "100", 500, 400));
    EXPECT_EQ(Mix_VolumeMusic(-1), 100);

    tap(*s, keys, SDLK_DOWN);
    tap(*s, keys, SDLK_RETURN);
    EXPECT_EQ(s->settings.soundVolume, 0u);
    tap(*s, keys, SDLK_RETURN);
    EXPECT_EQ(s->settings.soundVolume, 100u);
    EXPECT_TRUE(showsText(*s, "100", 500, 436));
    EXPECT_TRUE((s->showing == Screen::settings));
}

TEST_F(SettingsScreen, FullscreenSwitchesTheWindowAndTheValueText) {
    start();
    openAt(2);
    EXPECT_TRUE(showsText(*s, "ВЫКЛ", 500, 472));
    SDL_Surface* windowed = s->screen;
    tap(*s, keys, SDLK_RETURN);
    EXPECT_EQ(s->settings.fullscreen, 1);
    // videoFlags is the game's own record, while the flags on the screen surface tell what mode
    // SDL really set; both have to agree with the setting.
    EXPECT_TRUE(s->videoFlags & SDL_FULLSCREEN);
    EXPECT_TRUE(s->videoFlags & SDL_DOUBLEBUF);
    ASSERT_NE(s->screen, nullptr);
    EXPECT_TRUE(s->screen->flags & SDL_FULLSCREEN);
    EXPECT_EQ(s->screen->format->BitsPerPixel, windowed->format->BitsPerPixel);
    // Later passes draw into the surface of the new mode.
    EXPECT_EQ(pixelAt(s->screen, 0, 0), 0x5C94FCu);
    EXPECT_TRUE(showsText(*s, "ВКЛ", 500, 472));

    tap(*s, keys, SDLK_RETURN);
    EXPECT_EQ(s->settings.fullscreen, 0);
    EXPECT_FALSE(s->videoFlags & SDL_FULLSCREEN);
    EXPECT_FALSE(s->screen->flags & SDL_FULLSCREEN);
    EXPECT_TRUE(showsText(*s, "ВЫКЛ", 500, 472));
}

TEST_F(SettingsScreen, FullscreenFromTheFileSwitchesOff) {
    const std::string dir = makeScratchDataDir();
    std::ofstream(dir + "/data/settings.txt") << "40 15 1";
    start(dir);
    openAt(2);
    EXPECT_TRUE(showsText(*s, "40", 500, 400));
    EXPECT_TRUE(showsText(*s, "15", 500, 436));
    EXPECT_TRUE(showsText(*s, "ВКЛ", 500, 472));
    tap(*s, keys, SDLK_RETURN);
    EXPECT_EQ(s->settings.fullscreen, 0);
    EXPECT_FALSE(s->screen->flags & SDL_FULLSCREEN);
    EXPECT_TRUE(showsText(*s, "ВЫКЛ", 500, 472));
}

// A display that cannot give the full screen, whether it is switched on here
// or was saved as on: the game stays in its window and shows and keeps the
// setting as off.
TEST_F(SettingsScreen, FullscreenTheDisplayRefusesStaysInTheWindowAndShowsOff) {
    for (const char* saved : {"25 10 0", "25 10 1"}) {
        SCOPED_TRACE(saved);
        // Set up before start(), so that the refusal also meets a game that asks for the full
        // screen while starting, and kept until the end of this round.
        const RefusingModes display(RefusedModes::fullscreen);
        const std::string dir = makeScratchDataDir();
        std::ofstream(dir + "/data/settings.txt") << saved;
        start(dir);
        openAt(2);
        // Only the game saved as windowed has to ask for the full screen by key. The other one
        // already asked at start and was turned down.
        if (std::string(saved) == "25 10 0") tap(*s, keys, SDLK_RETURN);
        EXPECT_EQ(s->settings.fullscreen, 0);
        EXPECT_FALSE(s->videoFlags & SDL_FULLSCREEN);
        ASSERT_NE(s->screen, nullptr);
        EXPECT_FALSE(s->screen->flags & SDL_FULLSCREEN);
        EXPECT_TRUE(showsText(*s, "ВЫКЛ", 500, 472));
        EXPECT_TRUE(s->appRunning);
        stop();
        std::filesystem::remove_all(dir);
    }
}

// Should not even the window come back, the game ends as a window close
// would: the pass and any after it draw into a stand-in, the saved files are
// written and the exit status is 1.
TEST_F(SettingsScreen, WindowThatCannotBeMadeAgainEndsTheGameWithItsFilesSavedAndStatusOne) {
    start();
    openAt(0);
    // Raises music from 25 to 30, so that the saved file can show that a change made before the
    // failure is kept.
    tap(*s, keys, SDLK_RIGHT);
    tap(*s, keys, SDLK_DOWN);
    tap(*s, keys, SDLK_DOWN);
    {
        // The inner block limits the refusal of every mode to the one pass that presses Return.
        // The next pass runs with the display willing again, yet the game must stay ended and
        // still have a surface to draw into.
        const RefusingModes display(RefusedModes::all);
        pass(*s, keys.down(SDLK_RETURN));
    }
    EXPECT_FALSE(s->appRunning);
    ASSERT_NE(s->screen, nullptr);
    EXPECT_TRUE(showsText(*s, "ВЫКЛ", 500, 472));
    pass(*s, keys.up(SDLK_RETURN));

    // The live objects are counted only after shutDown() has released what the game held. The file
    // then has fullscreen as 0, since the switch did not succeed.
    EXPECT_EQ(shutDown(*s), 1);
    EXPECT_EQ(liveObjects(), LiveCounts{}) << "the stand-in screen freed too";
    EXPECT_EQ(fileText("data/settings.txt"), "30 10 0");
}

// Without a sound device the settings screen works as ever and its volumes
// are saved; the sounds it would play are counted all the same.
TEST_F(SettingsScreen, WithoutASoundDeviceVolumesStillChangeAndAreSaved) {
    start("", "nosuchdriver");
    // Makes sure the made-up driver name really left the game without sound; otherwise the rest
    // would prove nothing.
    ASSERT_FALSE(s->audioOpen);
    openAt(0);
    tap(*s, keys, SDLK_RIGHT);
    tap(*s, keys, SDLK_DOWN);
    tap(*s, keys, SDLK_RETURN);
    EXPECT_TRUE(showsText(*s, "30", 500, 400));
    EXPECT_TRUE(showsText(*s, "0", 500, 436));
    // Three cursor moves: two in the main menu and one from music to sound. The two selections are
    // opening the screen and silencing the sound volume; the step to the right counts as neither.
    EXPECT_EQ(s->sounds.started[static_cast<int>(Sound::updown)], 3u);
    EXPECT_EQ(s->sounds.started[static_cast<int>(Sound::select)], 2u);
    EXPECT_TRUE(writeSavedFiles(*s).empty());
    EXPECT_EQ(fileText("data/settings.txt"), "30 0 0");
}

TEST_F(SettingsScreen, DrawsEveryItemAndTheSelectorAtItsPlace) {
    start();
    openAt(0);
    EXPECT_TRUE(showsText(*s, "МУЗЫКА:", 270, 400));
    EXPECT_TRUE(showsText(*s, "ЗВУК:", 270, 436));
    EXPECT_TRUE(showsText(*s, "НА ВЕСЬ ЭКРАН:", 270, 472));
    EXPECT_TRUE(showsText(*s, "НАЗАД", 370, 520));
    EXPECT_TRUE(showsText(*s, "25", 500, 400));
    EXPECT_TRUE(showsText(*s, "10", 500, 436));
    EXPECT_TRUE(showsPicture(*s, Picture::volume, 486, 402));
    EXPECT_TRUE(showsPicture(*s, Picture::volume, 486, 438));
    // The selector stands 24 pixels left of its line's text and 2 below the text's top: 270 - 24 =
    // 246 and 400 + 2 = 402. The last line's text starts at 370, which gives 346.
    const int selectorAt[4][2] = {{246, 402}, {246, 438}, {246, 474}, {346, 522}};
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        if (item > 0) tap(*s, keys, SDLK_DOWN);
        EXPECT_TRUE(showsPicture(*s, Picture::selector, selectorAt[item][0], selectorAt[item][1]));
    }
}

TEST_F(SettingsScreen, BackReturnsToTheMenuAndReopensOnMusic) {
    start();
    openAt(3);
    tap(*s, keys, SDLK_RETURN);
    EXPECT_FALSE((s->showing == Screen::settings));
    EXPECT_EQ(s->menus.subCursor, 0);
    EXPECT_EQ(s->menus.menuCursor, 2);
    // One Return is enough, because the main menu kept its cursor on the settings entry while the
    // cursor inside the screen went back to the top.
    tap(*s, keys, SDLK_RETURN);
    EXPECT_TRUE((s->showing == Screen::settings));
    EXPECT_EQ(s->menus.subCursor, 0);
    EXPECT_TRUE(showsPicture(*s, Picture::selector, 246, 402));
}

TEST_F(SettingsScreen, ChangedValuesReachTheFileAndTheNextStart) {
    const std::string dir = makeScratchDataDir();
    start(dir);
    openAt(0);
    tap(*s, keys, SDLK_RIGHT);
    tap(*s, keys, SDLK_DOWN);
    tap(*s, keys, SDLK_RETURN);
    tap(*s, keys, SDLK_DOWN);
    tap(*s, keys, SDLK_RETURN);
    // Saved while the state still exists, as stop() releases it. The three lines were changed in
    // turn: music stepped to 30, sound silenced, fullscreen switched on, which makes "30 0 1".
    writeSavedFiles(*s);
    stop();
    std::stringstream text;
    text << std::ifstream(dir + "/data/settings.txt").rdbuf();
    EXPECT_EQ(text.str(), "30 0 1");

    start(dir);
    EXPECT_TRUE(s->videoFlags & SDL_FULLSCREEN);
    EXPECT_TRUE(s->screen->flags & SDL_FULLSCREEN);
    EXPECT_EQ(s->settings.musicVolume, 30u);
}

}  // namespace
