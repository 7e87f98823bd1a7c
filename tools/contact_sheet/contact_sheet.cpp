// Lays out every SVG of the given sprite folders on one PNG, at the size the game draws them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sdl_offscreen_renderer.h"

namespace {

namespace fs = std::filesystem;

// Draws sprite files offscreen and writes them to one PNG, in one of two layouts. The sheet
// gathers each folder into a section, adds up the section heights to size the image, and then
// fills a draw list with headers, panels, pictures and labels. The room layout instead places the
// fixed list in kRoom over a default-sized view. Both build the whole draw list first and then
// begin the frame, submit, end it and save, and both report problems on stderr.
constexpr int kColumns = 8;
// In sheet pixels. Of each cell a picture may fill 220 - 2 * 8 = 204 across and 250 - 34 - 2 * 8 =
// 200 up.
constexpr float kCellWidth = 220, kCellHeight = 250, kLabelHeight = 34, kHeaderHeight = 44;
constexpr float kPad = 8;
// Game-view pixels per viewBox unit: world art is in hundredths of a unit (90 px a unit at the
// default window), UI art in units of the 480-wide UI root shown 540 px wide.
constexpr float kWorldScale = 0.9f, kUiScale = 540.0f / 480.0f;

// The pictures of one folder under one header; the scale turns a file's own size into sheet
// pixels.
struct Section {
    std::string title;
    float scale = kWorldScale;
    std::vector<fs::path> files;
};

// Folders start at argument 2, after the output path, and keep their command-line order. One that
// cannot be opened is reported and still gives a section, with a header and no rows.
std::vector<Section> collect(int argc, char** argv) {
    std::vector<Section> sections;
    for (int i = 2; i < argc; ++i) {
        Section section;
        fs::path dir = argv[i];
        section.title = dir.filename().string();
        // A path with a trailing slash, such as sprites/ui/, has an empty filename; its parent
        // path is then sprites/ui, which gives "ui". The scale choice below depends on this title.
        if (section.title.empty()) section.title = dir.parent_path().filename().string();
        if (section.title == "ui") section.scale = kUiScale;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir, error))
            if (entry.path().extension() == ".svg") section.files.push_back(entry.path());
        if (error)
            std::fprintf(stderr, "contact sheet: %s: %s\n", argv[i], error.message().c_str());
        // Directory iteration has no set order; sorting keeps the sheet the same from run to run.
        std::sort(section.files.begin(), section.files.end());
        sections.push_back(std::move(section));
    }
    return sections;
}

// One mock room at the default window size, to judge the art together at phone scale.
struct Placed {
    const char* file;
    float x, y, width, height;  // centre and size in world units (y up, origin mid-view)
    bool ui = false;            // position and size in UI units instead
};

// Entries join the draw list in this order, so whatever lies behind comes first: the wall before
// the furniture, the inventory bar before its slots, the slots before the items in them.
constexpr Placed kRoom[] = {
    {"common/wall_plaster.svg", 0, 0, 6, 10},
    {"common/floor_wood.svg", 0, -2.6f, 6, 2},
    {"common/window_dirty.svg", 1.45f, 1.6f, 1.6f, 2},
    {"demo/picture_frame.svg", -1.6f, 2.3f, 1.4f, 1.1f},
    {"demo/clock_face.svg", 0.1f, 3.2f, 1, 1},
    {"demo/clock_hand_hour.svg", 0.1f, 3.2f, 0.12f, 0.6f},
    {"common/lamp_on.svg", -0.2f, 4.1f, 1.4f, 1.6f},
    {"common/door_open.svg", -1.5f, -0.3f, 1.6f, 2.8f},
    {"common/door_arrow.svg", -1.5f, 1.55f, 0.6f, 0.6f},
    {"common/exit_button.svg", -1.5f, -0.4f, 1, 1},
    {"common/switch_on.svg", -0.25f, -0.2f, 0.6f, 0.8f},
    {"common/cabinet.svg", 1.5f, -0.85f, 2, 2.2f},
    {"common/drawer_closed.svg", 1.5f, -0.4f, 1.4f, 0.7f},
    {"common/drawer_open.svg", 1.5f, -1.1f, 1.4f, 0.7f},
    {"demo/vase.svg", 1.0f, 0.75f, 0.6f, 1},
    {"common/nav_left.svg", -2.45f, -2.95f, 0.8f, 0.8f},
    {"common/nav_right.svg", 2.45f, -2.95f, 0.8f, 0.8f},
    {"common/inventory_bar.svg", 0, -4.3f, 6, 1.4f},
    {"common/inventory_slot.svg", -2.2f, -4.3f, 0.95f, 0.95f},
    {"common/inventory_slot_selected.svg", -1.1f, -4.3f, 0.95f, 0.95f},
    {"common/inventory_slot.svg", 0, -4.3f, 0.95f, 0.95f},
    {"common/inventory_slot.svg", 1.1f, -4.3f, 0.95f, 0.95f},
    {"common/inventory_slot.svg", 2.2f, -4.3f, 0.95f, 0.95f},
    {"common/key_brass.svg", -2.2f, -4.3f, 0.7f, 0.35f},
    {"common/screwdriver.svg", -1.1f, -4.3f, 0.7f, 0.21f},
    {"common/coin.svg", 0, -4.3f, 0.4f, 0.4f},
    {"common/note_paper.svg", 1.1f, -4.3f, 0.6f, 0.7f},
    {"ui/pause.svg", -185, 350, 80, 80, true},
    {"ui/help.svg", 185, 350, 80, 80, true},
};

// Returns the exit code of the program: 0 once the PNG is written, 1 if the renderer or the file
// fails.
int drawRoom(const std::string& out, const std::string& spriteRoot) {
    lk::RenderResult result;
    auto renderer = lk::SdlOffscreenRenderer::create({}, result);
    if (!renderer) {
        std::fprintf(stderr, "contact sheet: %s\n", result.error.c_str());
        return 1;
    }
    lk::DrawList list;
    // The view is 10 world units high and 480 UI units wide. At 90 px a world unit, the open door
    // at x -1.5 with width 1.6 is centred 135 px left of the middle and drawn 144 px wide.
    const float worldPx = lk::kViewHeight / 10.0f, uiPx = lk::kViewWidth / 480.0f;
    for (const Placed& p : kRoom) {
        float scale = p.ui ? uiPx : worldPx;
        float w = p.width * scale, h = p.height * scale;
        // Positions count from the middle of the view with y up, as draw items do, so y needs no
        // flip. The rectangle below starts at its lower left corner, hence the half sizes taken
        // off.
        float cx = lk::kViewWidth / 2.0f + p.x * scale, cy = lk::kViewHeight / 2.0f + p.y * scale;
        list.addSprite({spriteRoot + "/" + p.file,
                        lk::cornersOf({cx - w / 2, cy - h / 2, w, h}),
                        {1, 1, 1, 1},
                        {},
                        true});
    }
    renderer->beginFrame({0, 0, 0, 1});
    renderer->submit(list);
    renderer->endFrame();
    if (auto saved = renderer->writePng(out); !saved) {
        std::fprintf(stderr, "contact sheet: %s\n", saved.error.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}

// Rounds up: 8 files take (8 + 7) / 8 = 1 row, 9 take 2, and an empty section takes none.
int rowsOf(const Section& section) {
    return (static_cast<int>(section.files.size()) + kColumns - 1) / kColumns;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the sheet's own arguments, since these four would also pass as an output path
    // and two folders.
    if (argc == 4 && std::string(argv[1]) == "--room") return drawRoom(argv[2], argv[3]);
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s out.png sprite_dir...\n       %s --room out.png sprites_root\n",
                     argv[0], argv[0]);
        return 2;
    }
    std::vector<Section> sections = collect(argc, argv);
    // The image size must be known before the renderer is made. A folder of 9 pictures adds 44 + 2
    // * 250 = 544 px.
    float height = 0;
    for (const Section& s : sections)
        height += kHeaderHeight + static_cast<float>(rowsOf(s)) * kCellHeight;

    lk::RenderSettings settings;
    settings.viewWidth = static_cast<int>(kColumns * kCellWidth);
    settings.viewHeight = std::max(1, static_cast<int>(height));
    lk::RenderResult result;
    auto renderer = lk::SdlOffscreenRenderer::create(settings, result);
    if (!renderer) {
        std::fprintf(stderr, "contact sheet: %s\n", result.error.c_str());
        return 1;
    }

    // Draw items take y upwards from the bottom, so the sheet is filled from its top edge down.
    lk::DrawList list;
    // The upper edge of the space still free. It moves down past each header and then past that
    // section's rows.
    float top = height;
    int failures = 0;
    for (const Section& section : sections) {
        lk::TextItem header;
        header.text = section.title;
        header.sizePx = 26;
        header.align = lk::TextAlign::Left;
        header.color = {0.2f, 0.17f, 0.15f, 1};
        header.box = {kPad, top - kHeaderHeight, kColumns * kCellWidth, kHeaderHeight};
        list.addText(header, 2);
        top -= kHeaderHeight;
        for (std::size_t i = 0; i < section.files.size(); ++i) {
            float x = static_cast<float>(i % kColumns) * kCellWidth;
            // The lower edge of the cell, hence the + 1. Picture 9 is in column 1 of row 1, so its
            // cell starts at x 220 and 500 px below top.
            float y = top - static_cast<float>(i / kColumns + 1) * kCellHeight;
            // Half light, half dark behind each picture, so both edges of the art show.
            list.addSolid({lk::cornersOf({x + 1, y + 1, kCellWidth / 2 - 1, kCellHeight - 2}),
                           {0.93f, 0.91f, 0.87f, 1}});
            list.addSolid(
                {lk::cornersOf({x + kCellWidth / 2, y + 1, kCellWidth / 2 - 1, kCellHeight - 2}),
                 {0.33f, 0.3f, 0.28f, 1}});

            std::string path = section.files[i].string();
            lk::ImageSize size = renderer->imageSize(path);
            std::string name = section.files[i].stem().string();
            // An unreadable picture keeps its panels and label, so the gap shows on the sheet and
            // the other cells stay in place.
            if (!size.ok) {
                std::fprintf(stderr, "contact sheet: %s\n", size.error.c_str());
                ++failures;
            } else {
                float boxW = kCellWidth - 2 * kPad, boxH = kCellHeight - kLabelHeight - 2 * kPad;
                float scale = section.scale;
                // Below 1 when the picture is too big for its box. A 300 x 100 world picture would
                // be 270 x 90 at scale 0.9, so fit is 204 / 270, about 0.76, and it is drawn 204 x
                // 68. Smaller art is never enlarged, and the star marks pictures not shown at game
                // size.
                float fit = std::min(boxW / (size.width * scale), boxH / (size.height * scale));
                if (fit < 1) {
                    scale *= fit;
                    name += " *";
                }
                float w = size.width * scale, h = size.height * scale;
                float cx = x + kCellWidth / 2, cy = y + kLabelHeight + kPad + boxH / 2;
                // Pictures and label strips share layer 1, above the panels; text goes on layer 2
                // so that the strip does not cover it.
                list.addSprite(
                    {path, lk::cornersOf({cx - w / 2, cy - h / 2, w, h}), {1, 1, 1, 1}, {}, true},
                    1);
                // Lists the size read from the file, before any scaling.
                std::printf("%-40s %7.1f x %-7.1f\n",
                            (section.title + "/" + section.files[i].filename().string()).c_str(),
                            static_cast<double>(size.width), static_cast<double>(size.height));
            }
            lk::TextItem label;
            label.text = name;
            label.sizePx = 15;
            label.color = {1, 1, 1, 1};
            label.box = {x, y + 2, kCellWidth, kLabelHeight - 4};
            list.addSolid({lk::cornersOf({x + 1, y + 1, kCellWidth - 2, kLabelHeight - 2}),
                           {0.2f, 0.18f, 0.17f, 1}},
                          1);
            list.addText(label, 2);
        }
        // Must use the same row count and cell height as the sum above, so that the last section
        // ends at the bottom edge.
        top -= static_cast<float>(rowsOf(section)) * kCellHeight;
    }

    renderer->beginFrame({0.78f, 0.75f, 0.7f, 1});
    renderer->submit(list);
    renderer->endFrame();
    if (auto saved = renderer->writePng(argv[1]); !saved) {
        std::fprintf(stderr, "contact sheet: %s\n", saved.error.c_str());
        return 1;
    }
    std::printf("wrote %s (%d unreadable)\n", argv[1], failures);
    // Unreadable pictures make the exit code 1 even though the sheet has been written, so a
    // calling script can notice them.
    return failures == 0 ? 0 : 1;
}
