// Loudness figures of the game's clips and the rules that keep effects over the music.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lk::mix {

// How the rules read the figures; the defaults are the game's mix.
struct MixRules {
    // Every effect stands at least this far above the loudest music, in dB.
    double overMusicDb = 6.0;
    // No effect stands more than this above the median effect, in dB.
    double overMedianDb = 6.0;
    // The highest sample any clip may reach, as played; 1.0 is full scale.
    double peakLimit = 0.95;
    // The window over which an effect's loudest moment is measured, in seconds.
    double windowSeconds = 0.05;
};

// Samples at `rate` per second and channel, interleaved when `channels` is 2.
struct Samples {
    const float* data = nullptr;
    std::size_t count = 0;
    int channels = 1;
    double rate = 44100.0;
};

double peakOf(const Samples& samples);
// Root mean square over every sample; 0 for none.
double rmsOf(const Samples& samples);
// The highest root mean square over any run of `seconds` (all of a shorter clip).
double loudestWindowRms(const Samples& samples, double seconds);
// Decibels relative to full scale; silence reads as -120.
double toDbfs(double level);

enum class ClipRole { Effect, Music };

// One clip as measured: `levelDbfs` is the loudest window for an effect and the whole-length
// root mean square for music, both at the volume the game plays the clip at.
struct ClipLevel {
    std::string name;
    ClipRole role = ClipRole::Effect;
    double peak = 0.0;
    double levelDbfs = -120.0;
};

// One row of the table, with what the rules make of it.
struct MixRow {
    ClipLevel clip;
    // Effects only: dB over the loudest music and over the median effect.
    double overMusicDb = 0.0;
    double overMedianDb = 0.0;
    // Empty when every rule holds, else the failed rules, comma separated.
    std::string failures;
};

struct MixReport {
    std::vector<MixRow> rows;
    double loudestMusicDbfs = -120.0;
    double medianEffectDbfs = -120.0;
    bool passes() const;
};

MixReport judgeMix(const std::vector<ClipLevel>& clips, const MixRules& rules = {});
// The report as a fixed-width text table with a closing summary line.
std::string formatMix(const MixReport& report, const MixRules& rules = {});

}  // namespace lk::mix
