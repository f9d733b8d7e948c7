/*
 * Checks the game's texts against the fonts and against the drawn screens. The first two tests ask
 * SDL_ttf directly whether the glyphs exist and how wide the big font's characters run. The last
 * drives one headless game through its screens in order, so keys held and state left by one stage
 * carry into the next unless cleared or set anew. After the passes that bring a screen up, it
 * looks there for the texts at fixed positions.
 */
#include <SDL/SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GameTexts.h"
#include "menus/ControlsScreen.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/ScreenCheck.h"

namespace {

// The code points of a UTF-8 text.
std::vector<Uint16> codePoints(const char* text) {
    std::vector<Uint16> out;
    // Read as unsigned, since bytes from 0x80 up would be negative where char is signed and would
    // pass for ASCII.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        if (*p < 0x80) {
            out.push_back(*p++);
        } else {
            // Two-byte sequences are the longest handled, so texts must stay at or below U+07FF. Ж
            // is D0 96: 0x10 << 6 | 0x16 gives 0x416.
            out.push_back(static_cast<Uint16>((p[0] & 0x1F) << 6 | (p[1] & 0x3F)));
            p += 2;
        }
    }
    return out;
}

class GameTextsTest : public HeadlessTest {};

TEST_F(GameTextsTest, FontHoldsEveryCharacterTheGameDraws) {
    std::vector<const char*> all(std::begin(text::allGameTexts), std::end(text::allGameTexts));
    all.push_back("0123456789.");  // the score, the time and the volumes
    // The pointers are kept until the loops below, so a name must outlive the call that returned
    // it.
    for (unsigned code = 0; code < SDLK_LAST; ++code) all.push_back(keyName(static_cast<std::uint16_t>(code)));

    for (TTF_Font* font : {s.bigFont.get(), s.smallFont.get()})
        for (const char* t : all)
            for (Uint16 c : codePoints(t)) EXPECT_TRUE(TTF_GlyphIsProvided(font, c)) << t << ": U+" << std::hex << c;
}

TEST_F(GameTextsTest, BigFontIsSixteenPixelsACharacterAsTheNameMarkerAssumes) {
    int w = 0, h = 0;
    TTF_SizeUTF8(s.bigFont.get(), "ABCDE", &w, &h);
    EXPECT_EQ(w, 5 * 16);
    // Cyrillic letters take two bytes each in UTF-8, so 48 pixels here shows that width goes by
    // character and not by byte.
    TTF_SizeUTF8(s.bigFont.get(), "ЖЩЮ", &w, &h);
    EXPECT_EQ(w, 3 * 16);
}

// The texts made at start-up that no screen test of their own looks at,
// each found on the screen that shows it, at its place.
TEST_F(GameTextsTest, StartupTextsLandWhereTheirScreensShowThem) {
    struct Shown {
        TTF_Font* font;
        const char* text;
        SDL_Color colour;
        int x, y;
    };
    const auto expectShown = [&](const char* screen, std::initializer_list<Shown> texts) {
        SCOPED_TRACE(screen);
        for (const Shown& t : texts) EXPECT_TRUE(showsText(s, t.font, t.text, t.colour, t.x, t.y));
    };
    TTF_Font* const big = s.bigFont.get();
    const SDL_Color white = s.textColour, darkRed = s.messageColour;

    pass(s, keys);
    expectShown("main menu", {{big, "НОВАЯ ИГРА", white, 330, 328},
                              {big, "РЕКОРДЫ", white, 330, 364},
                              {big, "НАСТРОЙКА", white, 330, 400},
                              {big, "УПРАВЛЕНИЕ", white, 330, 436},
                              {big, "ПОМОЩЬ", white, 330, 472},
                              {big, "ВЫХОД", white, 330, 508},
                              {s.smallFont.get(), "© 2026 ZOMPLET TEAM", white, 640, 582}});
    // 19 characters at 8 pixels are 152, which from x 640 ends at 792.
    EXPECT_LE(s.texts.credit.pos.x + s.texts.credit.surface->w, 800) << "the credit line fits the window";

    enterScreen(s, Screen::run);
    pass(s, keys.down(SDLK_ESCAPE));
    pass(s, keys);
    expectShown("pause", {{big, "ПАУЗА", white, 360, 290},
                          {big, "ПРОДОЛЖИТЬ", white, 320, 450},
                          {big, "ВЫХОД В МЕНЮ", white, 320, 480}});

    for (const bool record : {false, true}) {
        enterScreen(s, Screen::run);
        // With the clock on its last frame, one pass ends the run; the score then decides between
        // the plain ending and the name entry.
        s.run.score = record ? 100 : 0;
        s.run.secondsLeft = 0;
        s.run.framesLeftInSecond = 1;
        pass(s, keys.clear());
        if (!record) {
            expectShown("run over", {{big, "ЗАБЕГ ОКОНЧЕН", white, 320, 290}});
            continue;
        }
        pass(s, keys.down(SDLK_RETURN));  // nothing typed yet
        expectShown("name entry", {{big, "НОВЫЙ РЕКОРД!", white, 320, 290},
                                   {big, "ВВЕДИТЕ ИМЯ:", white, 320, 320},
                                   {big, "-", white, 319, 380},
                                   {big, "НИЧЕГО НЕ ВВЕДЕНО", darkRed, 300, 420}});
    }

    // The secret location with the whole message typed out.
    enterScreen(s, Screen::run);
    s.showing = Screen::secretLocation;
    // Return is still held from the name entry, and Enter is what leaves this screen.
    keys.clear();
    // The bound ends the loop if the typing stalls; the text check below then fails instead of the
    // test hanging.
    for (int i = 0; i < 2000 && s.secret.typedLength < sizeof text::congratulation; ++i) pass(s, keys);
    expectShown("secret location", {{big, "СЕКРЕТНАЯ ЛОКАЦИЯ", s.secret.captionColour, 280, 30},
                                    {big, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", white, 60, 70},
                                    {big, "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", white, 60, 90},
                                    {big, "0123456789 !?\"#*.,-:[]<>wasd© ", white, 60, 110},
                                    {big, "ПОЗДРАВЛЯЮ С НАХОЖДЕНИЕМ СЕКРЕТА!!!", white, 120, 200},
                                    {s.smallFont.get(), "ДЛЯ ВЫХОДА ЖМИ ENTER", white, 330, 400}});
}

}  // namespace
