// The software back end: pixels of quads, sprites and text, the raster cache, broken images.
#include "engine/render/sdl_offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/null_renderer.h"

namespace lk {
namespace {

// Draws lists into an off-screen software renderer and reads pixels back, directly or from a
// written PNG. The fixture creates a new renderer for each test, so raster counts start afresh,
// and drawFrame runs the begin, submit and end calls that come before any pixel is read. Another
// group of tests follows rasterInfo across frames to pin down when a picture is rasterised again,
// when its raster is reused and when it is refused. The last two tests create the renderer
// themselves, to check a failed start and a start without a display.
const std::string kData = LATCHKEY_RENDER_TEST_DATA;
const std::string kWhite = kData + "/white_square.svg";

class OffscreenRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        RenderResult result;
        renderer = SdlOffscreenRenderer::create({}, result);
        ASSERT_TRUE(renderer) << result.error;
        // Cleared after creation, so that the log holds only what the test itself causes.
        log::clear();
    }

    // The default background is opaque blue, which some tests below compare against without naming
    // a clear colour.
    void drawFrame(const DrawList& list, Color clear = {0, 0, 1, 1}) {
        renderer->beginFrame(clear);
        renderer->submit(list);
        renderer->endFrame();
    }

    // Non-background pixels inside a box, to tell whether something was drawn there.
    int pixelsDifferentFrom(Color32 background, PixelRect box) {
        int count = 0;
        // Coordinates have their origin at the bottom left, as in the draw lists. The far edges
        // are exclusive, so a box of width 100 from 0 covers columns 0 to 99.
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
                if (!(renderer->pixel(x, y) == background)) ++count;
            }
        }
        return count;
    }

    std::unique_ptr<SdlOffscreenRenderer> renderer;
};

// Reads pixel (x, y), top-left origin, of a PNG file as RGBA bytes.
Color32 pngPixel(SDL_Surface* rgba, int x, int y) {
    // Rows are stepped by the pitch, since a surface may pad them beyond four bytes a pixel.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    // Copied out rather than read through a cast pointer, which keeps clear of alignment and
    // aliasing rules.
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, 4);
    Color32 c;
    SDL_GetRGBA(value, rgba->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST_F(OffscreenRenderer, WritesViewSizedPngWithQuadWhereDrawn) {
    DrawList list;
    // Bottom-left origin: this quad covers x 100..200 and, from the top, rows 700..800.
    list.addSolid({cornersOf({100, 100, 100, 100}), {1, 0, 0, 1}});
    drawFrame(list, {0, 0, 1, 1});
    std::string path = ::testing::TempDir() + "render_quad.png";
    ASSERT_TRUE(renderer->writePng(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG may load in another pixel layout; the conversion guarantees the four bytes a pixel
    // that pngPixel assumes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 900);
    EXPECT_EQ(pngPixel(rgba, 150, 750), (Color32{255, 0, 0, 255}));
    // One pixel inside the quad's lower left corner, where an offset of a few pixels would show.
    // Row 150 below is where the quad would land if the vertical axis were not flipped, and 95 and
    // 805 lie just outside its edges.
    EXPECT_EQ(pngPixel(rgba, 101, 799), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pngPixel(rgba, 150, 150), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(pngPixel(rgba, 95, 750), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(pngPixel(rgba, 150, 805), (Color32{0, 0, 255, 255}));
    SDL_FreeSurface(rgba);
}

TEST_F(OffscreenRenderer, WritePngToAnUnwritablePathIsAnError) {
    // The parent folder does not exist, so the file cannot be opened; the message has to name the
    // path.
    RenderResult result = renderer->writePng("/no/such/dir/out.png");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("/no/such/dir/out.png"), std::string::npos);
}

TEST_F(OffscreenRenderer, TintColoursTheSpriteAndAlphaBlends) {
    DrawList list;
    list.addSprite({kWhite, cornersOf({50, 50, 100, 100}), {0, 1, 0, 1}, {}, true});
    list.addSolid({cornersOf({300, 50, 100, 100}), {1, 0, 0, 0.5f}});
    // Alpha 0 must leave the background untouched.
    list.addSprite({kWhite, cornersOf({300, 300, 100, 100}), {1, 1, 1, 0}, {}, true});
    drawFrame(list, {0, 0, 1, 1});
    EXPECT_EQ(renderer->pixel(100, 100), (Color32{0, 255, 0, 255}));
    Color32 blended = renderer->pixel(350, 100);
    // Half of red 255 over half of blue 255 gives about 128 and 127; the tolerance covers rounding
    // in the blend.
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_EQ(blended.g, 0);
    EXPECT_NEAR(blended.b, 127, 2);
    EXPECT_EQ(renderer->pixel(350, 350), (Color32{0, 0, 255, 255}));
}

TEST_F(OffscreenRenderer, NearerDepthCoversFartherWithinOneSortingOrder) {
    DrawList list;
    // The last two arguments are sorting order and depth. Red is added first yet must end on top
    // of green, so depth -1 against 1 decides and not the order of adding. In the second pair
    // white has the greater depth, 5 against -5, but its higher sorting order wins.
    list.addSolid({cornersOf({0, 0, 100, 100}), {1, 0, 0, 1}}, 0, -1);
    list.addSolid({cornersOf({0, 0, 100, 100}), {0, 1, 0, 1}}, 0, 1);
    list.addSolid({cornersOf({200, 0, 100, 100}), {1, 1, 1, 1}}, 1, 5);
    list.addSolid({cornersOf({200, 0, 100, 100}), {0, 0, 0, 1}}, 0, -5);
    drawFrame(list);
    EXPECT_EQ(renderer->pixel(50, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(renderer->pixel(250, 50), (Color32{255, 255, 255, 255}));
}

TEST_F(OffscreenRenderer, ClippedItemShowsOnlyInsideItsClipAndTheNextUnclippedOneWhole) {
    DrawList list;
    list.addSolid({cornersOf({0, 0, 200, 200}), {1, 0, 0, 1}});
    list.addSolid({cornersOf({300, 0, 200, 200}), {0, 1, 0, 1}});
    // Clips the items from index 0 to the end of the list as it stands now, which is the red and
    // the green quad. Quads added later are not affected, so the white one stays whole.
    list.clipFrom(0, {50, 50, 100, 100});
    list.addSolid({cornersOf({0, 300, 200, 200}), {1, 1, 1, 1}});
    list.addSolid({cornersOf({300, 300, 200, 200}), {1, 1, 0, 1}});
    // Index 3 is the yellow quad alone. It spans y 300 to 500 and the clip ends at 100, so nothing
    // of it remains.
    list.clipFrom(3, {0, 0, 540, 100});
    drawFrame(list, {0, 0, 1, 1});
    const Color32 blue{0, 0, 255, 255};
    EXPECT_EQ(renderer->pixel(100, 100), (Color32{255, 0, 0, 255}));
    // Inside the red quad but outside its clip, which spans 50 to 150 both ways.
    EXPECT_EQ(renderer->pixel(20, 20), blue);
    EXPECT_EQ(renderer->pixel(170, 100), blue);
    // Clipped to a box it does not meet, nothing of the green quad shows.
    EXPECT_EQ(pixelsDifferentFrom(blue, {300, 0, 200, 200}), 0);
    EXPECT_EQ(renderer->pixel(100, 400), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(pixelsDifferentFrom(blue, {300, 300, 200, 200}), 0);
}

TEST_F(OffscreenRenderer, RotatedSpriteCoversItsTurnedCorners) {
    DrawList list;
    // A diamond: the square turned by 45 degrees about its centre (270, 450).
    Corners diamond{Vec2{270, 380}, Vec2{340, 450}, Vec2{270, 520}, Vec2{200, 450}};
    list.addSprite({kWhite, diamond, {1, 1, 1, 1}, {}, true});
    drawFrame(list, {0, 0, 0, 1});
    EXPECT_EQ(renderer->pixel(270, 450), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(renderer->pixel(330, 450), (Color32{255, 255, 255, 255}));
    // Inside the diamond's bounding box but outside the diamond: 60 + 60 = 120 from the centre
    // along the axes, where the edge is at 70. Drawing the upright box instead of the turned
    // corners would fail here.
    EXPECT_EQ(renderer->pixel(210, 390), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(renderer->pixel(330, 510), (Color32{0, 0, 0, 255}));
}

TEST_F(OffscreenRenderer, LatinAndCyrillicTextDrawPixelsInTheirBox) {
    const Color32 clear{0, 0, 0, 255};
    for (const char* text : {"Hello", "Привет"}) {
        SCOPED_TRACE(text);
        DrawList list;
        TextItem item;
        item.text = text;
        item.sizePx = 40;
        item.color = {1, 1, 0, 1};
        item.box = {0, 400, 540, 100};
        list.addText(item);
        drawFrame(list, {0, 0, 0, 1});
        // The threshold asks for real glyphs rather than a few stray pixels. The two checks after
        // it leave a margin of 10 pixels around the box.
        EXPECT_GT(pixelsDifferentFrom(clear, {0, 400, 540, 100}), 200);
        EXPECT_EQ(pixelsDifferentFrom(clear, {0, 0, 540, 390}), 0);
        EXPECT_EQ(pixelsDifferentFrom(clear, {0, 510, 540, 390}), 0);
    }
}

TEST_F(OffscreenRenderer, TextAlignmentPlacesTheLineInItsBox) {
    const Color32 clear{0, 0, 0, 255};
    auto drawAligned = [&](TextAlign align) {
        DrawList list;
        TextItem item;
        // Short enough at 30 pixels to fit in a third of the 540-pixel box, so each alignment can
        // be told by which part stays empty.
        item.text = "Ключ";
        item.sizePx = 30;
        item.align = align;
        item.box = {0, 0, 540, 100};
        list.addText(item);
        drawFrame(list, {0, 0, 0, 1});
    };
    drawAligned(TextAlign::Left);
    EXPECT_GT(pixelsDifferentFrom(clear, {0, 0, 180, 100}), 0);
    EXPECT_EQ(pixelsDifferentFrom(clear, {180, 0, 360, 100}), 0);
    drawAligned(TextAlign::Right);
    EXPECT_EQ(pixelsDifferentFrom(clear, {0, 0, 360, 100}), 0);
    EXPECT_GT(pixelsDifferentFrom(clear, {360, 0, 180, 100}), 0);
}

TEST_F(OffscreenRenderer, MeasuresAgreeWithTheNullRenderer) {
    NullRenderer null;
    // Compared exactly, so that a layout measured with the null back end also holds for this one.
    EXPECT_EQ(renderer->measureText("Привет мир", 28, 100),
              null.measureText("Привет мир", 28, 100));
    ImageSize size = renderer->imageSize(kData + "/lamp.svg");
    ASSERT_TRUE(size.ok);
    EXPECT_FLOAT_EQ(size.width, 120);
}

TEST_F(OffscreenRenderer, SvgIsRerasterisedOncePastOneAndAHalfTimesAndNeverWhileFrozen) {
    auto drawAt = [&](float side, bool allow) {
        DrawList list;
        list.addSprite({kWhite, cornersOf({0, 0, side, side}), {}, {}, allow});
        drawFrame(list);
        return renderer->rasterInfo(kWhite);
    };
    // The raster is 100 pixels wide from here, so the limit for reuse is 150. The draw at 400 is
    // four times as large, yet waits until rasterising is allowed again.
    RasterInfo first = drawAt(100, true);
    EXPECT_EQ(first.rasterisations, 1);
    EXPECT_EQ(first.width, 100);
    EXPECT_EQ(drawAt(150, true).rasterisations, 1) << "exactly 1.5 times is not more";
    EXPECT_EQ(drawAt(60, true).rasterisations, 1) << "smaller draws reuse the raster";
    EXPECT_EQ(drawAt(400, false).rasterisations, 1) << "frozen during a tween";
    RasterInfo grown = drawAt(400, true);
    EXPECT_EQ(grown.rasterisations, 2);
    EXPECT_EQ(grown.width, 400);
    EXPECT_EQ(drawAt(400, true).rasterisations, 2) << "once, not every frame";
    // 5000 is over 1.5 times 400, so a new raster is made, but held to 2048. At 9000 the ratio is
    // passed again, and a new raster could be no larger, so the count stays at 3.
    RasterInfo capped = drawAt(5000, true);
    EXPECT_EQ(capped.rasterisations, 3);
    EXPECT_EQ(capped.width, 2048);
    EXPECT_EQ(drawAt(9000, true).rasterisations, 3) << "no growth past the cap";
}

TEST_F(OffscreenRenderer, SvgIsRasterisedAtTheWholePixelSizeItIsDrawnAtWhateverItsAspect) {
    const std::string lamp = kData + "/lamp.svg";  // 120 x 200
    DrawList list;
    // 150.4 rounds to 150 and 99.6 to 100. The raster takes the drawn shape, wider than high,
    // although the picture itself is higher than wide.
    list.addSprite({lamp, cornersOf({10, 10, 150.4f, 99.6f}), {}, {}, true});
    drawFrame(list);
    RasterInfo info = renderer->rasterInfo(lamp);
    EXPECT_EQ(info.width, 150);
    EXPECT_EQ(info.height, 100);
}

TEST_F(OffscreenRenderer, RasterMadeDuringATweenIsRedoneOnceWhereTheImageComesToRest) {
    auto drawAt = [&](float side, bool allow) {
        DrawList list;
        list.addSprite({kWhite, cornersOf({0, 0, side, side}), {}, {}, allow});
        drawFrame(list);
        return renderer->rasterInfo(kWhite);
    };
    // A first raster is made even while frozen, since there is nothing yet to scale.
    EXPECT_EQ(drawAt(40, false).width, 40);
    EXPECT_EQ(drawAt(80, false).rasterisations, 1) << "never during the tween";
    // The first frame at rest replaces the 40-pixel raster with one of 90. The draw at 100 is then
    // only about 1.11 times as large and reuses it.
    RasterInfo rest = drawAt(90, true);
    EXPECT_EQ(rest.rasterisations, 2);
    EXPECT_EQ(rest.width, 90);
    EXPECT_EQ(drawAt(100, true).rasterisations, 2) << "a resting raster follows the 1.5 rule";
}

// Two copies of one picture drawn side by side at 100 and 60 pixels, frame after frame.
struct TwoSizesCase {
    const char* name;
    int frames;
    bool atRest;
    int rasterisations;
};

// Draws both copies in every frame and counts rasters afterwards. The first frame makes one raster
// at 100 pixels and scales it down for the smaller copy; the second frame at rest adds one at 60,
// and later frames reuse both. While frozen, the single raster serves both sizes throughout.
class PictureAtTwoSizes : public OffscreenRenderer,
                          public ::testing::WithParamInterface<TwoSizesCase> {};

TEST_P(PictureAtTwoSizes, GetsARasterPerSizeOnlyOnceBothRest) {
    for (int frame = 0; frame < GetParam().frames; ++frame) {
        DrawList list;
        // The 100-pixel copy comes first in the list, so the file's own raster is made at its
        // size, which the width check below relies on.
        list.addSprite({kWhite, cornersOf({0, 0, 100, 100}), {}, {}, GetParam().atRest});
        list.addSprite({kWhite, cornersOf({200, 0, 60, 60}), {}, {}, GetParam().atRest});
        drawFrame(list);
    }
    EXPECT_EQ(renderer->rasterInfo(kWhite).rasterisations, GetParam().rasterisations);
    EXPECT_EQ(renderer->rasterInfo(kWhite).width, 100) << "the first raster stays the file's own";
}

const TwoSizesCase kTwoSizesCases[] = {
    {"OneFrameScalesTheFirstRaster", 1, true, 1},
    {"SecondFrameAtRestMakesTheOther", 2, true, 2},
    {"LaterFramesMakeNoMore", 5, true, 2},
    {"NeverDuringATween", 5, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Frames, PictureAtTwoSizes, ::testing::ValuesIn(kTwoSizesCases),
                         [](const ::testing::TestParamInfo<TwoSizesCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(OffscreenRenderer, SpriteRestingTurnedIsCopiedTurnedAndLooksAsWhenDrawnAsGeometry) {
    const std::string lamp = kData + "/lamp.svg";
    // 120 x 200 pixels about (270, 450), turned by 35 degrees.
    const float c = std::cos(35.0f * 3.14159265f / 180.0f);
    const float s = std::sin(35.0f * 3.14159265f / 180.0f);
    Corners corners;
    const Vec2 local[4] = {{-60, -100}, {60, -100}, {60, 100}, {-60, 100}};
    for (std::size_t i = 0; i < 4; ++i) {
        // Rotation about (270, 450): x becomes c * x - s * y and y becomes s * x + c * y, each
        // added to the centre.
        corners[i] = {270 + c * local[i].x - s * local[i].y, 450 + s * local[i].x + c * local[i].y};
    }
    auto drawAndRead = [&] {
        DrawList list;
        list.addSprite({lamp, corners, {}, {}, true});
        drawFrame(list);
        std::vector<Color32> pixels;
        // This 300-pixel square holds the whole turned picture: it reaches about 107 pixels
        // sideways and 116 up and down from the centre, within the 150 read each way.
        for (int y = 300; y < 600; ++y) {
            for (int x = 120; x < 420; ++x) pixels.push_back(renderer->pixel(x, y));
        }
        return pixels;
    };
    const std::vector<Color32> asGeometry = drawAndRead();
    // The middle frame is drawn only to let the picture rest; its pixels are not used. Three
    // frames in all give two rasters, the upright one and the turned one.
    drawAndRead();
    const std::vector<Color32> asCopy = drawAndRead();
    EXPECT_EQ(renderer->rasterInfo(lamp).rasterisations, 2) << "the turned raster is made once";
    int different = 0;
    for (std::size_t i = 0; i < asGeometry.size(); ++i) {
        const Color32 a = asGeometry[i];
        const Color32 b = asCopy[i];
        // A pixel counts once if any of its three colour channels is off by more than 64 of 255,
        // so faint differences in smoothing are ignored.
        if (std::abs(a.r - b.r) > 64 || std::abs(a.g - b.g) > 64 || std::abs(a.b - b.b) > 64) {
            ++different;
        }
    }
    // Only resampling along edges may differ: under 2 % of the picture's 24,000 pixels.
    EXPECT_LT(different, 450);
}

TEST_F(OffscreenRenderer, SpritesAndTextOutsideTheViewAreNeitherRasterisedNorDrawn) {
    DrawList list;
    // Ends at x = -100, left of the view. The second sprite starts at 901, just above the view's
    // 900, and the text ends at -300, below it.
    list.addSprite({kWhite, cornersOf({-300, 100, 200, 200}), {}, {}, true});
    list.addSprite({kWhite, cornersOf({100, 901, 50, 50}), {}, {}, true});
    TextItem text;
    text.text = "Far away";
    text.box = {0, -400, 540, 100};
    list.addText(text);
    drawFrame(list);
    EXPECT_FALSE(renderer->rasterInfo(kWhite).loaded);
    EXPECT_EQ(pixelsDifferentFrom({0, 0, 255, 255}, {0, 0, 540, 900}), 0);
    // One pixel of it in view is enough to draw it.
    DrawList edge;
    // From -199 with a width of 200, it reaches x = 1 and so covers column 0.
    edge.addSprite({kWhite, cornersOf({-199, 100, 200, 200}), {}, {}, true});
    drawFrame(edge);
    EXPECT_TRUE(renderer->rasterInfo(kWhite).loaded);
}

// The signature and IHDR chunk of a 40000 x 40000 picture: all that is read of it.
std::string hugePngHeader() {
    std::string path = ::testing::TempDir() + "render_huge.png";
    const unsigned char head[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                  0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x9c, 0x40,
                                  0,    0,   0x9c, 0x40, 8,    6,    0,    0,    0};
    std::ofstream out(path, std::ios::binary);
    // The stream closes when the function returns, so the bytes are on disk before a caller draws
    // the path.
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    return path;
}

TEST_F(OffscreenRenderer, MissingOrBrokenImageLogsOnceAndDrawsMagenta) {
    for (const std::string& path : {kData + "/not_there.svg", kData + "/broken.svg"}) {
        SCOPED_TRACE(path);
        // Cleared for each path, so the mentions counted below belong to this picture alone.
        log::clear();
        DrawList list;
        list.addSprite({path, cornersOf({10, 10, 50, 50}), {}, {}, true});
        // Three frames with the same bad picture: the failure has to be remembered, or each frame
        // would log it again.
        for (int frame = 0; frame < 3; ++frame) drawFrame(list, {0, 0, 0, 1});
        int mentions = 0;
        for (const auto& line : log::lines()) {
            if (line.text.find(path) != std::string::npos) {
                ++mentions;
                EXPECT_EQ(line.level, log::Level::Error);
            }
        }
        EXPECT_EQ(mentions, 1);
        EXPECT_EQ(renderer->pixel(35, 35), (Color32{255, 0, 255, 255}));
        EXPECT_TRUE(renderer->rasterInfo(path).broken);
    }
}

TEST_F(OffscreenRenderer, PictureOverTheRasterLimitIsRefusedFromItsHeaderBeforeDecoding) {
    const std::string path = hugePngHeader();
    log::clear();
    DrawList list;
    list.addSprite({path, cornersOf({10, 10, 50, 50}), {}, {}, true});
    drawFrame(list, {0, 0, 0, 1});
    EXPECT_TRUE(renderer->rasterInfo(path).broken);
    bool named = false;
    for (const auto& line : log::lines()) {
        // All three parts must appear in the same line. The file holds no picture data, so the
        // size can only come from the header; decoded at four bytes a pixel it would need 6.4
        // billion bytes.
        named = named || (line.text.find(path) != std::string::npos &&
                          line.text.find("40000 x 40000") != std::string::npos &&
                          line.text.find("2048-pixel limit") != std::string::npos);
    }
    EXPECT_TRUE(named) << "the error names the file, its size and the limit";
}

TEST(OffscreenRendererStart, MissingFontIsAnErrorResult) {
    RenderSettings settings;
    settings.fontPath = "/no/such/font.ttf";
    RenderResult result;
    // Creation gives no renderer, and the reason, with the font's path, comes back through the
    // result.
    EXPECT_EQ(SdlOffscreenRenderer::create(settings, result), nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("/no/such/font.ttf"), std::string::npos);
}

TEST(OffscreenRendererStart, WorksWithoutAnyDisplay) {
    // Drawing on a surface needs no video driver at all. The variables come back afterwards so
    // later tests in the same process still see the dummy driver.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        // The value is copied before unsetenv, which may invalidate the pointer from getenv. A
        // variable that was not set is not saved and so stays unset at the end.
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        unsetenv(name);
    }
    RenderResult result;
    auto renderer = SdlOffscreenRenderer::create({}, result);
    ASSERT_TRUE(renderer) << result.error;
    DrawList list;
    list.addSolid({cornersOf({0, 0, 10, 10}), {1, 0, 0, 1}});
    renderer->beginFrame({0, 0, 0, 1});
    renderer->submit(list);
    renderer->endFrame();
    EXPECT_EQ(renderer->pixel(5, 5), (Color32{255, 0, 0, 255}));
    // Shows that neither creating the renderer nor drawing has started SDL's video subsystem.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace
}  // namespace lk
