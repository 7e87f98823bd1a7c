// Renders the music loops: every voice is written into one circular bus, so the loop's end
// flows into its start exactly as any two bars flow into each other. One bus of the loop's
// length is all the float memory a loop takes: the pads are filtered in it before the other
// voices join, and each melody note is written with its echoes rather than echoed afterwards.
#include "engine/audio/synth_music.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lk::synth {
namespace {

// Music sits at least 6 dB under the loudest moment of every effect, which peak up to 0.9;
// the sound-mix report (tools/sound_mix) checks it. A loop's own gain moves it from here.
constexpr float kMusicPeak = 0.3f;

// A stereo pair of buses of exactly one loop's length.
struct Bus {
    explicit Bus(std::size_t n) : left(n, 0.0f), right(n, 0.0f) {}
    // `frame` may run past the end, where it wraps round to the start.
    void add(std::size_t frame, float value, float pan) {
        std::size_t i = frame < left.size() ? frame : frame % left.size();
        left[i] += value * (1.0f - pan);
        right[i] += value * pan;
    }
    Buffer left, right;
};

// A one-pole low-pass over a loop: the filter is first settled on the loop's tail, so the
// first sample sees the state that the last one leaves.
void lowpassLoop(Buffer& b, float cutoffHz) {
    OnePole f(cutoffHz);
    std::size_t warm = std::min<std::size_t>(b.size(), 8192);
    for (std::size_t i = b.size() - warm; i < b.size(); ++i) f.lowpass(b[i]);
    for (float& s : b) s = f.lowpass(s);
}

class Renderer {
public:
    explicit Renderer(const MusicPiece& piece)
        : piece_(piece),
          framesPerBeat_(60.0 / double(piece.bpm) * double(kRate)),
          length_(std::size_t(std::llround(piece.totalBeats() * framesPerBeat_))),
          bus_(length_),
          echoDelay_(frameAt(0.75)),
          rng_(piece.seed) {}

    // Interleaved stereo 16-bit samples of the loop; empty once cancelled.
    std::vector<std::int16_t> run(const std::atomic<bool>* cancel) {
        auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
        int chordCount = int(piece_.chords.size()) * piece_.passes;
        for (int c = 0; c < chordCount; ++c) {
            if (cancelled()) return {};
            padChord(piece_.chords[std::size_t(c) % piece_.chords.size()],
                     double(c) * piece_.beatsPerChord);
        }
        // Only the pads are softened, so they are filtered before the other voices join them.
        lowpassLoop(bus_.left, 1200.0f);
        lowpassLoop(bus_.right, 1200.0f);
        for (int c = 0; c < chordCount; ++c) {
            if (cancelled()) return {};
            const Chord& chord = piece_.chords[std::size_t(c) % piece_.chords.size()];
            double beat = double(c) * piece_.beatsPerChord;
            for (int bar = 0; bar < piece_.beatsPerChord / 4; ++bar)
                bassNote(chord.bass, beat + 4.0 * bar);
        }
        if (cancelled()) return {};
        melodyLine();
        if (cancelled()) return {};
        return toInt16();
    }

private:
    std::size_t frameAt(double beat) const {
        return std::size_t(std::llround(beat * framesPerBeat_));
    }
    float seconds(double beats) const { return float(beats * framesPerBeat_ / double(kRate)); }

    // Four voices of two slightly detuned triangles, the lowest over a soft sine an octave
    // down, fading in slowly and ringing on into the next chord.
    void padChord(const Chord& chord, double beat) {
        Adsr shape{1.2f, 0.8f, 0.8f, 1.8f};
        float hold = seconds(piece_.beatsPerChord);
        std::size_t start = frameAt(beat);
        Buffer envelope(frames(shape.length(hold)));
        for (std::size_t i = 0; i < envelope.size(); ++i)
            envelope[i] = 0.16f * shape.at(float(i) / kRate, hold);
        for (int v = 0; v < 4; ++v) {
            float hz = noteHz(float(chord.pad[v]));
            float sub = v == 0 ? 0.6f : 0.0f;
            Phasor a, b, low;
            float pan = v % 2 ? 0.68f : 0.32f;
            for (std::size_t i = 0; i < envelope.size(); ++i) {
                float s = 0.5f * (triangle(a.next(hz * 1.0025f)) + triangle(b.next(hz * 0.9975f)));
                if (sub > 0.0f) s += sub * sine(low.next(hz * 0.5f));
                bus_.add(start + i, envelope[i] * s, pan);
            }
        }
    }

    void bassNote(int note, double beat) {
        Adsr shape{0.04f, 0.6f, 0.55f, 0.6f};
        float hold = seconds(3.5);
        float hz = noteHz(float(note));
        std::size_t start = frameAt(beat);
        std::size_t count = frames(shape.length(hold));
        Phasor p;
        for (std::size_t i = 0; i < count; ++i) {
            double phase = p.next(hz);
            float s = sine(phase) + 0.2f * triangle(phase);
            bus_.add(start + i, 0.3f * shape.at(float(i) / kRate, hold) * s, 0.5f);
        }
    }

    // Nearest scale step to `index` whose pitch class belongs to the chord.
    int snapToChord(int index, const Chord& chord) const {
        auto inChord = [&](int note) {
            for (int n : chord.pad)
                if ((n - note) % 12 == 0) return true;
            return (chord.bass - note) % 12 == 0;
        };
        int n = int(piece_.scale.size());
        for (int d = 0; d < n; ++d) {
            for (int candidate : {index - d, index + d}) {
                if (candidate >= 0 && candidate < n &&
                    inChord(piece_.scale[std::size_t(candidate)]))
                    return candidate;
            }
        }
        return index;
    }

    // One bar at a time: a rhythm drawn from a few calm patterns (eighth-note onsets), pitches
    // walking the scale in small steps and landing on chord tones on the strong beats.
    void melodyLine() {
        static constexpr bool patterns[][8] = {
            {1, 0, 0, 1, 0, 0, 1, 0}, {1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 1, 0},
            {1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0},
            {1, 0, 1, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 0, 1, 0},
        };
        static constexpr int steps[] = {-2, -1, -1, 0, 1, 1, 2};
        int scaleSize = int(piece_.scale.size());
        int index = scaleSize / 2;
        int bars = piece_.totalBeats() / 4;
        int barsPerPass = bars / piece_.passes;
        for (int bar = 0; bar < bars; ++bar) {
            const Chord& chord =
                piece_.chords[std::size_t(bar * 4 / piece_.beatsPerChord) % piece_.chords.size()];
            bool busy = bar / barsPerPass > 0;
            // The first pass draws from the sparser half of the patterns.
            int pattern = busy ? rng_.below(8) : (rng_.below(4) * 2 + 1) % 8;
            if (bar % 4 == 3 && !busy) pattern = 5;
            for (int slot = 0; slot < 8; ++slot) {
                if (!patterns[pattern][slot]) continue;
                index = std::clamp(index + steps[rng_.below(7)], 0, scaleSize - 1);
                if (slot % 4 == 0) index = snapToChord(index, chord);
                float velocity = 0.75f + 0.25f * rng_.uniform();
                pluckNote(piece_.scale[std::size_t(index)], bar * 4.0 + slot * 0.5, velocity);
            }
        }
    }

    void pluckNote(int note, double beat, float velocity) {
        constexpr float length = 1.8f;
        Buffer s = pluck(noteHz(float(note)), length, 0.45f, 0.35f, rng_);
        // A short attack ramp keeps the burst's first sample from jumping.
        fadeEdges(s, 0.003f, 0.25f);
        float pan = 0.5f + 0.22f * rng_.bipolar();
        std::size_t start = frameAt(beat);
        for (std::size_t i = 0; i < s.size(); ++i) bus_.add(start + i, 0.7f * velocity * s[i], pan);
        echoes(s, start, 0.7f * velocity, pan);
    }

    // Ping-pong echoes of a note, a dotted eighth apart, each from the other side; those of
    // the last notes wrap round to sound at the start of the loop.
    void echoes(const Buffer& note, std::size_t start, float level, float pan) {
        float gain = 1.0f;
        for (int tap = 1; tap <= 4; ++tap) {
            gain *= 0.38f;
            std::size_t at = start + (echoDelay_ * std::size_t(tap)) % length_;
            float side = tap % 2 ? 1.0f - pan : pan;
            for (std::size_t i = 0; i < note.size(); ++i)
                bus_.add(at + i, gain * level * note[i], side);
        }
    }

    // Normalised to the music's peak, set to the loop's own level, then rounded to the mixer's
    // 16 bits; the float bus goes as soon as it is read.
    std::vector<std::int16_t> toInt16() {
        float peak = std::max(peakOf(bus_.left), peakOf(bus_.right));
        float level = kMusicPeak * std::pow(10.0f, piece_.gainDb / 20.0f);
        float scale = peak > 0.0f ? level / peak : 0.0f;
        std::vector<std::int16_t> out(length_ * 2);
        auto quantise = [scale](float v) {
            return static_cast<std::int16_t>(
                std::lround(std::clamp(v * scale, -1.0f, 1.0f) * 32767.0f));
        };
        for (std::size_t i = 0; i < length_; ++i) {
            out[2 * i] = quantise(bus_.left[i]);
            out[2 * i + 1] = quantise(bus_.right[i]);
        }
        bus_ = Bus(0);
        return out;
    }

    const MusicPiece& piece_;
    double framesPerBeat_;
    std::size_t length_;
    Bus bus_;
    std::size_t echoDelay_;
    Rng rng_;
};

}  // namespace

const std::vector<MusicPiece>& musicPieces() {
    // Four calm progressions in different keys and tempi; each loop lasts 29 to 55 seconds.
    // Their gains bring them to one loudness (root mean square) within a few tenths of a dB,
    // none above the loudest loop's level at the common peak.
    static const std::vector<MusicPiece> pieces = {
        {"music_menu",
         66.0f,
         8,
         {{{55, 59, 62, 66}, 43},
          {{52, 55, 59, 62}, 40},
          {{52, 55, 59, 60}, 36},
          {{50, 54, 57, 62}, 38}},
         {67, 69, 71, 74, 76, 79, 81, 83},
         1,
         0x4d454e55u,
         -1.0f},
        {"music_1",
         76.0f,
         8,
         {{{48, 52, 55, 59}, 36},
          {{48, 52, 55, 57}, 45},
          {{48, 52, 53, 57}, 41},
          {{50, 52, 55, 59}, 43}},
         {72, 74, 76, 79, 81, 84, 86, 88},
         2,
         0x31313131u,
         2.5f},
        {"music_2",
         70.0f,
         4,
         {{{53, 57, 60, 64}, 41},
          {{52, 55, 59, 62}, 40},
          {{50, 53, 57, 60}, 38},
          {{48, 52, 55, 59}, 36},
          {{50, 53, 58, 60}, 46},
          {{52, 55, 57, 60}, 45},
          {{50, 53, 55, 58}, 43},
          {{48, 53, 55, 60}, 36}},
         {72, 74, 77, 79, 81, 84, 86, 89},
         2,
         0x32323232u},
        {"music_3",
         84.0f,
         8,
         {{{48, 52, 55, 59}, 45},
          {{48, 52, 53, 57}, 41},
          {{48, 52, 55, 60}, 48},
          {{50, 55, 59, 62}, 43}},
         {69, 72, 74, 76, 79, 81, 84, 86},
         2,
         0x33333333u,
         2.0f},
    };
    return pieces;
}

std::vector<std::int16_t> renderMusic(const MusicPiece& piece, const std::atomic<bool>* cancel) {
    return Renderer(piece).run(cancel);
}

}  // namespace lk::synth
