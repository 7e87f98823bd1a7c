// Prints the loudness table of every synthesised effect and music loop and exits non-zero when
// the mix breaks a rule, so that a change to a recipe cannot push an effect under the music.
#include <cstdio>
#include <vector>

#include "engine/audio/clip_library.h"
#include "tools/sound_mix/mix_table.h"

namespace {

// Both music players leave their sources at full volume (the prepared music objects set none,
// and switching the music on sets 1), and the music ignores the sound switch. An effect is
// measured at full volume too, the default of its source.
constexpr double kMusicVolume = 1.0;
constexpr double kEffectVolume = 1.0;

lk::mix::ClipLevel measure(const lk::AudioClip& clip, lk::ClipKind kind,
                           const lk::mix::MixRules& rules) {
    bool music = kind == lk::ClipKind::Music;
    double volume = music ? kMusicVolume : kEffectVolume;
    std::vector<float> played;
    played.reserve(clip.frameCount() * std::size_t(clip.channels()));
    for (std::size_t f = 0; f < clip.frameCount(); ++f) {
        for (int c = 0; c < clip.channels(); ++c)
            played.push_back(float(volume * clip.sample(f, c)));
    }
    lk::mix::Samples samples{played.data(), played.size(), clip.channels(),
                             double(lk::AudioClip::kSampleRate)};
    double level =
        music ? lk::mix::rmsOf(samples) : lk::mix::loudestWindowRms(samples, rules.windowSeconds);
    return {clip.name(), music ? lk::mix::ClipRole::Music : lk::mix::ClipRole::Effect,
            lk::mix::peakOf(samples), lk::mix::toDbfs(level)};
}

}  // namespace

int main() {
    lk::mix::MixRules rules;
    lk::ClipLibrary library;
    std::vector<lk::mix::ClipLevel> levels;
    for (const lk::ClipLibrary::Entry& entry : lk::ClipLibrary::entries()) {
        lk::ClipResult made = library.get(entry.name);
        if (!made) {
            std::fprintf(stderr, "%s\n", made.error.c_str());
            return 1;
        }
        levels.push_back(measure(*made.clip, entry.kind, rules));
    }
    lk::mix::MixReport report = lk::mix::judgeMix(levels, rules);
    std::fputs(lk::mix::formatMix(report, rules).c_str(), stdout);
    return report.passes() ? 0 : 1;
}
