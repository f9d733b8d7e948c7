#pragma once

// Sound effects and music made from simple chip voices: pulse, triangle,
// saw and noise, each with a volume envelope and a pitch slide.

#include <string>
#include <vector>

namespace assetgen {

// Every effect and track is scaled to one loudness, the RMS of its sounding
// part, so that no sound jumps out of the mix; only a sound whose loudest
// sample would then stand above the common peak, about 3 dB below full
// scale, stays quieter.
constexpr double loudnessLevel = 0.22;  // about 13 dB below full scale
constexpr double peakLevel = 0.7;

// An effect source: a list of tones played one after the other (see
// assets/audio/README). Returns the samples, at the common loudness.
std::vector<float> renderEffect(const std::string& path);

// A tune source: tempo, voices, phrases of notes and the order they play in.
std::vector<float> renderTune(const std::string& path);

}  // namespace assetgen
