// The game's background music: calm loops of soft pads, a round bass and a plucked melody,
// composed from fixed chord tables and a fixed seed, rendered as stereo at 44100 Hz.
#pragma once

#include <atomic>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace lk::synth {

struct Chord {
    // MIDI notes of the pad voicing, low to high.
    int pad[4];
    // MIDI note of the bass under it.
    int bass;
};

struct MusicPiece {
    std::string_view name;
    float bpm = 72.0f;
    int beatsPerChord = 8;
    std::vector<Chord> chords;
    // MIDI notes the melody may use, ascending.
    std::vector<int> scale;
    // How many times the progression runs before the loop closes; later passes carry a
    // busier melody.
    int passes = 2;
    std::uint32_t seed = 1;
    // Decibels on the loop after it is brought to the music's peak, so that loops of sparser
    // or denser texture still sound equally loud.
    float gainDb = 0.0f;

    int totalBeats() const { return int(chords.size()) * beatsPerChord * passes; }
    double lengthSeconds() const { return totalBeats() * 60.0 / bpm; }
};

// Every loop the game plays, by name.
const std::vector<MusicPiece>& musicPieces();

class LoopRenderer;

// One loop made a block at a time, each block a few milliseconds of work, for a caller that
// spreads the rendering over frames. The samples are those renderMusic gives.
class MusicRender {
public:
    explicit MusicRender(const MusicPiece& piece);
    ~MusicRender();
    MusicRender(const MusicRender&) = delete;
    MusicRender& operator=(const MusicRender&) = delete;

    // Renders the next block; false once the loop is complete (and at once after).
    bool renderBlock();
    bool done() const;
    // The finished loop's samples, once.
    std::vector<std::int16_t> take();

private:
    std::unique_ptr<LoopRenderer> renderer_;
};

// Interleaved stereo 16-bit samples (the mixer's format) of one pass through the loop. Notes
// that ring past the end wrap round to the start, so playing it on repeat has no seam.
// Stops early, with an empty buffer, once `cancel` (when given) reads true.
std::vector<std::int16_t> renderMusic(const MusicPiece& piece,
                                      const std::atomic<bool>* cancel = nullptr);

}  // namespace lk::synth
