/*
 * Plays the secret location on a headless game and checks it pass by pass. The scene has two
 * phases: while secretFading is set the sky turns green and the scenery sinks, and after that the
 * message is typed and the character bounces. Most tests put the game straight into the scene with
 * enter(), call skipFade() if they need the second phase, and advance with step(). SecretTrigger
 * instead reaches the scene from a run through held keys, and the last test calls the entry step
 * on a bare SecretState.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "run/PlayerMovement.h"
#include "run/RunFrame.h"
#include "secret/SecretLocation.h"
#include "support/Harness.h"

namespace {

// The same colour as the red 0, green 102, blue 0 at which the fade ends, since 102 is 0x66.
constexpr std::uint32_t darkGreen = 0x006600;

// A run that has just turned into the secret location, with the character
// ducked on the ground where the run left it.
struct SecretLocation : ::testing::Test {
    std::unique_ptr<GameState> s = startHeadless(1);
    Keys keys;

    ~SecretLocation() override {
        s.reset();
        stopHeadless();
    }

    // The order matters. Starting the run resets the scene's state, so a test can enter again
    // after a finished fade; the tier comes before playerY because the height depends on the
    // sprite size; showing is changed last, once the run is set up. At tier 1 the result is 568 -
    // 16 / 2 = 560.
    void enter(bool night = false, int tier = 1) {
        s->scenery.nightMode = night;
        enterScreen(*s, Screen::run);
        applyTier(s->run, tier);
        s->run.playerY = std::int16_t(568 - s->run.playerSrc.h / 2);
        s->showing = Screen::secretLocation;
    }
    void step() { secretStep(*s, keys); }
    int fadePasses() {
        int n = 0;
        // The limit keeps a fade that never ends from hanging the test; the count of 1000 then
        // fails the comparison.
        while (s->secret.secretFading && n < 1000) {
            step();
            ++n;
        }
        return n;
    }
    void skipFade() {
        s->scenery.skyR = s->scenery.skyB = 0;
        s->scenery.skyG = 102;
        s->secret.secretFading = false;
    }
};

TEST_F(SecretLocation, TheSkyFadesToDarkGreenInItsOwnTimeByDayAndAtNight) {
    struct Case {
        bool night;
        int passes;
    };
    // By day the blue part takes longest: it starts at 252 and loses one a pass. At night only
    // green has to change, from 0 to 102.
    for (Case c : {Case{false, 252}, Case{true, 302}}) {
        enter(c.night);
        EXPECT_EQ(fadePasses(), c.passes) << (c.night ? "night" : "day");
        EXPECT_EQ(s->scenery.skyR, 0);
        EXPECT_EQ(s->scenery.skyG, 102);
        EXPECT_EQ(s->scenery.skyB, 0);
        EXPECT_EQ(pixelAt(s->screen, 400, 250), darkGreen);
        EXPECT_TRUE(s->secretActive());
    }
}

TEST_F(SecretLocation, AtNightOnlyGreenRisesTwiceInARowWhereTheCounterWraps) {
    enter(true);
    std::uint8_t lastG = 0;
    bool rose[303]{};
    // Green rises when the counter, 0 on the first pass, is divisible by 3. Up to pass 256 that
    // makes 86 rises, the last at counter 255. The counter then wraps to 0, also divisible by 3,
    // so the remaining 16 rises fall on passes 257, 260 and so on to 302. Without the wrap the
    // last would come on pass 304.
    for (int pass = 1; pass <= 302; ++pass) {
        step();
        EXPECT_EQ(s->scenery.skyR + s->scenery.skyB, 0) << "pass " << pass;
        rose[pass] = s->scenery.skyG != lastG;
        lastG = s->scenery.skyG;
    }
    EXPECT_TRUE(rose[1] && rose[4] && !rose[2] && !rose[3]);
    EXPECT_TRUE(rose[256] && rose[257]) << "counter 255, then 0";
    EXPECT_TRUE(rose[302]);
}

TEST_F(SecretLocation, TheSceneryAndTheCharacterMoveOnePixelAtATime) {
    enter();
    struct Sunk {
        int pass;
        const SDL_Rect& piece;
    };
    // The pieces are references, so y is read live after each step. They sink one pixel every
    // second pass: the lower ground row needs 16 pixels from 584 to 600, hence 32 passes. The rows
    // must stay sorted by pass because the count runs on from one to the next.
    const Sunk sunk[] = {{32, s->scenery.groundTiles[0]},
                         {64, s->scenery.groundTiles[50]},
                         {96, s->scenery.grassTufts[0]},
                         {128, s->scenery.hills[1]}};
    int pass = 0;
    for (const Sunk& x : sunk) {
        for (; pass < x.pass - 1; ++pass) step();
        EXPECT_EQ(x.piece.y, 599) << "pass " << pass;
        step();
        ++pass;
        EXPECT_EQ(x.piece.y, 600) << "pass " << pass;
    }
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(s->scenery.groundTiles[99].y, 600) << "stays just below the window";
    EXPECT_EQ(s->run.playerY, 472) << "rose from 560 and stopped";
    // The sky is still fading on this pass, so the two points are compared with each other and not
    // with a fixed colour.
    EXPECT_EQ(pixelAt(s->screen, 20, 570), pixelAt(s->screen, 20, 300)) << "no ground left";
}

TEST_F(SecretLocation, TheMessageIsTypedOutByWholeCharacters) {
    // 35 characters but 64 bytes, as each Cyrillic letter takes two in UTF-8. One character
    // appears every 15 passes, so the text is complete on pass 35 * 15 = 525. The next beat, on
    // pass 540, takes typedLength to 65, one past the text, and the hint appears.
    const std::string message = "ПОЗДРАВЛЯЮ С НАХОЖДЕНИЕМ СЕКРЕТА!!!";
    enter();
    skipFade();
    const SDL_Rect hint{330, 400, 160, 8};
    const std::string lastButOne = message.substr(0, message.size() - 1);
    const struct {
        int pass;
        std::string shown;
    } steps[] = {{14, ""},          {15, "П"},      {29, "П"},     {30, "ПО"}, {165, "ПОЗДРАВЛЯЮ "},
                 {524, lastButOne}, {525, message}, {539, message}};
    int pass = 0;
    for (const auto& expected : steps) {
        while (pass < expected.pass) {
            step();
            ++pass;
            const std::string shown = s->secret.revealedMessage;
            ASSERT_EQ(message.compare(0, shown.size(), shown), 0) << "pass " << pass;
            // 0xD0 is the first byte of every letter in this message and never the second, so a
            // text ending in it was cut inside a letter.
            ASSERT_TRUE(shown.empty() || static_cast<unsigned char>(shown.back()) != 0xD0)
                << "half a letter on pass " << pass;
        }
        EXPECT_EQ(std::string(s->secret.revealedMessage), expected.shown) << "pass " << pass;
    }
    EXPECT_FALSE(anyPixelOtherThan(s->screen, hint, darkGreen));
    step();
    EXPECT_EQ(s->secret.typedLength, 65);
    EXPECT_TRUE(anyPixelOtherThan(s->screen, hint, darkGreen)) << "the hint on pass 540";
    EXPECT_TRUE(anyPixelOtherThan(s->screen, SDL_Rect{120, 200, 560, 16}, darkGreen));
}

TEST_F(SecretLocation, TheCaptionTakesANewRandomColourEveryFifteenPasses) {
    const SDL_Color inherited{11, 22, 33, 0};  // left by an earlier visit; a run start keeps it
    s->secret.captionColour = inherited;
    enter();
    skipFade();
    // Seeded after enter(), because starting a run draws a random number itself. The declarators
    // below are evaluated left to right, so the draws go to red, green and blue in that order; the
    // second seeding lets the scene draw the same three.
    std::srand(9);
    const int r = std::rand() % 256, g = std::rand() % 256, b = std::rand() % 256;
    std::srand(9);
    for (int pass = 1; pass <= 14; ++pass) step();
    EXPECT_EQ(s->secret.captionColour.r, inherited.r);
    EXPECT_EQ(s->secret.captionColour.b, inherited.b);
    step();
    EXPECT_EQ(s->secret.captionColour.r, r);
    EXPECT_EQ(s->secret.captionColour.g, g);
    EXPECT_EQ(s->secret.captionColour.b, b);
    EXPECT_TRUE(anyPixelOtherThan(s->screen, SDL_Rect{280, 30, 272, 16}, darkGreen));
}

TEST_F(SecretLocation, TheCharacterBouncesWithinTheWindowByItsSize) {
    struct Case {
        int tier;
        int right;
    };
    for (Case c : {Case{1, 784}, Case{3, 752}}) {
        enter(false, c.tier);
        skipFade();
        s->run.playerX = 392;
        int lo = s->run.playerX, hi = s->run.playerX;
        // The first direction is random, so there must be time to reach both walls either way. At
        // 2 pixels a pass, tier 1 needs 196 passes to one wall and 392 to the other, 588 in all.
        for (int i = 0; i < 900; ++i) {
            step();
            lo = std::min<int>(lo, s->run.playerX);
            hi = std::max<int>(hi, s->run.playerX);
        }
        EXPECT_EQ(lo, 0) << "tier " << c.tier;
        EXPECT_EQ(hi, c.right) << "tier " << c.tier;
    }
}

TEST_F(SecretLocation, ReturnLeavesAtOnceInEitherPhase) {
    enter();
    for (int i = 0; i < 10; ++i) step();
    keys.down(SDLK_RETURN);
    step();
    EXPECT_FALSE(s->secretActive());
    EXPECT_TRUE(s->secret.secretFading);

    enter();
    skipFade();
    step();  // Return still held
    EXPECT_FALSE(s->secretActive());
}

// Whole runs: ducking with the jump key held turns the run into the scene.
struct SecretTrigger : ::testing::Test {
    std::unique_ptr<GameState> s = startHeadless(1);
    Keys keys;

    ~SecretTrigger() override {
        s.reset();
        stopHeadless();
    }

    void duckThenHoldJump(int passes) {
        keys.down(SDLK_s);
        for (int i = 0; i < 3; ++i) pass(*s, keys);
        keys.down(SDLK_w);
        for (int i = 0; i < passes; ++i) pass(*s, keys);
    }
};

TEST_F(SecretTrigger, TheRunTurnsIntoTheSceneFromTheNextPass) {
    enterScreen(*s, Screen::run);
    // The change comes during the 250th pass with jump held, but the scene takes its first step
    // only on the pass after it, which brings blue from 252 to 251.
    duckThenHoldJump(249);
    EXPECT_TRUE(s->runActive());
    pass(*s, keys);
    EXPECT_FALSE(s->runActive());
    EXPECT_TRUE(s->secretActive());
    keys.clear();
    pass(*s, keys);
    EXPECT_TRUE(s->secretActive());
    EXPECT_EQ(s->scenery.skyB, 251) << "the fade has begun";
}

// The secret location's entry step, taken as every run starts, on its own
// slice: every visit begins alike, the caption keeps the colour it last
// took, and exactly one random number is drawn, for the first bounce.
TEST(SecretLocationEntry, BeginsAfreshKeepsTheCaptionColourAndDrawsOneNumber) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int bounceDraw = std::rand();
        const int nextDraw = std::rand();
        SecretState secret;
        // Each field gets a value that a fresh start would not leave, so one that is not reset
        // shows up below.
        secret.secretFading = false;
        secret.secretFrameCounter = 200;
        secret.captionColourTick = 9;
        secret.captionColour = {1, 2, 3, 0};
        secret.typewriterTick = 7;
        secret.typedLength = 40;
        std::memset(secret.revealedMessage, 'x', sizeof secret.revealedMessage);
        secret.bounceStep = 0;

        // With the same seed the entry step receives bounceDraw, and the next number equals
        // nextDraw only if exactly one was taken. An odd draw starts the bounce to the right, an
        // even one to the left.
        std::srand(seed);
        prepareSecretLocation(secret);
        EXPECT_TRUE(secret.secretFading);
        EXPECT_EQ(secret.secretFrameCounter, 0);
        EXPECT_EQ(secret.captionColourTick, 0);
        EXPECT_EQ(secret.typewriterTick, 0);
        EXPECT_EQ(secret.typedLength, 0);
        EXPECT_EQ(std::count(std::begin(secret.revealedMessage), std::end(secret.revealedMessage), '\0'),
                  std::ssize(secret.revealedMessage));
        EXPECT_EQ(std::tie(secret.captionColour.r, secret.captionColour.g, secret.captionColour.b),
                  std::make_tuple(1, 2, 3));
        EXPECT_EQ(secret.bounceStep, bounceDraw % 2 != 0 ? 2 : -2);
        EXPECT_EQ(std::rand(), nextDraw);
    }
}

}  // namespace
