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

}  // namespace

// The loop is made in stages, each cut into blocks: the pads and the bass a stretch of one
// voice or note at a time, the pads' filter, the peak and the final rounding a stretch of
// frames at a time, the melody a note or one of its echoes at a time. Every block carries on from
// the state the last one left, so the samples are the same however the blocks are spread.
class LoopRenderer {
public:
    explicit LoopRenderer(const MusicPiece& piece)
        : piece_(piece),
          framesPerBeat_(60.0 / double(piece.bpm) * double(kRate)),
          length_(std::size_t(std::llround(piece.totalBeats() * framesPerBeat_))),
          chordCount_(int(piece.chords.size()) * piece.passes),
          bus_(length_),
          echoDelay_(frameAt(0.75)),
          rng_(piece.seed) {}

    bool done() const { return stage_ == Stage::Done; }

    void renderBlock() {
        switch (stage_) {
            case Stage::Pads:
                padBlock();
                break;
            case Stage::PadFilter:
                filterBlock();
                break;
            case Stage::Bass:
                bassBlock();
                break;
            case Stage::Melody:
                melodyBlock();
                break;
            case Stage::Peak:
                peakBlock();
                break;
            case Stage::Output:
                outputBlock();
                break;
            case Stage::Done:
                break;
        }
    }

    std::vector<std::int16_t> take() { return std::move(out_); }

private:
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

    enum class Stage { Pads, PadFilter, Bass, Melody, Peak, Output, Done };
    // Frames one block covers of a pad voice, a bass note, the filter, the peak or the
    // rounding: a millisecond or two of work in a browser.
    static constexpr std::size_t kFramesPerBlock = 1 << 14;
    static constexpr int kEchoes = 4;

    std::size_t frameAt(double beat) const {
        return std::size_t(std::llround(beat * framesPerBeat_));
    }
    float seconds(double beats) const { return float(beats * framesPerBeat_ / double(kRate)); }
    const Chord& chordAt(int c) const {
        return piece_.chords[std::size_t(c) % piece_.chords.size()];
    }
    // Moves to the next stage once `next_` has counted to `count`.
    void finishStageAt(int count, Stage following) {
        if (next_ < count) return;
        next_ = 0;
        stage_ = following;
    }

    // Four voices of two slightly detuned triangles, the lowest over a soft sine an octave
    // down, fading in slowly and ringing on into the next chord; a stretch of one voice a
    // block, its oscillators carried from the last.
    void padBlock() {
        Adsr shape{1.2f, 0.8f, 0.8f, 1.8f};
        float hold = seconds(piece_.beatsPerChord);
        if (next_ == 0) envelope_.assign(frames(shape.length(hold)), 0.0f);
        int stretches = int((envelope_.size() + kFramesPerBlock - 1) / kFramesPerBlock);
        int chord = next_ / (4 * stretches), voice = next_ / stretches % 4;
        std::size_t from = std::size_t(next_ % stretches) * kFramesPerBlock;
        std::size_t to = std::min(envelope_.size(), from + kFramesPerBlock);
        if (from == 0) padPhase_ = {};
        // Every chord has the same envelope, made by the first voice of the first chord.
        if (chord == 0 && voice == 0) {
            for (std::size_t i = from; i < to; ++i)
                envelope_[i] = 0.16f * shape.at(float(i) / kRate, hold);
        }
        std::size_t start = frameAt(double(chord) * piece_.beatsPerChord);
        float hz = noteHz(float(chordAt(chord).pad[voice]));
        float sub = voice == 0 ? 0.6f : 0.0f;
        float pan = voice % 2 ? 0.68f : 0.32f;
        auto& [a, b, low] = padPhase_;
        for (std::size_t i = from; i < to; ++i) {
            float s = 0.5f * (triangle(a.next(hz * 1.0025f)) + triangle(b.next(hz * 0.9975f)));
            if (sub > 0.0f) s += sub * sine(low.next(hz * 0.5f));
            bus_.add(start + i, envelope_[i] * s, pan);
        }
        ++next_;
        if (next_ < chordCount_ * 4 * stretches) return;
        envelope_ = Buffer();
        next_ = 0;
        stage_ = Stage::PadFilter;
    }

    // Only the pads are softened, so they are filtered before the other voices join them: a
    // one-pole low-pass over each side of the loop, first settled on the loop's tail so the
    // first sample sees the state that the last one leaves.
    void filterBlock() {
        std::size_t blocksPerSide = (length_ + kFramesPerBlock - 1) / kFramesPerBlock;
        Buffer& side = std::size_t(next_) < blocksPerSide ? bus_.left : bus_.right;
        std::size_t from = (std::size_t(next_) % blocksPerSide) * kFramesPerBlock;
        if (from == 0) {
            filter_ = OnePole(1200.0f);
            std::size_t warm = std::min<std::size_t>(length_, 8192);
            for (std::size_t i = length_ - warm; i < length_; ++i) filter_.lowpass(side[i]);
        }
        std::size_t to = std::min(length_, from + kFramesPerBlock);
        for (std::size_t i = from; i < to; ++i) side[i] = filter_.lowpass(side[i]);
        ++next_;
        finishStageAt(int(2 * blocksPerSide), Stage::Bass);
    }

    // The bass: one note a bar, the chord's root; a stretch of a note a block.
    void bassBlock() {
        Adsr shape{0.04f, 0.6f, 0.55f, 0.6f};
        float hold = seconds(3.5);
        std::size_t count = frames(shape.length(hold));
        int stretches = int((count + kFramesPerBlock - 1) / kFramesPerBlock);
        int barsPerChord = piece_.beatsPerChord / 4;
        int note = next_ / stretches;
        int chord = note / barsPerChord, bar = note % barsPerChord;
        std::size_t from = std::size_t(next_ % stretches) * kFramesPerBlock;
        std::size_t to = std::min(count, from + kFramesPerBlock);
        if (from == 0) bassPhase_ = Phasor();
        float hz = noteHz(float(chordAt(chord).bass));
        std::size_t start = frameAt(double(chord) * piece_.beatsPerChord + 4.0 * bar);
        for (std::size_t i = from; i < to; ++i) {
            double phase = bassPhase_.next(hz);
            float s = sine(phase) + 0.2f * triangle(phase);
            bus_.add(start + i, 0.3f * shape.at(float(i) / kRate, hold) * s, 0.5f);
        }
        ++next_;
        finishStageAt(chordCount_ * barsPerChord * stretches, Stage::Melody);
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

    // A rhythm drawn bar by bar from a few calm patterns (eighth-note onsets), pitches walking
    // the scale in small steps and landing on chord tones on the strong beats. A block writes
    // one note or one of its echoes; `next_` counts the bars.
    void melodyBlock() {
        if (!note_.sound.empty()) {
            writeNoteTap();
            return;
        }
        static constexpr bool patterns[][8] = {
            {1, 0, 0, 1, 0, 0, 1, 0}, {1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 1, 0},
            {1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0},
            {1, 0, 1, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 0, 1, 0},
        };
        static constexpr int steps[] = {-2, -1, -1, 0, 1, 1, 2};
        int scaleSize = int(piece_.scale.size());
        int bars = piece_.totalBeats() / 4;
        int barsPerPass = bars / piece_.passes;
        for (; next_ < bars; ++next_, melodySlot_ = 0) {
            int bar = next_;
            const Chord& chord = chordAt(bar * 4 / piece_.beatsPerChord);
            bool busy = bar / barsPerPass > 0;
            if (melodySlot_ == 0) {
                if (bar == 0) melodyIndex_ = scaleSize / 2;
                // The first pass draws from the sparser half of the patterns.
                melodyPattern_ = busy ? rng_.below(8) : (rng_.below(4) * 2 + 1) % 8;
                if (bar % 4 == 3 && !busy) melodyPattern_ = 5;
            }
            while (melodySlot_ < 8) {
                int slot = melodySlot_++;
                if (!patterns[melodyPattern_][slot]) continue;
                melodyIndex_ = std::clamp(melodyIndex_ + steps[rng_.below(7)], 0, scaleSize - 1);
                if (slot % 4 == 0) melodyIndex_ = snapToChord(melodyIndex_, chord);
                float velocity = 0.75f + 0.25f * rng_.uniform();
                pluckNote(piece_.scale[std::size_t(melodyIndex_)], bar * 4.0 + slot * 0.5,
                          velocity);
                return;
            }
        }
        next_ = 0;
        stage_ = Stage::Peak;
    }

    void pluckNote(int note, double beat, float velocity) {
        constexpr float length = 1.8f;
        note_.sound = pluck(noteHz(float(note)), length, 0.45f, 0.35f, rng_);
        // A short attack ramp keeps the burst's first sample from jumping.
        fadeEdges(note_.sound, 0.003f, 0.25f);
        note_.pan = 0.5f + 0.22f * rng_.bipolar();
        note_.start = frameAt(beat);
        note_.level = 0.7f * velocity;
        note_.tap = 0;
        writeNoteTap();
    }

    // The note itself (tap 0), then its ping-pong echoes, a dotted eighth apart, each from the
    // other side; those of the last notes wrap round to sound at the start of the loop.
    void writeNoteTap() {
        const Buffer& sound = note_.sound;
        if (note_.tap == 0) {
            for (std::size_t i = 0; i < sound.size(); ++i)
                bus_.add(note_.start + i, note_.level * sound[i], note_.pan);
        } else {
            float gain = 1.0f;
            for (int tap = 1; tap <= note_.tap; ++tap) gain *= 0.38f;
            std::size_t at = note_.start + (echoDelay_ * std::size_t(note_.tap)) % length_;
            float side = note_.tap % 2 ? 1.0f - note_.pan : note_.pan;
            for (std::size_t i = 0; i < sound.size(); ++i)
                bus_.add(at + i, gain * note_.level * sound[i], side);
        }
        if (++note_.tap > kEchoes) note_.sound.clear();
    }

    // The loudest sample of the loop, found a stretch at a time, sets the output's scale.
    void peakBlock() {
        std::size_t from = std::size_t(next_) * kFramesPerBlock;
        std::size_t to = std::min(length_, from + kFramesPerBlock);
        for (std::size_t i = from; i < to; ++i)
            peak_ = std::max({peak_, std::abs(bus_.left[i]), std::abs(bus_.right[i])});
        ++next_;
        if (to < length_) return;
        next_ = 0;
        stage_ = Stage::Output;
    }

    // Normalised to the music's peak, set to the loop's own level, then rounded to the mixer's
    // 16 bits, a stretch of frames a block; the float bus goes as soon as the last is read.
    void outputBlock() {
        float level = kMusicPeak * std::pow(10.0f, piece_.gainDb / 20.0f);
        float scale = peak_ > 0.0f ? level / peak_ : 0.0f;
        auto quantise = [scale](float v) {
            return static_cast<std::int16_t>(
                std::lround(std::clamp(v * scale, -1.0f, 1.0f) * 32767.0f));
        };
        // Reserved, not filled, so the memory is touched a block at a time.
        if (next_ == 0) out_.reserve(length_ * 2);
        std::size_t from = std::size_t(next_) * kFramesPerBlock;
        std::size_t to = std::min(length_, from + kFramesPerBlock);
        for (std::size_t i = from; i < to; ++i) {
            out_.push_back(quantise(bus_.left[i]));
            out_.push_back(quantise(bus_.right[i]));
        }
        ++next_;
        if (to < length_) return;
        bus_ = Bus(0);
        stage_ = Stage::Done;
    }

    const MusicPiece& piece_;
    double framesPerBeat_;
    std::size_t length_;
    int chordCount_;
    Bus bus_;
    std::size_t echoDelay_;
    Rng rng_;
    Stage stage_ = Stage::Pads;
    // The next block's place within its stage: a chord's voice, a stretch, a chord, a bar.
    int next_ = 0;
    // The pads' envelope of the current chord, shared by its four voices.
    Buffer envelope_;
    struct PadPhase {
        Phasor a, b, low;
    } padPhase_;
    Phasor bassPhase_;
    OnePole filter_;
    int melodyIndex_ = 0;
    int melodyPattern_ = 0;
    // The next eighth of the current bar to look at.
    int melodySlot_ = 0;
    // The melody note being written, with its echoes; empty between notes.
    struct Note {
        Buffer sound;
        std::size_t start = 0;
        float level = 0.0f;
        float pan = 0.5f;
        int tap = 0;
    } note_;
    float peak_ = 0.0f;
    std::vector<std::int16_t> out_;
};

MusicRender::MusicRender(const MusicPiece& piece)
    : renderer_(std::make_unique<LoopRenderer>(piece)) {}

MusicRender::~MusicRender() = default;

bool MusicRender::renderBlock() {
    if (renderer_->done()) return false;
    renderer_->renderBlock();
    return !renderer_->done();
}

bool MusicRender::done() const {
    return renderer_->done();
}

std::vector<std::int16_t> MusicRender::take() {
    return renderer_->take();
}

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
    MusicRender render(piece);
    while (render.renderBlock()) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return {};
    }
    return render.take();
}

}  // namespace lk::synth
