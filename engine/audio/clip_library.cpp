// Looks names up in the effect and music recipes and keeps each result once made.
#include "engine/audio/clip_library.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/audio/synth_music.h"
#include "engine/audio/synth_sounds.h"

namespace lk {

// Turns a clip name into a shared clip, made on a cache miss and then kept in cache_. Effects are
// synthesised inside get(); music is rendered there too, reduced to its length, or put off through
// deferred(), which answers pending meanwhile. Names put off before enough frames are drawn sit in
// waiting_ until frameDrawn() starts workers for them or renders them in slices. A sliced piece
// enters cache_ as soon as it is finished, a worker's piece when get() next asks for it.
const std::vector<ClipLibrary::Entry>& ClipLibrary::entries() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> list;
        for (const auto& recipe : synth::soundRecipes())
            list.push_back({recipe.name, ClipKind::Effect});
        for (const auto& piece : synth::musicPieces())
            list.push_back({piece.name, ClipKind::Music});
        return list;
    }();
    return all;
}

bool ClipLibrary::has(std::string_view name) {
    for (const Entry& entry : entries())
        if (entry.name == name) return true;
    return false;
}

namespace {

// The same frame count the renderer gives: beats times frames per beat, rounded.
std::size_t musicFrames(const synth::MusicPiece& piece) {
    // At 120 bpm and 44100 Hz a beat is 22050 frames, so 8 beats give 176400.
    double framesPerBeat = 60.0 / double(piece.bpm) * double(AudioClip::kSampleRate);
    return std::size_t(std::llround(piece.totalBeats() * framesPerBeat));
}

// Music is long: kept as 16-bit, half the memory of floats, which is what the mixer plays.
ClipPtr renderPiece(const synth::MusicPiece& piece, const std::atomic<bool>* cancel = nullptr) {
    return std::make_shared<AudioClip>(std::string(piece.name), 2,
                                       synth::renderMusic(piece, cancel));
}

const synth::MusicPiece* pieceNamed(std::string_view name) {
    for (const auto& piece : synth::musicPieces()) {
        if (piece.name == name) return &piece;
    }
    return nullptr;
}

}  // namespace

void ClipLibrary::startRendering(const synth::MusicPiece& piece) {
    // Callers first check that workers_ has no entry of this name: emplace would keep the old one,
    // and dropping the new task's future would block until that task ended.
    workers_.emplace(std::string(piece.name),
                     std::async(std::launch::async, [&piece, cancel = cancel_] {
                         return renderPiece(piece, cancel.get());
                     }));
}

void ClipLibrary::frameDrawn() {
    if (framesDrawn_ < kFramesBeforeRendering) ++framesDrawn_;
    // A piece under way has already left waiting_, so render_ is checked as well.
    if (framesDrawn_ < kFramesBeforeRendering || (waiting_.empty() && !render_)) return;
    if (rendering_ == MusicRendering::AfterDrawing) {
        renderWaitingBlocks();
        return;
    }
    for (const std::string& name : waiting_) {
        const synth::MusicPiece* piece = pieceNamed(name);
        if (piece && !workers_.count(name)) startRendering(*piece);
    }
    waiting_.clear();
}

void ClipLibrary::renderWaitingBlocks() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    // The clock is read after each block: with a 4 ms budget and 3 ms blocks, two blocks run. An
    // unfinished render_ stays for the next frame to continue.
    do {
        if (!render_) {
            if (waiting_.empty()) return;
            renderName_ = std::move(waiting_.front());
            waiting_.erase(waiting_.begin());
            const synth::MusicPiece* piece = pieceNamed(renderName_);
            if (!piece) continue;
            render_ = std::make_unique<synth::MusicRender>(*piece);
        }
        // False means that the piece is complete, so its samples move into the cache and the next
        // name can start.
        if (!render_->renderBlock()) {
            cache_.emplace(renderName_,
                           std::make_shared<AudioClip>(renderName_, 2, render_->take()));
            render_.reset();
        }
    } while (std::chrono::duration<double>(Clock::now() - start).count() < renderBudget_);
}

bool ClipLibrary::isWaiting(std::string_view name) const {
    return (render_ && renderName_ == name) ||
           std::find(waiting_.begin(), waiting_.end(), name) != waiting_.end();
}

ClipLibrary::ClipLibrary() = default;

ClipLibrary::~ClipLibrary() {
    cancel_->store(true);
    // The futures' destructors wait for their workers, which now stop at their next check.
}

double ClipLibrary::lengthSeconds(std::string_view name) {
    // Music is measured from its beats, so its length is known even while get() would answer
    // pending; an effect is made and cached here.
    for (const auto& piece : synth::musicPieces()) {
        if (piece.name == name) return double(musicFrames(piece)) / AudioClip::kSampleRate;
    }
    ClipResult found = get(name);
    return found ? found.clip->lengthSeconds() : 0.0;
}

ClipResult ClipLibrary::get(std::string_view name) {
    if (auto found = cache_.find(name); found != cache_.end()) return {found->second, {}};
    ClipPtr clip;
    for (const auto& recipe : synth::soundRecipes()) {
        if (recipe.name == name)
            clip = std::make_shared<AudioClip>(std::string(name), 1, recipe.make());
    }
    // Scanned even after an effect matched, so music wins a shared name.
    for (const auto& piece : synth::musicPieces()) {
        if (piece.name != name) continue;
        if (!renderMusic_) {
            clip = std::make_shared<AudioClip>(
                AudioClip::lengthOnly(std::string(name), 2, musicFrames(piece)));
            continue;
        }
        if (rendering_ == MusicRendering::OnRequest) {
            clip = renderPiece(piece);
            continue;
        }
        // Returns past the emplace below, since a pending answer has no clip to cache.
        return deferred(piece);
    }
    if (!clip) return {nullptr, "no sound named \"" + std::string(name) + "\""};
    cache_.emplace(std::string(name), clip);
    return {clip, {}};
}

ClipResult ClipLibrary::deferred(const synth::MusicPiece& piece) {
    auto worker = workers_.find(piece.name);
    if (worker == workers_.end()) {
        bool ready = framesDrawn_ >= kFramesBeforeRendering;
        if (ready && rendering_ == MusicRendering::Worker) {
            startRendering(piece);
        } else if (!isWaiting(piece.name)) {
            // Queued once however often the caller asks again; before enough frames are drawn,
            // worker music waits here too.
            waiting_.emplace_back(piece.name);
        }
        return {nullptr, {}, true};
    }
    // A zero wait only polls, so the calling frame is not held up.
    if (worker->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return {nullptr, {}, true};
    }
    // Copied before the erase, because a shared future's get() returns a reference into state that
    // the entry may be the last to hold.
    ClipPtr clip = worker->second.get();
    workers_.erase(worker);
    cache_.emplace(std::string(piece.name), clip);
    return {clip, {}};
}

}  // namespace lk
