// The drawing step: background and hooks, refused sprite paths, and screenshots.
#include "engine/render/draw_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "render_scene_fixture.h"

namespace lk {
namespace {

using testing::RenderScene;

// Checks the drawing step from scene objects to recorded frame items and on to a saved picture.
// Path rows test the rule that keeps sprite files inside their folder, and a scene test shows the
// placeholder drawn when that rule refuses one. The remaining tests cover which camera clears the
// frame, where overlay hooks draw, and the pixels of a screenshot read back from disk.
struct PathCase {
    const char* path;
    bool safe;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

class SpritePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(SpritePaths, OnlyRelativePathsWithoutParentStepsAreSafe) {
    EXPECT_EQ(isSafeSpritePath(GetParam().path), GetParam().safe) << GetParam().path;
}

// Two dots are refused only as a whole path step, so "a..b.svg" passes while a step back in the
// middle of a path does not. Absolute and empty paths are refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePaths,
    ::testing::Values(PathCase{"common/door.svg", true}, PathCase{"level001/a..b.svg", true},
                      PathCase{"../secret.svg", false}, PathCase{"common/../../x.svg", false},
                      PathCase{"..", false}, PathCase{"/etc/passwd", false}, PathCase{"", false}));

TEST_F(RenderScene, SpritePathLeavingTheFolderIsRefusedWithOneErrorAndAPlaceholder) {
    addCamera();
    addSprite("escaper", {0, 0, 0}, "../render/data/white_square.svg");
    // A second frame would expose an error that is logged again on each draw; the count below must
    // stay at 1.
    frames(2);

    ASSERT_EQ(renderer.frameItems().size(), 1u);
    const auto* solid = std::get_if<SolidItem>(&renderer.frameItems()[0].content);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->color, (Color{1, 0, 1, 1}));
    EXPECT_EQ(log::errorCount(), 1u);
    EXPECT_TRUE(log::contains("escaper"));
    EXPECT_TRUE(log::contains("../render/data/white_square.svg"));
}

TEST_F(RenderScene, FrameClearsWithFirstCameraByDepthAndOverlaysDrawLast) {
    Camera& world = addCamera();
    world.backgroundColor = {0, 0, 1, 1};
    world.depth = 0;
    Camera& ui = addCamera({0, 0, -10}, false, "ui");
    ui.backgroundColor = {0, 1, 0, 1};
    // The lower depth draws first, so this camera's background clears the frame although it was
    // added second.
    ui.depth = -1;
    SpriteRenderer& sprite = addSprite("box", {0, 0, 0});
    sprite.sortingOrder = 100;

    // The hook's solid has order -100 against the sprite's 100 and must still come last: the
    // overlay pass outranks the sorting order, which counts only within a pass.
    int id = draw->addHook(DrawPass::Overlay, [](DrawContext& context) {
        context.list.addSolid({cornersOf({0, 0, 10, 10}), {1, 1, 0, 1}}, -100);
    });
    frame();
    EXPECT_EQ(renderer.clearColor(), ui.backgroundColor);
    ASSERT_EQ(renderer.frameItems().size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SolidItem>(renderer.frameItems()[1].content));

    // The id returned by addHook() is what removes the hook; the next frame then holds the sprite
    // alone.
    draw->removeHook(id);
    frame();
    EXPECT_EQ(renderer.frameItems().size(), 1u);
}

TEST_F(RenderScene, ScreenshotWritesViewSizedPngWithTheSpriteInPlace) {
    Camera& camera = addCamera();
    camera.backgroundColor = {0, 0, 1, 1};
    addSprite("red", {1, 2, 0}, "red_square.svg");
    frame();

    std::string path = ::testing::TempDir() + "draw_system_screenshot.png";
    std::string error;
    ASSERT_TRUE(draw->writeScreenshot(world(), path, error)) << error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, which the
    // pixel reader below depends on. The result is a separate surface, so the loaded one can be
    // freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 900);
    auto pixel = [&](int x, int yFromTop) {
        // Rows are stepped by pitch, the length of a row in bytes, since a surface may pad its
        // rows beyond width * 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + yFromTop * rgba->pitch;
        return Color32{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    // The sprite is one unit (90 px) square centred at world (1, 2): screen (360, 630), which
    // is row 270 from the top.
    EXPECT_EQ(pixel(360, 270), (Color32{255, 0, 0, 255}));
    // The square reaches 45 pixels from its centre, so an offset of 40 is still red and one of 50
    // is background.
    EXPECT_EQ(pixel(360 + 40, 270 - 40), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixel(360 + 50, 270), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(pixel(100, 800), (Color32{0, 0, 255, 255}));
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace lk
