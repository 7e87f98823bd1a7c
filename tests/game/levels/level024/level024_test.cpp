// The turns of the twenty-fourth room's two sets of digits, which a play script cannot read:
// each 2 s fade settles one set at half and the other in full, and the sets swap every 3.5 s.
#include <gtest/gtest.h>

#include "engine/render/renderer_component.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/level024/level024_controller.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class Darkroom : public ShippedRoom {
protected:
    Darkroom() : ShippedRoom("Level024") {}

    // The digits are text labels, the marks sprites: each fades by its own colour.
    float alphaOf(std::string_view path) {
        SceneObject& o = named(path);
        if (const SpriteRenderer* sprite = o.getComponent<SpriteRenderer>()) return sprite->color.a;
        return must(o.getComponent<RendererComponent>()).materialColor.a;
    }
    void expectTurn(float red, float green) {
        for (const char* digit : {"r1", "r2", "r3", "r4", "cross"}) {
            EXPECT_NEAR(alphaOf(digit), red, 1e-3) << digit;
        }
        for (const char* digit : {"g1", "g2", "g3", "g4", "tick"}) {
            EXPECT_NEAR(alphaOf(digit), green, 1e-3) << digit;
        }
    }
};

TEST_F(Darkroom, TheGreenSetComesUpFirstThenTheSetsSwapEveryThreeAndAHalfSeconds) {
    // The fixture hands the room over 0.63 s in. Each check falls after a fade has settled
    // (fades from 0, 3.5 and 7 s, 2 s each) and before the next begins.
    wait(2.4);
    expectTurn(0.5f, 1);
    wait(3.5);
    expectTurn(1, 0.5f);
    wait(3.5);
    expectTurn(0.5f, 1);
    EXPECT_EQ(must(named("Lightbox").getComponent<Level024Controller>()).changes(), 3);
}

}  // namespace
}  // namespace lk::leveltest
