// The page draws the desktop C library's random sequence, so that a session
// goes in the browser as it went on the desktop.

#include <gtest/gtest.h>

#include <cstdlib>

#include "web/GlibcRandom.h"

namespace {

TEST(GlibcRandom, DrawsTheCLibrarysSequence) {
    // 0 seeds as 1 does; the time at start-up is a large seed; the last one
    // has the top bit set.
    for (unsigned seed : {0u, 1u, 12345u, 1765000000u, 0xFFFFFFFFu}) {
        std::srand(seed);
        GlibcRandom random(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
}

TEST(GlibcRandom, ReseedingStartsTheSequenceAgain) {
    GlibcRandom random(7);
    random.next();
    random.reseed(12345);
    for (int expected : {383100999, 858300821, 357768173, 455528251, 133005921}) EXPECT_EQ(random.next(), expected);
}

}  // namespace
