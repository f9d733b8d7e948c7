#include "tools/assetgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "tools/assetgen/OutputFiles.h"
#include "tools/assetgen/SourceText.h"

namespace assetgen {

namespace {

constexpr double twoPi = 6.283185307179586;

enum class Wave { pulse, triangle, saw, noise };

struct Tone {
    Wave wave = Wave::pulse;
    double from = 440, to = 440;  // Hz; a noise tone's rate of change
    double length = 0.1;          // seconds
    double volume = 1;
    double duty = 0.5;
    double attack = 0.004, release = 0.012;                 // linear fades at both ends
    double decay = 0, sustain = 0;                          // exponential fall towards the sustain level
    int steps = 0;                                          // the slide in this many even steps, 0 for smooth
    double vibrato = 0, vibratoRate = 6, vibratoDelay = 0;  // depth in semitones
};

Wave parseWave(const std::string& word) {
    static const std::map<std::string, Wave> waves{
        {"pulse", Wave::pulse}, {"triangle", Wave::triangle}, {"saw", Wave::saw}, {"noise", Wave::noise}};
    auto it = waves.find(word);
    if (it == waves.end()) throw SourceError("unknown wave " + word);
    return it->second;
}

// Fills in what a line says about a tone; what it leaves out stays as given.
Tone toneFrom(const Settings& s, Tone t) {
    if (s.has("from")) t.from = t.to = parsePitch(s.text("from", ""));
    if (s.has("to")) t.to = parsePitch(s.text("to", ""));
    t.length = s.number("len", t.length);
    t.volume = s.number("vol", t.volume);
    t.duty = s.number("duty", t.duty);
    t.attack = s.number("attack", t.attack);
    t.release = s.number("release", t.release);
    t.decay = s.number("decay", t.decay);
    t.sustain = s.number("sustain", t.sustain);
    t.steps = int(s.number("steps", t.steps));
    t.vibrato = s.number("vib", t.vibrato);
    t.vibratoRate = s.number("rate", t.vibratoRate);
    t.vibratoDelay = s.number("delay", t.vibratoDelay);
    return t;
}

double envelope(const Tone& t, double time) {
    double level = t.decay > 0 ? t.sustain + (1 - t.sustain) * std::exp(-time / t.decay) : 1.0;
    level *= std::min(1.0, time / t.attack);
    level *= std::min(1.0, (t.length - time) / t.release);
    return std::max(0.0, level) * t.volume;
}

double frequency(const Tone& t, double time) {
    double u = time / t.length;
    if (t.steps > 1) u = std::min(1.0, std::floor(u * t.steps) / (t.steps - 1));
    double f = t.from * std::pow(t.to / t.from, u);
    if (t.vibrato > 0 && time > t.vibratoDelay)
        f *= std::pow(2.0, t.vibrato / 12.0 * std::sin(twoPi * t.vibratoRate * (time - t.vibratoDelay)));
    return f;
}

// A jump in a pitched wave's period: where it falls (0..1) and by how much.
struct Jump {
    double phase, size;
};

// The pitched waves as their jumps. Between its jumps each wave is flat or
// climbs evenly, so the jumps alone set its harmonics. Harmonic 0, the mean,
// is left out: every wave is centred on zero whatever its width, so narrow
// pulses carry no offset that would thump at a note's ends.
std::vector<Jump> jumpsOf(const Tone& t) {
    switch (t.wave) {
        case Wave::pulse: return {{0, 2}, {t.duty, -2}};
        case Wave::saw: return {{0, -2}};
        case Wave::triangle: {
            // The chip triangle: fifteen levels up and down, each a thirtieth
            // of the period, the top and the bottom level two thirtieths.
            std::vector<Jump> jumps;
            for (int j = 1; j < 30; ++j)
                if (j != 15) jumps.push_back({j / 30.0, (j < 15 ? 2 : -2) / 15.0});
            return jumps;
        }
        case Wave::noise: break;
    }
    return {};
}

constexpr double topOfBand = sampleRate / 2.0;
// Harmonics above this fade out towards the top of the band, so that a
// sliding tone loses them gently instead of switching them off.
constexpr double fadeFrom = 0.75 * topOfBand;

double fadeNearTheTop(double f) {
    return f <= fadeFrom ? 1.0 : 0.5 + 0.5 * std::cos(twoPi / 2 * (f - fadeFrom) / (topOfBand - fadeFrom));
}

// A pitched wave built from its harmonics below half the sample rate only:
// nothing folds back into false tones, however high a note plays or slides.
class BandLimitedWave {
public:
    BandLimitedWave(const std::vector<Jump>& jumps, double lowestFrequency) {
        const int count = int(topOfBand / lowestFrequency) + 1;
        for (int n = 1; n <= count; ++n) {
            // A jump J at phase p gives harmonic n the part J e^(-2 pi i n p) / (2 pi i n).
            double re = 0, im = 0;
            for (const Jump& j : jumps) {
                double angle = twoPi * n * j.phase, scale = j.size / (twoPi * n);
                re -= scale * std::sin(angle);
                im -= scale * std::cos(angle);
            }
            cosine.push_back(2 * re);
            sine.push_back(-2 * im);
        }
    }

    double at(double phase, double f) const {
        const double c1 = std::cos(twoPi * phase), s1 = std::sin(twoPi * phase);
        double c = c1, s = s1, sum = 0;
        for (std::size_t n = 1; n <= cosine.size() && n * f < topOfBand; ++n) {
            sum += (cosine[n - 1] * c + sine[n - 1] * s) * fadeNearTheTop(n * f);
            const double next = c * c1 - s * s1;  // turns on to the next harmonic
            s = s * c1 + c * s1;
            c = next;
        }
        return sum;
    }

private:
    std::vector<double> cosine, sine;  // the amplitudes of harmonics 1, 2, ...
};

double lowestFrequency(const Tone& t) {
    return std::min(t.from, t.to) * std::pow(2.0, -t.vibrato / 12.0);
}

// Adds one tone into the buffer from sample `start`; with `wrap` its tail
// continues at the buffer's beginning, so a looping track has no seam.
void addTone(std::vector<float>& buffer, long start, const Tone& t, bool wrap) {
    const long count = long(t.length * sampleRate);
    const BandLimitedWave wave(jumpsOf(t), lowestFrequency(t));
    double phase = 0;
    std::uint32_t noise = 1;  // 15-bit shift register, the same sequence every time
    double noiseLevel = 1;
    for (long i = 0; i < count; ++i) {
        double time = double(i) / sampleRate;
        double f = frequency(t, time);
        double value = t.wave == Wave::noise ? noiseLevel : wave.at(phase, f);
        phase += f / sampleRate;
        while (phase >= 1) {
            phase -= 1;
            if (t.wave == Wave::noise) {
                std::uint32_t bit = (noise ^ (noise >> 1)) & 1;
                noise = (noise >> 1) | (bit << 14);
                noiseLevel = (noise & 1) ? 1 : -1;
            }
        }
        long at = start + i;
        if (wrap) at %= long(buffer.size());
        if (at >= long(buffer.size())) buffer.resize(std::size_t(at) + 1, 0.0f);
        buffer[std::size_t(at)] += float(value * envelope(t, time));
    }
}

// The loudness of a sound: the RMS of its sounding part, from the first to
// the last sample that reaches `quiet`, which some sample must.
double loudness(const std::vector<float>& samples, float quiet) {
    auto loud = [quiet](float s) { return std::abs(s) >= quiet; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    double sum = 0;
    for (auto it = first; it != last; ++it) sum += double(*it) * *it;
    return std::sqrt(sum / double(last - first));
}

// Brings a sound to the common loudness, unless its loudest sample would then
// stand above the common peak.
void normalise(std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak == 0) return;
    const double rms = loudness(samples, peak / 64);
    const double gain = std::min(peakLevel / peak, loudnessLevel / rms);
    for (float& s : samples) s = float(s * gain);
}

Tone toneLine(const SourceLine& line, const std::string& path, std::size_t waveAt, Tone base) {
    try {
        if (waveAt >= line.words.size()) throw SourceError("missing wave");
        Settings s = splitSettings(line.words, waveAt + 1);
        base.wave = parseWave(line.words[waveAt]);
        return toneFrom(s, base);
    } catch (const SourceError& e) {
        fail(path, line.number, e.what());
    }
}

}  // namespace

std::vector<float> renderEffect(const std::string& path) {
    std::vector<float> samples;
    double cursor = 0;
    for (const SourceLine& line : readSourceLines(path)) {
        Settings s = splitSettings(line.words, 1);
        double at = s.number("at", cursor);
        if (line.words[0] == "rest") {
            cursor = at + s.number("len", 0);
            continue;
        }
        if (line.words[0] != "tone") fail(path, line.number, "expected 'tone' or 'rest'");
        Tone tone = toneLine(line, path, 1, Tone{});
        // "notes=C5,E5,G5" plays the tone once on each note, one after another.
        std::string notes = s.text("notes", "");
        std::vector<double> pitches;
        for (std::size_t p = 0; !notes.empty() && p != std::string::npos;) {
            std::size_t comma = notes.find(',', p);
            pitches.push_back(parsePitch(notes.substr(p, comma == std::string::npos ? comma : comma - p)));
            p = comma == std::string::npos ? comma : comma + 1;
        }
        if (pitches.empty()) pitches.push_back(tone.from);
        for (double pitch : pitches) {
            tone.to = tone.to * pitch / tone.from;
            tone.from = pitch;
            addTone(samples, long(at * sampleRate), tone, false);
            at += tone.length;
        }
        cursor = at;
    }
    normalise(samples);
    return samples;
}

namespace {

struct Voice {
    Tone tone;
    double gate = 0.9;  // share of a note's steps that it sounds
    int echoSteps = 0;  // a softer copy of every note this many steps later
    double echoVolume = 0.3;
    bool kit = false;  // plays the drums instead of pitches
    std::vector<std::string> notes;
};

struct Tune {
    double tempo = 120;
    int stepsPerBeat = 4;
    bool loop = false;
    double tail = 1.0;
    std::map<std::string, Voice> voices;
    std::vector<std::string> voiceOrder;
    std::map<std::string, Tone> drums;
    std::map<std::string, std::vector<std::string>> phrases;
};

Tune readTune(const std::string& path) {
    Tune tune;
    for (const SourceLine& line : readSourceLines(path)) {
        const auto& w = line.words;
        auto need = [&](std::size_t n) {
            if (w.size() < n) fail(path, line.number, "too few words");
        };
        try {
            if (w[0] == "tempo") {
                need(2);
                tune.tempo = parseNumber(w[1]);
            } else if (w[0] == "steps") {
                need(2);
                tune.stepsPerBeat = int(parseNumber(w[1]));
            } else if (w[0] == "loop")
                tune.loop = true;
            else if (w[0] == "tail") {
                need(2);
                tune.tail = parseNumber(w[1]);
            } else if (w[0] == "voice") {
                need(3);
                Voice v;
                v.kit = w[2] == "kit";
                if (!v.kit) v.tone = toneLine(line, path, 2, Tone{});
                Settings s = splitSettings(w, 3);
                v.tone.volume = s.number("vol", 1);
                v.gate = s.number("gate", v.gate);
                v.echoSteps = int(s.number("echo", 0));
                v.echoVolume = s.number("echovol", v.echoVolume);
                tune.voices[w[1]] = v;
                tune.voiceOrder.push_back(w[1]);
            } else if (w[0] == "drum") {
                need(3);
                tune.drums[w[1]] = toneLine(line, path, 2, Tone{});
            } else if (w[0] == "phrase") {
                need(2);
                auto& notes = tune.phrases[w[1]];
                notes.insert(notes.end(), w.begin() + 2, w.end());
            } else if (w[0] == "play") {
                need(3);
                auto voice = tune.voices.find(w[1]);
                if (voice == tune.voices.end()) fail(path, line.number, "no voice " + w[1]);
                for (std::size_t i = 2; i < w.size(); ++i) {
                    auto phrase = tune.phrases.find(w[i]);
                    if (phrase == tune.phrases.end()) fail(path, line.number, "no phrase " + w[i]);
                    auto& notes = voice->second.notes;
                    notes.insert(notes.end(), phrase->second.begin(), phrase->second.end());
                }
            } else
                fail(path, line.number, "unknown line " + w[0]);
        } catch (const SourceError& e) {
            if (std::string(e.what()).find(path) == 0) throw;
            fail(path, line.number, e.what());
        }
    }
    return tune;
}

// A note word: "C5" for one step, "C5:3" for three; "-" or "." rests.
std::pair<std::string, int> splitNote(const std::string& word) {
    std::size_t colon = word.find(':');
    if (colon == std::string::npos) return {word, 1};
    return {word.substr(0, colon), int(parseNumber(word.substr(colon + 1)))};
}

}  // namespace

std::vector<float> renderTune(const std::string& path) {
    Tune tune = readTune(path);
    const double stepSeconds = 60.0 / tune.tempo / tune.stepsPerBeat;
    auto sampleOfStep = [&](long step) { return long(std::lround(step * stepSeconds * sampleRate)); };

    // Every voice must fill the same number of steps, or the loop would drift.
    long totalSteps = -1;
    for (const std::string& name : tune.voiceOrder) {
        long steps = 0;
        for (const std::string& word : tune.voices[name].notes) steps += splitNote(word).second;
        if (totalSteps >= 0 && steps != totalSteps)
            throw SourceError(path + ": voice " + name + " lasts " + std::to_string(steps) + " steps, others " +
                              std::to_string(totalSteps));
        totalSteps = steps;
    }
    std::vector<float> samples(std::size_t(sampleOfStep(std::max(totalSteps, 0L))), 0.0f);
    if (!tune.loop) samples.resize(samples.size() + std::size_t(tune.tail * sampleRate), 0.0f);

    for (const std::string& name : tune.voiceOrder) {
        const Voice& voice = tune.voices[name];
        long step = 0;
        for (const std::string& word : voice.notes) {
            auto [what, steps] = splitNote(word);
            long start = sampleOfStep(step);
            step += steps;
            if (what == "-" || what == ".") continue;
            Tone tone;
            if (voice.kit) {
                auto drum = tune.drums.find(what);
                if (drum == tune.drums.end()) throw SourceError(path + ": no drum " + what);
                tone = drum->second;
            } else {
                tone = voice.tone;
                tone.from = tone.to = parsePitch(what);
                tone.length = steps * stepSeconds * voice.gate;
            }
            tone.volume *= voice.tone.volume;
            addTone(samples, start, tone, tune.loop);
            if (voice.echoSteps > 0) {
                tone.volume *= voice.echoVolume;
                addTone(samples, sampleOfStep(step - steps + voice.echoSteps), tone, tune.loop);
            }
        }
    }
    normalise(samples);
    return samples;
}

}  // namespace assetgen
