// Every sound and music loop of the game by name, synthesised on first use and then shared.
#pragma once

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace lk::synth {
struct MusicPiece;
}

namespace lk {

enum class ClipKind { Effect, Music };

// A clip, or the reason there is none.
struct ClipResult {
    ClipPtr clip;
    std::string error;
    // Music still being rendered in the background: ask again in a later frame.
    bool pending = false;

    explicit operator bool() const { return clip != nullptr; }
};

class ClipLibrary {
public:
    ClipLibrary() = default;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    // Music still rendering in the background is abandoned, so quitting never waits for it.
    ~ClipLibrary();

    // Whether music is rendered; without it music clips have their length but no samples,
    // which is all a device that plays nothing needs (rendering them takes time and memory).
    void setRenderMusic(bool render) { renderMusic_ = render; }
    // Whether music is rendered on a worker thread, so that the first frame need not wait for
    // it; until it is ready get() answers `pending`. The worker only fills its own buffer and
    // hands it over through a future.
    void setRenderMusicInBackground(bool background) { background_ = background; }
    // Called once a frame after drawing. Background rendering asked for before the first frame
    // is on screen waits until it is, so that the worker does not slow the first frame.
    void frameDrawn();

    struct Entry {
        std::string_view name;
        ClipKind kind;
    };

    // Every name the library can make: effects first, then music, each in a fixed order.
    static const std::vector<Entry>& entries();
    static bool has(std::string_view name);

    // The clip of that name, made the first time it is asked for and the same object after.
    // Effects are mono, music stereo; both are float samples at 44100 Hz. An unknown name
    // gives no clip and an error naming it. Main thread only.
    ClipResult get(std::string_view name);

    // The clip's length in seconds without making it (0 for an unknown name).
    double lengthSeconds(std::string_view name);

    // How many clips have been made so far.
    std::size_t cachedCount() const { return cache_.size(); }

private:
    // Background music waits for this many drawn frames: by the second the first is on screen.
    static constexpr int kFramesBeforeRendering = 2;
    void startRendering(const synth::MusicPiece& piece);

    bool renderMusic_ = true;
    bool background_ = false;
    std::map<std::string, ClipPtr, std::less<>> cache_;
    std::map<std::string, std::shared_future<ClipPtr>, std::less<>> rendering_;
    // Music asked for before the first frame was shown, in the order asked.
    std::vector<std::string> waiting_;
    int framesDrawn_ = 0;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace lk
