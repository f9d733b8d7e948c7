#include <SDL/SDL_ttf.h>

#include <string>
#include <vector>

#include "app/GameTexts.h"
#include "menus/ControlsScreen.h"
#include "tests/support/HeadlessTest.h"

namespace {

// The code points of a UTF-8 text.
std::vector<Uint16> codePoints(const char* text) {
    std::vector<Uint16> out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        if (*p < 0x80) {
            out.push_back(*p++);
        } else {
            out.push_back(static_cast<Uint16>((p[0] & 0x1F) << 6 | (p[1] & 0x3F)));
            p += 2;
        }
    }
    return out;
}

class GameTextsTest : public HeadlessTest {};

TEST_F(GameTextsTest, FontHoldsEveryCharacterTheGameDraws) {
    using namespace text;
    std::vector<const char*> all = {pauseTitle, pauseContinue, pauseExit, scoreLabel, timeLabel, timeOver,
                                    musicLabel, soundLabel, fullscreenLabel, back, on, off, newRecord, runOver,
                                    enterName, nothingEntered, cursorMark, credit, caption, latinRow,
                                    cyrillicRow, signRow, exitHint, congratulation, pressNewKey, keysIncomplete,
                                    emptySlot, "0123456789."};
    all.insert(all.end(), std::begin(menuItems), std::end(menuItems));
    all.insert(all.end(), std::begin(help), std::end(help));
    all.insert(all.end(), std::begin(controlsLabels), std::end(controlsLabels));
    for (unsigned code = 0; code < SDLK_LAST; ++code) all.push_back(keyName(static_cast<std::uint16_t>(code)));

    for (TTF_Font* font : {s.bigFont, s.smallFont})
        for (const char* t : all)
            for (Uint16 c : codePoints(t)) EXPECT_TRUE(TTF_GlyphIsProvided(font, c)) << t << ": U+" << std::hex << c;
}

TEST_F(GameTextsTest, BigFontIsSixteenPixelsACharacterAsTheNameMarkerAssumes) {
    int w = 0, h = 0;
    TTF_SizeUTF8(s.bigFont, "ABCDE", &w, &h);
    EXPECT_EQ(w, 5 * 16);
    TTF_SizeUTF8(s.bigFont, "ЖЩЮ", &w, &h);
    EXPECT_EQ(w, 3 * 16);
}

TEST_F(GameTextsTest, StartupTextsStandWhereTheScreensDrawThem) {
    const Texts& t = s.texts;
    struct Case {
        const TextSprite& sprite;
        int x, y;
    } const cases[] = {
        {t.pauseTitle, 360, 290}, {t.scoreLabel, 40, 20},     {t.timeLabel, 680, 20},   {t.menuItems[5], 330, 508},
        {t.back, 370, 520},       {t.fullscreenValue, 500, 472}, {t.help[11], 465, 453}, {t.nothingEntered, 300, 420},
        {t.cursorMark, 319, 380}, {t.credit, 640, 582},       {t.caption, 280, 30},     {t.signRow, 60, 110},
        {t.exitHint, 330, 400},   {t.message, 120, 200},      {t.recordNames[4], 300, 470}, {t.recordScores[0], 500, 350},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.sprite.surface, nullptr);
        EXPECT_EQ(c.sprite.pos.x, c.x);
        EXPECT_EQ(c.sprite.pos.y, c.y);
    }
    EXPECT_LE(t.credit.pos.x + t.credit.surface->w, 800) << "the credit line fits the window";
}

}  // namespace
