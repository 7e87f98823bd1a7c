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
class MusicRender;
}  // namespace lk::synth

namespace lk {

enum class ClipKind { Effect, Music };

// When and where music is rendered.
enum class MusicRendering {
    // In the call that first asks for it.
    OnRequest,
    // On a worker thread, so that the frame never waits for it.
    Worker,
    // On the main thread after a frame's drawing, a few blocks a frame, for targets without
    // threads: no frame waits for a whole piece, and none before the first is on screen.
    AfterDrawing,
};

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
    ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    // Music still rendering in the background is abandoned, so quitting never waits for it.
    ~ClipLibrary();

    // Whether music is rendered; without it music clips have their length but no samples,
    // which is all a device that plays nothing needs (rendering them takes time and memory).
    void setRenderMusic(bool render) { renderMusic_ = render; }
    // Until music made by a worker or after drawing is ready, get() answers `pending`. The
    // worker only fills its own buffer and hands it over through a future.
    void setMusicRendering(MusicRendering rendering) { rendering_ = rendering; }
    // Called once a frame after drawing. Music asked for before the first frame is on screen
    // waits until it is, so that neither a worker nor the main thread slows the first frame.
    void frameDrawn();
    // How long, in seconds, rendering after drawing may go on in one frame; it renders one
    // block at least, so 0 renders exactly one a frame.
    void setRenderBudget(double seconds) { renderBudget_ = seconds; }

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
    // Answers a request for music that is not made yet, in the deferred ways of rendering.
    ClipResult deferred(const synth::MusicPiece& piece);
    // After drawing: renders blocks of the waiting pieces, in the order asked, on this thread.
    void renderWaitingBlocks();
    bool isWaiting(std::string_view name) const;

    bool renderMusic_ = true;
    MusicRendering rendering_ = MusicRendering::OnRequest;
    std::map<std::string, ClipPtr, std::less<>> cache_;
    std::map<std::string, std::shared_future<ClipPtr>, std::less<>> workers_;
    // Music asked for and not yet given to a worker or rendered, in the order asked.
    std::vector<std::string> waiting_;
    // The piece being rendered after drawing, taken from the front of `waiting_`.
    std::unique_ptr<synth::MusicRender> render_;
    std::string renderName_;
    double renderBudget_ = 0.004;
    int framesDrawn_ = 0;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace lk
