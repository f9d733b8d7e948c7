#pragma once

// Sound effects and music made from simple chip voices: pulse, triangle,
// saw and noise, each with a volume envelope and a pitch slide.

#include <string>
#include <vector>

namespace assetgen {

// Every effect and track is scaled so that its loudest sample stands at this
// level, about 3 dB below full scale.
constexpr double peakLevel = 0.7;

// An effect source: a list of tones played one after the other (see
// assets/audio/README). Returns the samples, scaled to the common peak.
std::vector<float> renderEffect(const std::string& path);

// A tune source: tempo, voices, phrases of notes and the order they play in.
std::vector<float> renderTune(const std::string& path);

}  // namespace assetgen
