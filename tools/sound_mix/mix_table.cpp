// Measures clips and applies the mix rules; knows nothing of where the clips come from.
#include "tools/sound_mix/mix_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lk::mix {

double peakOf(const Samples& samples) {
    double peak = 0.0;
    // Negative swings count as much as positive ones, so samples 0.3 and -0.8 give 0.8; an empty
    // clip gives 0.
    for (std::size_t i = 0; i < samples.count; ++i)
        peak = std::max(peak, std::fabs(double(samples.data[i])));
    return peak;
}

double rmsOf(const Samples& samples) {
    if (samples.count == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < samples.count; ++i)
        sum += double(samples.data[i]) * samples.data[i];
    return std::sqrt(sum / double(samples.count));
}

double loudestWindowRms(const Samples& samples, double seconds) {
    std::size_t channels = std::size_t(std::max(1, samples.channels));
    // The window counts interleaved samples, not frames: 0.05 s at 44100 Hz is 2205 frames, or
    // 4410 samples in stereo. Rounding before multiplying keeps it a whole number of frames.
    std::size_t window = std::size_t(std::lround(seconds * samples.rate)) * channels;
    // A zero window would divide by zero below. An empty clip also leaves here, since any window
    // is at least its count.
    if (window == 0 || window >= samples.count) return rmsOf(samples);
    // A running sum of squares over the window; in doubles, the rounding of a clip's few
    // hundred thousand steps stays far below what a decibel figure shows.
    double best = 0.0, sum = 0.0;
    for (std::size_t i = 0; i < samples.count; ++i) {
        sum += double(samples.data[i]) * samples.data[i];
        // From i == window on, the sum holds one square too many, so the oldest one drops out
        // before the comparison.
        if (i >= window) sum -= double(samples.data[i - window]) * samples.data[i - window];
        // Sums count only once the window is full, first at i == window - 1.
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return std::sqrt(best / double(window));
}

double toDbfs(double level) {
    // The cut-off 1e-6 is itself -120 dB, so the floor joins the curve without a step, and log10
    // never sees zero.
    return level > 1e-6 ? 20.0 * std::log10(level) : -120.0;
}

bool MixReport::passes() const {
    // A report without rows passes.
    return std::all_of(rows.begin(), rows.end(),
                       [](const MixRow& row) { return row.failures.empty(); });
}

namespace {

// Taken by value because sorting reorders it; the caller's list keeps its order.
double median(std::vector<double> values) {
    if (values.empty()) return -120.0;
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    // An even count averages the middle pair: -20 and -10 give -15.
    return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

void addFailure(std::string& failures, const char* rule) {
    if (!failures.empty()) failures += ", ";
    failures += rule;
}

}  // namespace

MixReport judgeMix(const std::vector<ClipLevel>& clips, const MixRules& rules) {
    MixReport report;
    std::vector<double> effects;
    // The loudest music and the median need every clip, so this pass must finish before any row is
    // judged.
    for (const ClipLevel& clip : clips) {
        if (clip.role == ClipRole::Effect) effects.push_back(clip.levelDbfs);
        else report.loudestMusicDbfs = std::max(report.loudestMusicDbfs, clip.levelDbfs);
    }
    report.medianEffectDbfs = median(effects);
    for (const ClipLevel& clip : clips) {
        MixRow row{clip, 0.0, 0.0, {}};
        if (clip.role == ClipRole::Effect) {
            // With music at -20, the median at -19 and an effect at -12, the row reads +8 and +7:
            // clear of the music, but "too loud" under a 6 dB median limit.
            row.overMusicDb = clip.levelDbfs - report.loudestMusicDbfs;
            row.overMedianDb = clip.levelDbfs - report.medianEffectDbfs;
            if (row.overMusicDb < rules.overMusicDb) addFailure(row.failures, "too close to music");
            if (row.overMedianDb > rules.overMedianDb) addFailure(row.failures, "too loud");
        }
        // This rule covers music too; a peak exactly at the limit passes.
        if (clip.peak > rules.peakLimit) addFailure(row.failures, "clips");
        report.rows.push_back(std::move(row));
    }
    return report;
}

std::string formatMix(const MixReport& report, const MixRules& rules) {
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "%-12s %6s %9s %9s %10s  %s\n", "clip", "peak", "dBFS",
                  "vs music", "vs median", "verdict");
    out += line;
    for (const MixRow& row : report.rows) {
        const ClipLevel& clip = row.clip;
        const char* verdict = row.failures.empty() ? "ok" : row.failures.c_str();
        if (clip.role == ClipRole::Effect) {
            std::snprintf(line, sizeof line, "%-12s %6.3f %9.1f %+9.1f %+10.1f  %s\n",
                          clip.name.c_str(), clip.peak, clip.levelDbfs, row.overMusicDb,
                          row.overMedianDb, verdict);
        } else {
            std::snprintf(line, sizeof line, "%-12s %6.3f %9.1f %9s %10s  %s\n", clip.name.c_str(),
                          clip.peak, clip.levelDbfs, "music", "", verdict);
        }
        out += line;
    }
    // The verdict comes from the stored failures, while the limits are only printed, so pass the
    // same rules that judgeMix was given.
    std::snprintf(line, sizeof line,
                  "loudest music %.1f dBFS, median effect %.1f dBFS; rules: effects >= music "
                  "%+.0f dB, <= median %+.0f dB, peaks <= %.2f: %s\n",
                  report.loudestMusicDbfs, report.medianEffectDbfs, rules.overMusicDb,
                  rules.overMedianDb, rules.peakLimit, report.passes() ? "pass" : "FAIL");
    out += line;
    return out;
}

}  // namespace lk::mix
