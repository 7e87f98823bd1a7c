// Natural image sizes read from SVG attributes and PNG headers.
#include "engine/render/image_info.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lk {
namespace {

// Checks how an image's natural size is found without drawing it, from SVG text or from the header
// of a PNG file. SVG rows give a piece of markup with its expected size or failure, and the file
// tests go through readImageSize() with real and temporary files. Failure is reported through the
// ok flag and an error text.
struct SvgCase {
    const char* name;
    const char* text;
    bool ok;
    float width, height;
};

// Test names carry the case name; printing it keeps the parameter dump readable.
void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.name;
}

class SvgSize : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSize, ComesFromAbsoluteWidthAndHeightElseViewBox) {
    const SvgCase& c = GetParam();
    ImageSize size = svgSizeFromText(c.text, "case.svg");
    ASSERT_EQ(size.ok, c.ok) << size.error;
    // A failed result has no size worth comparing; what matters is that the error names its
    // source, so a bad file can be found.
    if (!c.ok) {
        EXPECT_NE(size.error.find("case.svg"), std::string::npos) << size.error;
        return;
    }
    EXPECT_FLOAT_EQ(size.width, c.width);
    EXPECT_FLOAT_EQ(size.height, c.height);
}

// Units convert at 96 pixels per inch, so 1in and 72pt both give 96. A percentage is no absolute
// size and yields to the viewBox. With one side given, the viewBox ratio supplies the other: width
// 20 with 10 by 5 gives height 10. The svg element must be the root, and a size inside a comment
// does not count. Zero and infinite sizes fail, as does 1e39, which exceeds the float maximum of
// about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSize,
    ::testing::Values(
        SvgCase{"ViewBoxOnly", R"(<svg viewBox="0 0 120 200"/>)", true, 120, 200},
        SvgCase{"ViewBoxWithCommas", R"(<svg viewBox="0,0,60.5,30"/>)", true, 60.5f, 30},
        SvgCase{"PlainWidthHeight", R"(<svg width="64" height="32" viewBox="0 0 1 1"/>)", true, 64,
                32},
        SvgCase{"AbsoluteUnits", R"(<svg width="1in" height="72pt"/>)", true, 96, 96},
        SvgCase{"PercentFallsBackToViewBox",
                R"(<svg width="100%" height="100%" viewBox="0 0 40 50"/>)", true, 40, 50},
        SvgCase{"OneSideKeepsViewBoxAspect", R"(<svg width="20" viewBox="0 0 10 5"/>)", true, 20,
                10},
        SvgCase{"OtherAttributesNotMistaken",
                R"(<svg stroke-width="7" data-height="9" viewBox="0 0 10 20"/>)", true, 10, 20},
        SvgCase{"DeclarationAndCommentSkipped",
                "<?xml version=\"1.0\"?>\n<!-- <svg width='1' height='1'> -->\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox='0 0 3 4'>",
                true, 3, 4},
        SvgCase{"NoSizeAtAll", R"(<svg xmlns="x"></svg>)", false, 0, 0},
        SvgCase{"NotAnSvg", R"(<html><svg viewBox="0 0 1 1"/></html>)", false, 0, 0},
        SvgCase{"ZeroSize", R"(<svg viewBox="0 0 0 10"/>)", false, 0, 0},
        SvgCase{"InfiniteSize", R"(<svg width="inf" height="inf"/>)", false, 0, 0},
        SvgCase{"SizeBeyondFloat", R"(<svg width="1e39" height="10"/>)", false, 0, 0},
        SvgCase{"InfiniteViewBox", R"(<svg viewBox="0 0 inf 10"/>)", false, 0, 0},
        SvgCase{"Garbage", "this is not an image <svg", false, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ImageFileSize, ReadsSvgFilesAndNamesMissingOnes) {
    // The folder macro must expand to a string literal, because the file name is joined to it at
    // compile time.
    ImageSize lamp = readImageSize(LATCHKEY_RENDER_TEST_DATA "/lamp.svg");
    ASSERT_TRUE(lamp.ok) << lamp.error;
    EXPECT_FLOAT_EQ(lamp.width, 120);
    EXPECT_FLOAT_EQ(lamp.height, 200);

    ImageSize sized = readImageSize(LATCHKEY_RENDER_TEST_DATA "/sized.svg");
    ASSERT_TRUE(sized.ok) << sized.error;
    EXPECT_FLOAT_EQ(sized.width, 192);
    EXPECT_FLOAT_EQ(sized.height, 150);

    ImageSize missing = readImageSize("no/such/file.svg");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no/such/file.svg"), std::string::npos);
}

TEST(ImageFileSize, ReadsPngHeaderAndRejectsFakes) {
    std::string path = ::testing::TempDir() + "render_header_test.png";
    {
        // A PNG signature and IHDR chunk for a 7 x 300 image; nothing else is read.
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0,
                                      0,    13,  'I', 'H', 'D',  'R',  0,    0,    0, 7,
                                      0,    0,   1,   44,  8,    6,    0,    0,    0};
        // Binary mode keeps the newline bytes of the signature unchanged. The enclosing block
        // closes the stream, so the bytes are on disk before the file is read.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    ImageSize size = readImageSize(path);
    ASSERT_TRUE(size.ok) << size.error;
    EXPECT_FLOAT_EQ(size.width, 7);
    // PNG stores numbers with the highest byte first: 0, 0, 1, 44 is 256 + 44 = 300. A reader with
    // the bytes reversed would fail here.
    EXPECT_FLOAT_EQ(size.height, 300);

    std::string fake = ::testing::TempDir() + "render_fake.png";
    // The temporary stream closes at the end of this statement. The text is longer than the 29
    // header bytes accepted above, so the refusal must come from its content and not from its
    // length.
    std::ofstream(fake) << "not a png at all, but long enough";
    EXPECT_FALSE(readImageSize(fake).ok);
}

}  // namespace
}  // namespace lk
