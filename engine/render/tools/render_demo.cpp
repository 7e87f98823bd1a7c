// Draws one frame of quads, a turned sprite and mixed-script text, and saves it as a PNG.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/sdl_offscreen_renderer.h"

namespace {

// Builds one draw list of solids, turned SVG sprites and two texts, submits it to an offscreen
// renderer between beginFrame and endFrame, then writes the picture to a PNG. The output path and
// the SVG can be given as the first and second arguments.
lk::Corners turned(lk::Vec2 centre, lk::Vec2 size, float degrees) {
    float c = std::cos(degrees * lk::kDegToRad), s = std::sin(degrees * lk::kDegToRad);
    lk::Vec2 half = size * 0.5f;
    const lk::Vec2 local[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    lk::Corners out{};
    for (int i = 0; i < 4; ++i) {
        lk::Vec2 p = local[i];
        // With size 120 by 200 and 90 degrees, the corner (-60, -100) turns to (100, -60) before
        // the centre is added.
        out[static_cast<std::size_t>(i)] = centre + lk::Vec2{p.x * c - p.y * s, p.x * s + p.y * c};
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "render_demo.png";
    std::string svg = argc > 2 ? argv[2] : LATCHKEY_RENDER_DEMO_SVG;

    lk::RenderResult result;
    auto renderer = lk::SdlOffscreenRenderer::create({}, result);
    if (!renderer) {
        std::fprintf(stderr, "render demo: %s\n", result.error.c_str());
        return 1;
    }
    lk::DrawList list;
    list.addSolid({lk::cornersOf({0, 0, 540, 126}), {0.36f, 0.27f, 0.2f, 1}});
    list.addSolid({lk::cornersOf({0, 828, 540, 72}), {0.2f, 0.2f, 0.24f, 1}});
    list.addSolid({lk::cornersOf({60, 300, 200, 200}), {0.85f, 0.2f, 0.2f, 1}}, 0, 2);
    // Overlaps the square above from (160, 380) to (260, 500) at alpha 0.6, so that patch shows
    // how the two are stacked and blended.
    list.addSolid({lk::cornersOf({160, 380, 200, 200}), {0.2f, 0.4f, 0.9f, 0.6f}}, 0, 1);
    list.addSprite({svg, turned({390, 560}, {120, 200}, 20), {1, 1, 1, 1}, {}, true});
    list.addSprite({svg, turned({120, 640}, {60, 100}, -35), {0.6f, 1, 0.6f, 0.8f}, {}, true});
    // The exit code does not depend on this sprite: main checks only that the renderer was created
    // and the PNG written.
    list.addSprite({"missing/never_there.svg", lk::cornersOf({430, 150, 60, 60}), {}, {}, true});
    lk::TextItem title;
    title.text = "Latchkey — Привет, мир!";
    title.sizePx = 34;
    title.box = {0, 720, 540, 80};
    list.addText(title, 1);
    lk::TextItem body;
    body.text = "Найди ключ и открой дверь. Find the key and open the door.";
    body.sizePx = 22;
    body.align = lk::TextAlign::Left;
    body.box = {40, 140, 460, 120};
    // Equal to the box's width, so lines break where the box ends.
    body.wrapWidth = 460;
    body.color = {1, 0.95f, 0.8f, 1};
    list.addText(body, 1);

    renderer->beginFrame({0.93f, 0.88f, 0.78f, 1});
    renderer->submit(list);
    renderer->endFrame();
    if (auto saved = renderer->writePng(out); !saved) {
        std::fprintf(stderr, "render demo: %s\n", saved.error.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
