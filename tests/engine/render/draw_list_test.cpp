// Drawing order of draw lists.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lk {
namespace {

// Checks the order in which a draw list hands out its items, and that items keep the content they
// were added with. Items are sorted by rising sorting order, then from the greatest depth to the
// smallest, then by insertion. Each row adds solids with given keys and compares the resulting
// sequence numbers with the expected indices.
struct OrderCase {
    const char* name;
    std::vector<std::pair<int, float>> items;  // (sorting order, depth) in insertion order
    std::vector<std::uint32_t> expected;       // insertion indices in drawing order
};

// Test names carry the case name; printing it keeps the parameter dump readable.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawOrder, SortsBySortingOrderThenFarthestDepthThenInsertion) {
    DrawList list;
    // The list starts empty, so an item's sequence number equals its index in the row.
    for (auto [order, depth] : GetParam().items) list.addSolid({}, order, depth);
    std::vector<std::uint32_t> drawn;
    for (const DrawItem* item : list.sorted()) drawn.push_back(item->sequence);
    EXPECT_EQ(drawn, GetParam().expected);
}

// NaN compares false with everything, which would leave a sort without a consistent order. The
// list counts it as depth 0, so depths NaN, 1, -1 draw as 1, 0, 2.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// In MixedTieBreaks, order 0 comes first with item 3 (depth 3) before item 1 (depth 1). Order 1
// follows: items 0 and 2 tie at depth 2 and keep their insertion order, then item 4 at depth 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(
        OrderCase{"SortingOrderWinsOverDepth", {{1, 10}, {0, -10}, {2, 0}}, {1, 0, 2}},
        OrderCase{"SmallerDepthDrawsLater", {{0, -1}, {0, 5}, {0, 0}}, {1, 2, 0}},
        OrderCase{"TiesKeepInsertionOrder", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {0, 1, 2, 3}},
        OrderCase{"NegativeSortingOrderFirst", {{0, 0}, {-1, 0}, {0, 1}}, {1, 2, 0}},
        OrderCase{"MixedTieBreaks", {{1, 2}, {0, 1}, {1, 2}, {0, 3}, {1, 1}}, {3, 1, 0, 2, 4}},
        OrderCase{"NaNDepthSitsAtZero", {{0, kNaN}, {0, 1}, {0, -1}}, {1, 0, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DrawListItems, KeepTheirContentAndKind) {
    DrawList list;
    list.addSprite({"a.svg", cornersOf({1, 2, 3, 4}), {1, 0, 0, 0.5f}, {}, false}, 3, 0.25f);
    TextItem text;
    text.text = "Привет";
    list.addText(text);
    ASSERT_EQ(list.size(), 2u);
    const auto& sprite = std::get<SpriteItem>(list.items()[0].content);
    EXPECT_EQ(sprite.image, "a.svg");
    EXPECT_FALSE(sprite.allowRerasterise);
    // Corner 2 is opposite the origin of the rectangle: (1 + 3, 2 + 4).
    EXPECT_EQ(sprite.corners[2], (Vec2{4, 6}));
    EXPECT_EQ(list.items()[0].sortingOrder, 3);
    EXPECT_EQ(std::get<TextItem>(list.items()[1].content).text, "Привет");
}

}  // namespace
}  // namespace lk
