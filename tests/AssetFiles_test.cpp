// The generated pictures and sounds in data/: the sizes and the see-through
// colour the game's layout relies on, the logo in the middle of the menu, the
// sound format the mixer is opened with, loudness and loop seams, voices that
// fold nothing back, and that the generator gives the same bytes every time.

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/HeadlessTest.h"

namespace fs = std::filesystem;

namespace {

const std::string dataDir = ZOMPLET_ROOT "/data";

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};
constexpr Colour magenta{255, 0, 255};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface loadPicture(const std::string& name) {
    Surface s(SDL_LoadBMP((dataDir + "/img/" + name + ".bmp").c_str()));
    if (!s) ADD_FAILURE() << name << ".bmp does not load: " << SDL_GetError();
    return s;
}

Colour colourAt(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = 0;
    for (int i = 0; i < s->format->BytesPerPixel; ++i) value |= Uint32(p[i]) << (8 * i);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

bool clearAt(SDL_Surface* s, int x, int y) {
    return colourAt(s, x, y) == magenta;
}

const char* const allPictures[] = {"icon",     "player",    "player2",   "player3", "flower", "flower2",
                                   "flower3",  "logo",      "selector",  "land",    "clouds", "grass",
                                   "mushroom", "mushroom2", "mushroom3", "hill",    "volume"};

TEST(Pictures, SizesFitWhereTheGameDrawsThem) {
    // clang-format off
    struct Expected { const char* name; int minW, maxW, minH, maxH; };
    const Expected table[] = {
        {"icon", 32, 32, 32, 32},
        {"player", 80, 200, 48, 200}, {"player2", 80, 200, 48, 200}, {"player3", 80, 200, 48, 200},
        {"flower", 16, 16, 16, 16}, {"flower2", 16, 16, 16, 16}, {"flower3", 16, 16, 16, 16},
        {"mushroom", 16, 16, 16, 16}, {"mushroom2", 16, 16, 16, 16}, {"mushroom3", 16, 16, 16, 16},
        {"land", 16, 16, 16, 16},
        {"grass", 1, 128, 16, 16},       // stands on the ground at y 552
        {"hill", 1, 80, 32, 32},         // at x 0 and 720, y 536: on the ground, inside the window
        {"logo", 100, 500, 20, 280},     // at (150, 40), clear of the first menu line at y 328
        {"selector", 4, 22, 4, 16},      // 24 px left of a text line, 2 px below its top
        {"volume", 4, 14, 4, 16},        // at x 486, before the number at x 500
        {"clouds", 16, 400, 4, 90},      // five rows from y 66, above the grass (checked below)
    };
    // clang-format on
    for (const Expected& e : table) {
        Surface s = loadPicture(e.name);
        ASSERT_TRUE(s);
        EXPECT_GE(s->w, e.minW) << e.name;
        EXPECT_LE(s->w, e.maxW) << e.name;
        EXPECT_GE(s->h, e.minH) << e.name;
        EXPECT_LE(s->h, e.maxH) << e.name;
    }
    Surface cloud = loadPicture("clouds");
    ASSERT_TRUE(cloud);
    EXPECT_LE(66 + 4 * (cloud->h + 7) + cloud->h, 536) << "the lowest clouds reach down to the hills";
}

TEST(Pictures, NoColourCloseToTheSeeThroughOne) {
    // The game keys out exactly magenta; a colour a step away would be drawn
    // as a pink smear where the artist meant nothing.
    for (const char* name : allPictures) {
        Surface s = loadPicture(name);
        ASSERT_TRUE(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Colour c = colourAt(s.get(), x, y);
                if (c == magenta) continue;
                int distance = std::abs(c.r - 255) + c.g + std::abs(c.b - 255);
                ASSERT_GE(distance, 96) << name << " at " << x << "," << y;
            }
    }
}

// The character's three sizes within each walking picture: what lies outside
// them is see-through, and each size stands on its bottom row, so that it
// touches the ground it is placed on.
TEST(Pictures, PlayerSheetsHoldThreeSizesStandingOnTheirBottomRow) {
    const SDL_Rect sizes[] = {{0, 0, 48, 48}, {48, 0, 32, 32}, {48, 32, 16, 16}};
    for (const char* name : {"player", "player2", "player3"}) {
        Surface s = loadPicture(name);
        ASSERT_TRUE(s);
        auto owner = [&](int x, int y) {
            for (const SDL_Rect& r : sizes)
                if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return &r;
            return static_cast<const SDL_Rect*>(nullptr);
        };
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (!owner(x, y)) {
                    ASSERT_TRUE(clearAt(s.get(), x, y)) << name << " at " << x << "," << y;
                }
        for (const SDL_Rect& r : sizes) {
            int lowest = -1, opaque = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    if (!clearAt(s.get(), x, y)) {
                        lowest = y;
                        ++opaque;
                    }
            EXPECT_EQ(lowest, r.y + r.h - 1) << name << " size " << r.w;
            EXPECT_GT(opaque, r.w * r.h / 3) << name << " size " << r.w << " is mostly empty";
        }
    }
}

TEST(Pictures, WalkingFramesAndFlowerFramesDiffer) {
    for (const auto& frames : {std::vector<std::string>{"player", "player2", "player3"},
                               std::vector<std::string>{"flower", "flower2", "flower3"}}) {
        std::vector<std::vector<Colour>> pixels;
        for (const std::string& name : frames) {
            Surface s = loadPicture(name);
            ASSERT_TRUE(s);
            std::vector<Colour> all;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) all.push_back(colourAt(s.get(), x, y));
            pixels.push_back(all);
        }
        EXPECT_NE(pixels[0], pixels[1]) << frames[0];
        EXPECT_NE(pixels[1], pixels[2]) << frames[0];
        EXPECT_NE(pixels[0], pixels[2]) << frames[0];
    }
}

// Mismatching pixels between two columns (or rows) of the tile.
int columnMismatch(SDL_Surface* s, int a, int b) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) n += !(colourAt(s, a, y) == colourAt(s, b, y));
    return n;
}
int rowMismatch(SDL_Surface* s, int a, int b) {
    int n = 0;
    for (int x = 0; x < s->w; ++x) n += !(colourAt(s, x, a) == colourAt(s, x, b));
    return n;
}

TEST(Pictures, GroundTileIsSolidAndJoinsItselfAcrossEveryEdge) {
    Surface s = loadPicture("land");
    ASSERT_TRUE(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) ASSERT_FALSE(clearAt(s.get(), x, y)) << "hole at " << x << "," << y;
    // Tiles lie side by side and two rows deep: the step from the last
    // column to the first (and the last row to the first) must be no harsher
    // than the steps inside the tile.
    int worstColumnStep = 0, worstRowStep = 0;
    for (int i = 0; i + 1 < s->w; ++i) worstColumnStep = std::max(worstColumnStep, columnMismatch(s.get(), i, i + 1));
    for (int i = 0; i + 1 < s->h; ++i) worstRowStep = std::max(worstRowStep, rowMismatch(s.get(), i, i + 1));
    EXPECT_LE(columnMismatch(s.get(), s->w - 1, 0), worstColumnStep);
    EXPECT_LE(rowMismatch(s.get(), s->h - 1, 0), worstRowStep);
}

TEST(Pictures, BonusesAndTheMinusItemDifferInColour) {
    auto average = [](const char* name) {
        Surface s = loadPicture(name);
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = 0; s && y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Colour c = colourAt(s.get(), x, y);
                if (c == magenta) continue;
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                ++n;
            }
        return std::vector<double>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    const char* items[] = {"mushroom", "mushroom2", "mushroom3", "flower"};
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            auto ca = average(items[a]), cb = average(items[b]);
            double d = std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]);
            EXPECT_GT(d, 40) << items[a] << " and " << items[b] << " look alike";
        }
}

class LogoOnTheMenu : public HeadlessTest {};

// The menu lines are centred on the window, so the logo above them must be
// too: its drawn pixels, as the main menu shows them, stand around x 400.
TEST_F(LogoOnTheMenu, StandsInTheMiddleOfTheWindow) {
    pass(s, keys);
    const std::uint32_t background = pixelAt(s.screen, 0, 40);
    int left = 800, right = -1;
    for (int y = 40; y < 328; ++y)  // from the logo's top down to the first menu line
        for (int x = 0; x < 800; ++x)
            if (pixelAt(s.screen, x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no logo on the menu";
    EXPECT_NEAR((left + right + 1) / 2.0, 400, 2) << "drawn from x " << left << " to " << right;
    EXPECT_GT(right - left, 300) << "a logo worth a title screen";
}

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int> samples;
};

std::uint32_t little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(b.at(at + i)) << (8 * i);
    return v;
}

Wav readWavFile(const std::string& path) {
    const std::string name = fs::path(path).stem();
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << name << ".wav is not a WAV file";
        return w;
    }
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        std::size_t size = little(b, at + 4, 4);
        if (id == "fmt ") {
            w.format = int(little(b, at + 8, 2));
            w.channels = int(little(b, at + 10, 2));
            w.rate = int(little(b, at + 12, 4));
            w.bits = int(little(b, at + 22, 2));
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size && at + 9 + i < b.size(); i += 2)
                w.samples.push_back(std::int16_t(little(b, at + 8 + i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

Wav readWav(const std::string& name) {
    return readWavFile(dataDir + "/audio/" + name + ".wav");
}

int peakOf(const Wav& w) {
    int peak = 0;
    for (int s : w.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

struct Length {
    const char* name;
    double minSeconds, maxSeconds;
};
const Length allSounds[] = {
    {"coin", 0.05, 1.0},     {"jumpsm", 0.05, 0.6},  {"jumpb", 0.05, 0.8},   {"powerup", 0.2, 1.5},
    {"powerdown", 0.2, 1.5}, {"flowerup", 0.2, 1.5}, {"pause", 0.05, 0.8},   {"updown", 0.02, 0.3},
    {"select", 0.05, 0.6},   {"main", 30, 120},      {"worldclear", 1.5, 8}, {"gameover", 1.5, 8},
};
const char* const effects[] = {"coin",     "jumpsm", "jumpb",  "powerup", "powerdown",
                               "flowerup", "pause",  "updown", "select"};
const char* const tunes[] = {"main", "worldclear", "gameover"};

// The generator's common peak, about 3 dB below full scale: no sound is
// scaled above it, so none clips, even with a little mixed over it.
constexpr double commonPeak = 0.7 * 32767;

TEST(Sounds, FormatLengthAndNoPeakAboveTheCommonOne) {
    for (const Length& l : allSounds) {
        Wav w = readWav(l.name);
        EXPECT_EQ(w.format, 1) << l.name << ": plain PCM";
        EXPECT_EQ(w.channels, 1) << l.name;
        EXPECT_EQ(w.rate, 22050) << l.name;
        EXPECT_EQ(w.bits, 16) << l.name;
        double seconds = double(w.samples.size()) / 22050;
        EXPECT_GE(seconds, l.minSeconds) << l.name;
        EXPECT_LE(seconds, l.maxSeconds) << l.name;
        EXPECT_LE(peakOf(w), commonPeak + 1) << l.name;
        EXPECT_GT(peakOf(w), commonPeak / 8) << l.name << " is all but silent";
    }
}

// How loud a sound is: the RMS of its sounding part, from the first to the
// last sample that reaches 1 % of full scale, in dB below full scale.
double loudnessOf(const std::string& name) {
    const Wav w = readWav(name);
    auto loud = [](int s) { return std::abs(s) >= 328; };
    auto first = std::find_if(w.samples.begin(), w.samples.end(), loud);
    auto last = std::find_if(w.samples.rbegin(), w.samples.rend(), loud).base();
    if (first >= last) return -200;
    double sum = 0;
    for (auto it = first; it != last; ++it) sum += double(*it) * *it;
    return 20 * std::log10(std::sqrt(sum / double(last - first)) / 32768);
}

TEST(Sounds, EffectsAreEquallyLoudAndTheMusicSitsNearThem) {
    std::map<double, std::string> byLoudness;
    for (const char* name : effects) byLoudness[loudnessOf(name)] = name;
    const double quietest = byLoudness.begin()->first, loudest = byLoudness.rbegin()->first;
    EXPECT_LE(loudest - quietest, 4.0) << byLoudness.rbegin()->second << " at " << loudest << " dB, "
                                       << byLoudness.begin()->second << " at " << quietest << " dB";
    // The tracks play under the effects: near their level, never above them.
    for (const char* name : tunes) {
        EXPECT_LE(loudnessOf(name), loudest + 1) << name;
        EXPECT_GE(loudnessOf(name), quietest - 4) << name;
    }
}

TEST(Sounds, StartAndEndInSilenceWithoutAClick) {
    for (const Length& l : allSounds) {
        if (std::string(l.name) == "main") continue;  // runs round, see below
        Wav w = readWav(l.name);
        ASSERT_GT(w.samples.size(), 100u) << l.name;
        EXPECT_LT(std::abs(w.samples.front()), 200) << l.name;
        EXPECT_LT(std::abs(w.samples.back()), 200) << l.name;
    }
}

TEST(Sounds, RunningThemeLoopsWithoutASeam) {
    Wav w = readWav("main");
    ASSERT_GT(w.samples.size(), 1000u);
    // The jump from the last sample back to the first must look like any
    // other step of the tune, not like a cut.
    std::vector<int> steps;
    for (std::size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    int typicalLargeStep = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), typicalLargeStep);
    // Something plays at the seam: the tune does not fade out and back in.
    int nearSeam = 0;
    for (std::size_t i = w.samples.size() - 2205; i < w.samples.size(); ++i)
        nearSeam = std::max(nearSeam, std::abs(w.samples[i]));
    EXPECT_GT(nearSeam, peakOf(w) / 10);
}

std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), root).string()] = std::string((std::istreambuf_iterator<char>(in)),
                                                                       std::istreambuf_iterator<char>());
        }
    return files;
}

// A fresh folder under /tmp, removed again with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/zomplet-assetgen-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

// Runs the generator on a sources folder; what it prints goes to `said`.
int runGenerator(const fs::path& sources, const fs::path& out, const fs::path& said) {
    const std::string command = std::string("'") + ASSETGEN_BINARY + "' '" + sources.string() + "' '" + out.string() +
                                "' >'" + said.string() + "' 2>&1";
    return std::system(command.c_str());
}

TEST(Generator, WritesTheSameBytesEveryTimeAndSaysNothing) {
    ScratchFolder scratch;
    std::map<std::string, std::string> runs[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path out = scratch.path / std::to_string(i);
        const fs::path said = scratch.path / ("said" + std::to_string(i));
        ASSERT_EQ(runGenerator(ZOMPLET_ROOT "/assets", out, said), 0);
        EXPECT_EQ(fs::file_size(said), 0u) << "the generator printed something";
        runs[i] = filesUnder(out);
    }
    EXPECT_EQ(runs[0].size(), 29u);  // 17 pictures, 12 sounds
    EXPECT_TRUE(runs[0] == runs[1]) << "two runs gave different bytes";
}

// The font is derived from the vendored one by a script of its own.
TEST(Generator, DerivesTheSameFontEveryTimeAsTheBuildDid) {
    ScratchFolder scratch;
    std::string made[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path out = scratch.path / ("NES" + std::to_string(i) + ".ttf");
        const std::string command = std::string("'") + FONT_PYTHON + "' '" + FONT_SCRIPT + "' '" + FONT_ORIGINAL +
                                    "' '" + FONT_GRIDS + "' '" + out.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        made[i] = fileText(out.string());
    }
    EXPECT_FALSE(made[0].empty());
    EXPECT_TRUE(made[0] == made[1]) << "two runs gave different bytes";
    EXPECT_TRUE(made[0] == fileText(dataDir + "/NES.ttf")) << "data/NES.ttf is not what the sources give";
}

// The magnitude spectrum of the samples under a Blackman-Harris window,
// whose side lobes lie 92 dB down; bin k is k * 22050 / size Hz.
std::vector<double> spectrum(const std::vector<int>& samples) {
    std::size_t size = 1;
    while (size < samples.size()) size *= 2;
    std::vector<std::complex<double>> x(size);
    const double twoPi = 6.283185307179586, n = double(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = twoPi * double(i) / n;
        x[i] = samples[i] * (0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t));
    }
    // Radix-2 FFT: bit-reversed order, then butterflies of growing span.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t span = 2; span <= size; span *= 2) {
        const std::complex<double> turn = std::polar(1.0, -twoPi / double(span));
        for (std::size_t at = 0; at < size; at += span) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < span / 2; ++k, w *= turn) {
                const std::complex<double> a = x[at + k], b = w * x[at + k + span / 2];
                x[at + k] = a + b;
                x[at + k + span / 2] = a - b;
            }
        }
    }
    std::vector<double> magnitude(size / 2);
    for (std::size_t k = 0; k < size / 2; ++k) magnitude[k] = std::abs(x[k]);
    return magnitude;
}

// A tone whose pitch runs from `from` to `to` Hz has energy only within
// n * from .. n * to for every harmonic n below half the sample rate.
// Anything else in its spectrum is a harmonic above that folded back down;
// the tones slide little, so that the folds would land between the bands.
TEST(Generator, VoicesFoldNothingBackWhenTheyPlayHighOrSlide) {
    struct Case {
        const char* source;
        double from, to;
    } const cases[] = {
        {"tone pulse duty=0.25 from=1000 to=1050", 1000, 1050},
        {"tone pulse duty=0.125 from=E7", 2637.02, 2637.02},
        {"tone pulse duty=0.5 from=3000 to=3300", 3000, 3300},
        {"tone triangle from=1500 to=1600", 1500, 1600},
        {"tone saw from=1000 to=1050", 1000, 1050},
    };
    ScratchFolder scratch;
    fs::create_directories(scratch.path / "assets/audio");
    fs::create_directories(scratch.path / "assets/img");
    fs::copy_file(ZOMPLET_ROOT "/assets/img/palette.txt", scratch.path / "assets/img/palette.txt");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        std::ofstream(scratch.path / "assets/audio" / ("tone" + std::to_string(i) + ".sfx"))
            << cases[i].source << " len=1.5 attack=0.05 release=0.05\n";
    ASSERT_EQ(runGenerator(scratch.path / "assets", scratch.path / "out", scratch.path / "said"), 0)
        << fileText((scratch.path / "said").string());

    const double margin = 20;  // Hz around each band: the window's main lobe and the fades
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Wav w = readWavFile((scratch.path / "out/audio" / ("tone" + std::to_string(i) + ".wav")).string());
        const std::vector<double> magnitude = spectrum(w.samples);
        const double binHz = 11025.0 / double(magnitude.size());
        double strongest = 0, strongestFolded = 0, foldedAt = 0;
        for (std::size_t k = 0; k < magnitude.size(); ++k) {
            const double hz = double(k) * binHz;
            bool inBand = false;
            for (int n = 1; n * c.from < 11025 && !inBand; ++n)
                inBand = hz > n * c.from - margin && hz < n * c.to + margin;
            strongest = std::max(strongest, magnitude[k]);
            if (!inBand && magnitude[k] > strongestFolded) {
                strongestFolded = magnitude[k];
                foldedAt = hz;
            }
        }
        EXPECT_LT(20 * std::log10(strongestFolded / strongest), -70)
            << c.source << ": a folded partial at " << foldedAt << " Hz";
    }
}

}  // namespace
