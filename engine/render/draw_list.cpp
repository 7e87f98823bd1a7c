// Collecting draw items and sorting them into drawing order.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace lk {

// Gathers one frame's draw items and puts them in drawing order. The typed adders wrap their item
// and pass it here, where it gets its sorting order, its depth and a sequence number equal to its
// index in the list. Sorting leaves the items in place and orders pointers to them, so indices
// used for clipping stay valid. The box helpers at the end share the bottom-left origin of the
// items.
void DrawList::add(DrawItem item, int sortingOrder, float depth) {
    item.sortingOrder = sortingOrder;
    // A NaN depth would break the ordering the sort relies on; it sits at depth 0 instead.
    item.depth = std::isnan(depth) ? 0.0f : depth;
    item.sequence = static_cast<std::uint32_t>(items_.size());
    items_.push_back(std::move(item));
}

void DrawList::addSprite(SpriteItem item, int sortingOrder, float depth) {
    add(DrawItem{std::move(item)}, sortingOrder, depth);
}

void DrawList::addSolid(SolidItem item, int sortingOrder, float depth) {
    add(DrawItem{item}, sortingOrder, depth);
}

void DrawList::addText(TextItem item, int sortingOrder, float depth) {
    add(DrawItem{std::move(item)}, sortingOrder, depth);
}

void DrawList::clipFrom(std::size_t first, const PixelRect& clip) {
    for (std::size_t i = first; i < items_.size(); ++i) {
        std::optional<PixelRect>& own = items_[i].clip;
        // An item without a clip is unrestricted, so it takes the new box whole; one already
        // clipped, as in nested views, keeps only the overlap.
        own = own ? intersect(*own, clip) : clip;
    }
}

// The pointers lead into `items_`, so they hold only until the list is next added to or cleared.
std::vector<const DrawItem*> DrawList::sorted() const {
    std::vector<const DrawItem*> order;
    order.reserve(items_.size());
    for (const DrawItem& item : items_) order.push_back(&item);
    std::sort(order.begin(), order.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->depth != b->depth) return a->depth > b->depth;
        // No two items share a sequence, so the order is total and std::sort, which is not stable,
        // still gives one definite result.
        return a->sequence < b->sequence;
    });
    return order;
}

Corners cornersOf(const PixelRect& rect) {
    float x1 = rect.x + rect.width;
    float y1 = rect.y + rect.height;
    return {Vec2{rect.x, rect.y}, Vec2{x1, rect.y}, Vec2{x1, y1}, Vec2{rect.x, y1}};
}

PixelRect boundsOf(const Corners& c) {
    auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Boxes spanning x 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10; the clamp turns the width of
    // -10 into 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace lk
