// The prepared draw items of one frame (sprites, solid quads, text) and the order they draw in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace lk {

// Every position in a draw item is in pixels of the game view (540 x 900 by default) with the
// origin at the bottom left and y upwards, the engine's screen convention; the back ends flip it.
// Corners are already projected, so a sprite turned about any axis is just four points.
// Corner order is the image's bottom-left, bottom-right, top-right, top-left.
using Corners = std::array<Vec2, 4>;

// Part of an image in 0..1 of its size, with v measured downwards from the image's top edge.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// An axis-aligned box in game-view pixels; (x, y) is its bottom-left corner.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct SpriteItem {
    std::string image;  // path of an .svg or .png file
    Corners corners{};
    Color tint;  // multiplied into the image, alpha included
    UvRect uv;
    // False while a tween runs on the sprite: the cached raster is kept whatever the drawn size,
    // so a growing sprite does not stall a frame mid-motion.
    bool allowRerasterise = true;
};

struct SolidItem {
    Corners corners{};
    Color color;
};

enum class TextAlign { Left, Centre, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextItem {
    std::string text;  // UTF-8; '\n' starts a new line
    float sizePx = 24;
    Color color;
    TextAlign align = TextAlign::Centre;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    PixelRect box;
    // Lines longer than this many pixels break between words; 0 means no wrapping.
    float wrapWidth = 0;
    // A wrapped list item goes on under its text, not under its number (left-aligned text).
    bool hangingIndent = false;
};

struct DrawItem {
    std::variant<SpriteItem, SolidItem, TextItem> content;
    int sortingOrder = 0;
    float depth = 0;             // a smaller depth is nearer the viewer, so it draws later
    std::uint32_t sequence = 0;  // insertion order, the last tie-breaker
    // Only the part of the item inside this box is drawn (a scroll view's viewport).
    std::optional<PixelRect> clip;
};

class DrawList {
public:
    void addSprite(SpriteItem item, int sortingOrder = 0, float depth = 0);
    void addSolid(SolidItem item, int sortingOrder = 0, float depth = 0);
    void addText(TextItem item, int sortingOrder = 0, float depth = 0);
    // Narrows the clip of every item from index `first` on to its part inside `clip`.
    void clipFrom(std::size_t first, const PixelRect& clip);

    // The items in drawing order: sorting order ascending, then depth descending (far first),
    // then insertion order.
    std::vector<const DrawItem*> sorted() const;

    const std::vector<DrawItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

private:
    void add(DrawItem item, int sortingOrder, float depth);

    std::vector<DrawItem> items_;
};

// The four corners of an axis-aligned box, in the order draw items expect.
Corners cornersOf(const PixelRect& rect);
// The smallest axis-aligned box around four corners (of a turned or projected quad).
PixelRect boundsOf(const Corners& corners);
// The box both boxes cover; zero-sized where they do not meet.
PixelRect intersect(const PixelRect& a, const PixelRect& b);

}  // namespace lk
