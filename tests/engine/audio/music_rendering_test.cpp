// Music made on the main thread after drawing, as targets without threads make it: nothing
// before the second drawn frame, one piece per drawn frame, and the same samples as music
// made on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/clip_library.h"

namespace lk {
namespace {

std::vector<std::string> musicNames() {
    std::vector<std::string> names;
    for (const auto& entry : ClipLibrary::entries())
        if (entry.kind == ClipKind::Music) names.emplace_back(entry.name);
    return names;
}

struct AfterDrawingCase {
    const char* name;
    // Frames drawn before the music is first asked for.
    int drawnBefore;
    // Drawn frames after the request until the clip is ready.
    int drawnUntilReady;
};

void PrintTo(const AfterDrawingCase& c, std::ostream* os) {
    *os << c.name;
}

class MusicAfterDrawing : public ::testing::TestWithParam<AfterDrawingCase> {};

TEST_P(MusicAfterDrawing, IsReadyOnlyAfterTheDrawingThatMadeIt) {
    const AfterDrawingCase& c = GetParam();
    const std::string piece = musicNames().front();
    ClipLibrary library;
    library.setMusicRendering(MusicRendering::AfterDrawing);
    for (int i = 0; i < c.drawnBefore; ++i) library.frameDrawn();

    for (int drawn = 0; drawn < c.drawnUntilReady; ++drawn) {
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
                         ::testing::Values(AfterDrawingCase{"AskedBeforeTheFirstFrame", 0, 2},
                                           AfterDrawingCase{"AskedAfterTheFirstFrame", 1, 1},
                                           AfterDrawingCase{"AskedOnceFramesAreShowing", 5, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MusicAfterDrawingOrder, RendersOnePiecePerDrawnFrameInTheOrderAsked) {
    const std::vector<std::string> names = musicNames();
    ASSERT_GE(names.size(), 2u);
    ClipLibrary library;
    library.setMusicRendering(MusicRendering::AfterDrawing);
    library.frameDrawn();
    library.frameDrawn();
    EXPECT_TRUE(library.get(names[1]).pending);
    EXPECT_TRUE(library.get(names[0]).pending);
    // Asking again in the same frame does not queue the piece twice.
    EXPECT_TRUE(library.get(names[1]).pending);

    library.frameDrawn();
    EXPECT_TRUE(library.get(names[1]));
    EXPECT_TRUE(library.get(names[0]).pending);
    library.frameDrawn();
    EXPECT_TRUE(library.get(names[0]));
}

TEST(MusicAfterDrawingOrder, MakesTheSameSamplesAsMusicMadeOnRequest) {
    const std::string piece = musicNames().back();
    ClipLibrary deferred;
    deferred.setMusicRendering(MusicRendering::AfterDrawing);
    ClipLibrary onRequest;
    EXPECT_TRUE(deferred.get(piece).pending);
    deferred.frameDrawn();
    deferred.frameDrawn();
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
