// What the twenty-first room's tangram does that no play script can read: a piece taken in
// leaves its own colour on its place, a filled place takes no second piece, and either of two
// equal triangles fits either place of their shape once it is turned to match.
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class TangramRoom : public ShippedRoom {
protected:
    // The board up close, its pieces free.
    TangramRoom() : ShippedRoom("Level021") {
        tap(named("painting"));
        wait(0.6);
        clearPlayed();
    }

    Color32 colourOf(std::string_view path) {
        return Color32::from(must(named(path).getComponent<SpriteRenderer>()).color);
    }

    // One touch: the piece goes through the turntable `passes` times, then is held over the
    // place and let go there. Contacts are found by the physics step, within two frames.
    void lay(std::string_view piece, int passes, std::string_view place) {
        const Vec2 away = screenOf(named("Tray"));
        press(screenOf(named(piece)));
        for (int i = 0; i < passes; ++i) {
            moveTo(screenOf(named("rotate_zone")));
            frame(2);
            moveTo(away);
            frame(2);
        }
        moveTo(screenOf(named(place)));
        frame(2);
        release();
        frame();
    }

    bool takenIn(std::string_view piece) { return !named(piece).activeSelf(); }
};

TEST_F(TangramRoom, APlaceTakesTheColourOfItsPieceAndNoSecondPiece) {
    lay("tr3", 1, "place_tr3");
    ASSERT_TRUE(takenIn("tr3"));
    EXPECT_EQ(colourOf("place_tr3"), colourOf("tr3"));
    EXPECT_NE(colourOf("place_tr3_2"), colourOf("tr3_2")) << "the twin's place is still empty";
    for (CircleCollider2D* point : named("place_tr3").getComponentsInChildren<CircleCollider2D>()) {
        EXPECT_FALSE(point->enabled()) << point->object().name();
    }
    EXPECT_EQ(playedCount("chime"), 1);

    // The twin, turned a full round less a quarter to the filled place's angle, stays loose.
    lay("tr3_2", 6, "place_tr3");
    EXPECT_FALSE(takenIn("tr3_2"));
    EXPECT_EQ(playedCount("chime"), 1);
    EXPECT_EQ(playedCount("swipe"), 7);
    // Two more passes bring it to its own place's angle.
    lay("tr3_2", 2, "place_tr3_2");
    EXPECT_TRUE(takenIn("tr3_2"));
    EXPECT_EQ(colourOf("place_tr3_2"), colourOf("tr3_2"));
}

TEST_F(TangramRoom, EitherOfTwoEqualTrianglesFitsEitherPlaceOfTheirShape) {
    struct Lay {
        const char* piece;
        int passes;  // from the angle it lies at: each pass turns it 45 degrees clockwise
        const char* place;
    };
    const Lay swapped[] = {{"tr3_2", 6, "place_tr3"},
                           {"tr3", 3, "place_tr3_2"},
                           {"tr2", 6, "place_tr2_2"},
                           {"tr2_2", 2, "place_tr2"}};
    for (const Lay& l : swapped) {
        lay(l.piece, l.passes, l.place);
        EXPECT_TRUE(takenIn(l.piece)) << l.piece << " on " << l.place;
        EXPECT_EQ(colourOf(l.place), colourOf(l.piece)) << l.place;
    }
    EXPECT_EQ(playedCount("chime"), 4);
}

}  // namespace
}  // namespace lk::leveltest
