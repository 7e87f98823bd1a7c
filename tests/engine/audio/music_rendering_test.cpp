// Music made on the main thread after drawing, as targets without threads make it: nothing
// before the second drawn frame, then a block per drawn frame (with no time to spare), the
// pieces in the order asked, and the same samples as music made on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/synth_music.h"

namespace lk {
namespace {

std::vector<std::string> musicNames() {
    std::vector<std::string> names;
    for (const auto& entry : ClipLibrary::entries())
        if (entry.kind == ClipKind::Music) names.emplace_back(entry.name);
    return names;
}

// How many blocks the piece's rendering takes, so how many drawn frames at one a frame.
int blocksOf(const std::string& name) {
    for (const auto& piece : synth::musicPieces()) {
        if (piece.name != name) continue;
        synth::MusicRender render(piece);
        int blocks = 1;
        while (render.renderBlock()) ++blocks;
        return blocks;
    }
    return 0;
}

// A library rendering after drawing one block a frame, whatever the machine's speed.
void renderOneBlockAFrame(ClipLibrary& library) {
    library.setMusicRendering(MusicRendering::AfterDrawing);
    library.setRenderBudget(0.0);
}

struct AfterDrawingCase {
    const char* name;
    // Frames drawn before the music is first asked for.
    int drawnBefore;
    // Drawn frames after the request before its rendering begins.
    int drawnBeforeRendering;
};

void PrintTo(const AfterDrawingCase& c, std::ostream* os) {
    *os << c.name;
}

class MusicAfterDrawing : public ::testing::TestWithParam<AfterDrawingCase> {};

TEST_P(MusicAfterDrawing, IsReadyOnlyAfterTheDrawingThatMadeIt) {
    const AfterDrawingCase& c = GetParam();
    const std::string piece = musicNames().front();
    ClipLibrary library;
    renderOneBlockAFrame(library);
    for (int i = 0; i < c.drawnBefore; ++i) library.frameDrawn();

    const int blocks = blocksOf(piece);
    // Spread over frames at all, or this test would pass for a piece made in one.
    ASSERT_GT(blocks, 10);
    for (int drawn = 0; drawn < c.drawnBeforeRendering + blocks; ++drawn) {
        ClipResult waiting = library.get(piece);
        ASSERT_FALSE(waiting) << "ready after " << drawn << " drawn frames";
        EXPECT_TRUE(waiting.pending);
        EXPECT_TRUE(waiting.error.empty());
        library.frameDrawn();
    }
    ClipResult ready = library.get(piece);
    ASSERT_TRUE(ready);
    EXPECT_EQ(library.get(piece).clip, ready.clip);
}

INSTANTIATE_TEST_SUITE_P(Requests, MusicAfterDrawing,
                         ::testing::Values(AfterDrawingCase{"AskedBeforeTheFirstFrame", 0, 1},
                                           AfterDrawingCase{"AskedAfterTheFirstFrame", 1, 0},
                                           AfterDrawingCase{"AskedOnceFramesAreShowing", 5, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MusicAfterDrawingOrder, RendersOnePieceAtATimeInTheOrderAsked) {
    const std::vector<std::string> names = musicNames();
    ASSERT_GE(names.size(), 2u);
    ClipLibrary library;
    renderOneBlockAFrame(library);
    library.frameDrawn();
    library.frameDrawn();
    EXPECT_TRUE(library.get(names[1]).pending);
    EXPECT_TRUE(library.get(names[0]).pending);

    const int secondBlocks = blocksOf(names[1]), firstBlocks = blocksOf(names[0]);
    for (int block = 1; block < secondBlocks; ++block) {
        library.frameDrawn();
        // Asking again while it renders neither restarts it nor queues it twice.
        ASSERT_TRUE(library.get(names[1]).pending) << "block " << block;
    }
    library.frameDrawn();
    EXPECT_TRUE(library.get(names[1]));
    EXPECT_TRUE(library.get(names[0]).pending);
    for (int block = 0; block < firstBlocks; ++block) {
        ASSERT_TRUE(library.get(names[0]).pending) << "block " << block;
        library.frameDrawn();
    }
    EXPECT_TRUE(library.get(names[0]));
    // Nothing is left to render: a frame drawn now makes nothing and breaks nothing.
    library.frameDrawn();
    EXPECT_EQ(library.cachedCount(), 2u);
}

TEST(MusicAfterDrawingOrder, MakesTheSameSamplesAsMusicMadeOnRequest) {
    const std::string piece = musicNames().back();
    ClipLibrary deferred;
    renderOneBlockAFrame(deferred);
    ClipLibrary onRequest;
    EXPECT_TRUE(deferred.get(piece).pending);
    const int blocks = blocksOf(piece);
    for (int drawn = 0; drawn <= blocks; ++drawn) deferred.frameDrawn();
    ClipResult late = deferred.get(piece);
    ClipResult now = onRequest.get(piece);
    ASSERT_TRUE(late);
    ASSERT_TRUE(now);
    ASSERT_EQ(late.clip->frameCount(), now.clip->frameCount());
    ASSERT_EQ(late.clip->channels(), 2);
    for (std::size_t f = 0; f < now.clip->frameCount(); f += 997) {
        ASSERT_EQ(late.clip->sample(f, 0), now.clip->sample(f, 0)) << "frame " << f;
        ASSERT_EQ(late.clip->sample(f, 1), now.clip->sample(f, 1)) << "frame " << f;
    }
}

}  // namespace
}  // namespace lk
