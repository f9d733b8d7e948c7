/*
 * Opens the records table and the help page from the main menu of a headless game and checks the
 * texts and pictures drawn at fixed places. A test first starts the game into `s`, then lets
 * `openItem` press the keys, and only then looks at the screen. The records test must write its
 * file before the start, while the help test also checks that the page leaves the run's character
 * alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/Harness.h"
#include "tests/support/ScreenCheck.h"

namespace {

class RecordsHelp : public ::testing::Test {
protected:
    // Fields outlive this body, so the game is released by hand to be gone before the headless
    // session stops.
    void TearDown() override {
        s.reset();
        stopHeadless();
    }

    // From the main menu: down to `item`, Return.
    void openItem(int item) {
        for (int i = 0; i < item; ++i) tap(*s, keys, SDLK_DOWN);
        tap(*s, keys, SDLK_RETURN);
    }

    std::unique_ptr<GameState> s;
    Keys keys;
};

TEST_F(RecordsHelp, RecordsScreenShowsTheTableReadFromTheFile) {
    const std::string dir = makeScratchDataDir();
    // The unnamed stream closes at the end of this statement, so the whole table is on disk before
    // the game starts.
    std::ofstream(dir + "/data/records.txt") << "ZORRO 65535 AB 900 CCCCC 15 Q 1 EEEEE 0";
    s = startHeadless(1, dir);
    openItem(1);
    ASSERT_TRUE((s->showing == Screen::records));
    const char* names[5] = {"ZORRO", "AB", "CCCCC", "Q", "EEEEE"};
    const char* scores[5] = {"65535", "900", "15", "1", "0"};
    // Rows stand 30 pixels apart: the last, row 4, is at 350 + 120 = 470.
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(showsText(*s, names[row], 300, 350 + 30 * row)) << "row " << row;
        EXPECT_TRUE(showsText(*s, scores[row], 500, 350 + 30 * row)) << "row " << row;
    }
    EXPECT_TRUE(showsPicture(*s, Picture::selector, 346, 522));
    EXPECT_TRUE(showsText(*s, "НАЗАД", 370, 520));
}

TEST_F(RecordsHelp, HelpPageShowsTextsPicturesAndTheThreeSizes) {
    s = startHeadless();
    openItem(4);
    ASSERT_TRUE((s->showing == Screen::help));
    const struct {
        const char* text;
        int x, y;
    } texts[] = {
        {"ЗА 90 СЕКУНД ВАМ НЕОБХОДИМО", 185, 290},
        {"НАБРАТЬ КАК МОЖНО БОЛЬШЕ ОЧКОВ", 185, 320},
        {"БОНУСЫ:", 200, 360},
        {"1 ОЧКО", 225, 385},
        {"3 ОЧКА", 225, 405},
        {"3 СЕКУНДЫ", 225, 425},
        {"МИНУСЫ:", 200, 458},
        {"-2 ОЧКА", 225, 480},
        {"РАЗМЕРЫ:", 400, 360},
        {"ДО 25 ОЧКОВ", 465, 385},
        {"25-50 ОЧКОВ", 465, 411},
        {"БОЛЬШЕ 50 ОЧКОВ", 465, 453},
        {"НАЗАД", 370, 520},
    };
    for (const auto& t : texts) EXPECT_TRUE(showsText(*s, t.text, t.x, t.y));
    EXPECT_TRUE(showsPicture(*s, Picture::mushroom, 200, 385));
    EXPECT_TRUE(showsPicture(*s, Picture::mushroom2, 200, 405));
    EXPECT_TRUE(showsPicture(*s, Picture::flower, 200, 425));
    EXPECT_TRUE(showsPicture(*s, Picture::mushroom3, 200, 480));
    // Squares of 16, 32 and 48 pixels, one for each size.
    EXPECT_TRUE(showsPicture(*s, Picture::player, {48, 32, 16, 16}, 400, 385));
    EXPECT_TRUE(showsPicture(*s, Picture::player2, {48, 0, 32, 32}, 400, 403));
    EXPECT_TRUE(showsPicture(*s, Picture::player3, {0, 0, 48, 48}, 400, 437));
    EXPECT_TRUE(showsPicture(*s, Picture::selector, 346, 522));

    // The sizes are cut from the tiers' own rectangles: the run's character,
    // which only a run grows, keeps its size.
    const PlayerTier& small = playerTiers[0];
    EXPECT_EQ(s->run.playerSrc.w, small.src.w);
    EXPECT_EQ(s->run.acceleration, small.acceleration);
    EXPECT_EQ(s->run.airSpeed, small.airSpeed);
}

}  // namespace
