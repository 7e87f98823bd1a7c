// Items and the inventory bar, driven through touches: picking up, fitting into slots, holding,
// dragging and dropping, and the listeners that accept items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/keyframe_player.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/ui_widget.h"
#include "game/flow/scenes_manager.h"
#include "game/items/entity.h"
#include "game/items/inventory.h"
#include "game/items/inventory_listener.h"
#include "game/items/inventory_slot.h"
#include "game/items/pick_up_inventory.h"
#include "tests/game/flow/game_fixture.h"

namespace lk::gametest {
namespace {

// Drives the item bar with simulated fingers in a small world: five touchable slots, with items
// and targets placed around them. A test usually taps an item, waits until its flight into a slot
// has ended, drags from that slot, and then checks slots, object state, the log and this journal.
// The journal is one static list that every recorder component appends to. It outlives a single
// test, so the fixture's constructor clears it first. The last test uses the plain game fixture
// and builds its own bar.
std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes the item messages that reach its object, and what a delegate sees of `watched`.
class ItemRecorder : public Component {
public:
    static constexpr const char* kTypeName = "ItemRecorder";
    // The strings are the names by which messages and listener events address these methods; tests
    // pass Name("Check") to a listener, so the spelling must match.
    static void describe(TypeBuilder<ItemRecorder>& type) {
        type.base<Component>()
            .method("OnInventoryDrag", &ItemRecorder::OnInventoryDrag)
            .method("OnInventoryClick", &ItemRecorder::OnInventoryClick)
            .method("Check", &ItemRecorder::Check);
    }
    Ref<Entity> watched;

    void OnInventoryDrag(Entity* e) { note("drag", e); }
    void OnInventoryClick(Entity* e) { note("click", e); }
    // Writes a line such as "Lock.Check outside". An unset or dead reference also reads "outside",
    // so a test must set watched for the answer to mean anything.
    void Check() {
        Entity* e = watched.get();
        journal().push_back(object().name() + ".Check " +
                            (e && e->IsInInventory() ? "carried" : "outside"));
    }

private:
    // Produces lines such as "Below.drag Torch", with "-" for a null item. The drag test searches
    // for ".drag " including the space, so the format is part of the contract.
    void note(const char* what, Entity* e) {
        journal().push_back(object().name() + "." + what + " " + (e ? e->object().name() : "-"));
    }
};

class ItemsTest : public GameTest {
protected:
    ItemsTest() {
        journal().clear();
        makeCamera();
        SceneObject& bar = world().createObject("Inventory");
        bar.setLocalPosition(Vec3(0, -4, -1));
        sound(bar);
        for (int i = 0; i < 5; ++i) {
            // The centres run from -1.8 to 1.8 in steps of 0.9. With a width of 0.8 this leaves
            // 0.1 between neighbours, so a touch at a slot's centre hits only that slot.
            SceneObject& slot = touchable("Slot" + std::to_string(i + 1),
                                          Vec3(-1.8f + 0.9f * static_cast<float>(i), -4, -1),
                                          Vec2(0.8f, 0.8f), &bar);
            sound(slot);
            slots.push_back(slot.addComponent<InventorySlot>());
        }
        inventory = bar.addComponent<Inventory>();
        // Runs one frame after the bar is complete, so tests begin with components that have
        // already been through an update.
        frame();
    }

    // With `active` false the item waits inactive, so scene-data fields can be set before
    // its on-creation handler runs, as a scene load does.
    Entity& item(const std::string& name, Vec3 at, Vec2 drawn = Vec2(1, 1), bool active = true) {
        SceneObject& o = touchable(name, at, drawn);
        // Has to come before the Entity is added: on an active object its creation handler could
        // run before the caller has set any field. A caller passing false activates the item
        // itself.
        o.setActive(active);
        o.addComponent<SpriteRenderer>()->size = drawn;
        return *o.addComponent<Entity>();
    }
    // Picks the item up by a tap and lets the flight into the slot end.
    void pickUp(Entity& e) {
        tap(e.object());
        // The item counts as carried before the flight ends, but its scale and local position
        // settle only afterwards.
        wait(0.8);
    }
    // Slots are numbered from 1, matching their object names; 0 means that no slot holds the item.
    int slotOf(const Entity& e) const {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i]->get() == &e) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // Presses slot `n`, moves to `to` and releases there.
    void dropFromSlot(int n, Vec3 to) {
        // The number must be 1 to 5. A 0 from slotOf() would wrap to a huge index when cast, and
        // operator[] does not check it.
        drag(screenOf(slots[static_cast<std::size_t>(n - 1)]->object()), screenOf(to));
    }
    SceneObject& target(const std::string& name, Vec3 at, Vec2 size = Vec2(0.4f, 0.4f)) {
        SceneObject& o = touchable(name, at, size);
        o.addComponent<ItemRecorder>();
        return o;
    }

    std::vector<InventorySlot*> slots;
    Inventory* inventory = nullptr;
};

TEST_F(ItemsTest, PickUpsFillTheFirstEmptySlotAndReuseAFreedOne) {
    Entity& a = item("A", Vec3(-1, 2, 0));
    Entity& b = item("B", Vec3(0, 2, 0));
    Entity& c = item("C", Vec3(1, 2, 0));
    Entity& d = item("D", Vec3(2, 2, 0));
    pickUp(a);
    pickUp(b);
    pickUp(c);
    EXPECT_EQ(slotOf(a), 1);
    EXPECT_EQ(slotOf(b), 2);
    EXPECT_EQ(slotOf(c), 3);
    EXPECT_EQ(a.object().parent(), &slots[0]->object());
    EXPECT_EQ(a.object().layer(), 30);

    SceneObject& lock = touchable("Lock", Vec3(0, 1, 0));
    auto* listener = lock.addComponent<InventoryListener>();
    listener->requiredItem = &a;
    // Makes the drop empty slot 1, which the second half of the test depends on.
    listener->removeAfterUsage = true;
    dropFromSlot(1, lock.worldPosition());
    EXPECT_FALSE(a.IsInInventory());
    EXPECT_EQ(slotOf(a), 0);

    pickUp(d);
    // B and C still occupy slots 2 and 3, so the first empty slot is 1 again and not 4.
    EXPECT_EQ(slotOf(d), 1);
}

struct FitCase {
    const char* name;
    Vec2 drawn;
    bool originalSize;
    // Expected scale in the slot. The larger drawn side shrinks to 0.7 units: 0.7 / 2 = 0.35 for
    // the wide item and 0.7 / 1.4 = 0.5 for the tall one. With originalSize the scale stays 1.
    float scale;
};

class ItemFit : public ItemsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ItemFit, TheLargerSideFitsTheSlot) {
    const FitCase& c = GetParam();
    Entity& e = item("Thing", Vec3(0, 2, 0), c.drawn);
    // Set after creation but before the tap, so the value must be read at pick-up time or later.
    e.originalSizeInInventory = c.originalSize;
    tap(e.object());
    // Halfway the item grows to twice its size before it shrinks into the slot.
    wait(0.25);
    EXPECT_NEAR(e.object().localScale().x, 2.0f, 1e-3f);
    wait(0.6);
    Vec3 s = e.object().localScale();
    EXPECT_NEAR(s.x, c.scale, 1e-4f);
    // The same factor on both axes keeps the item's proportions; z is left at 1.
    EXPECT_NEAR(s.y, c.scale, 1e-4f);
    EXPECT_NEAR(s.z, 1.0f, 1e-4f);
    EXPECT_NEAR(e.object().localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(e.object().localPosition().y, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ItemFit,
                         ::testing::Values(FitCase{"Wide", Vec2(2, 1), false, 0.35f},
                                           FitCase{"Tall", Vec2(0.5f, 1.4f), false, 0.5f},
                                           FitCase{"OriginalSize", Vec2(2, 1), true, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ItemsTest, PickingUpTwiceAddsOneKeyframePlayer) {
    Entity& e = item("Key", Vec3(0, 2, 0));
    pickUp(e);
    // An item that is already carried refuses a second pick-up, so neither another player
    // component nor another clip set-up is added.
    EXPECT_FALSE(e.PickUp());
    EXPECT_EQ(e.object().getComponents<KeyframePlayer>().size(), 1u);
    KeyframePlayer* player = e.object().getComponent<KeyframePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->hasClip("pushToInventory"));
    EXPECT_FALSE(player->playAutomatically);
}

TEST_F(ItemsTest, ScaleOnTouchDownShowsRoomSizeWhileHeld) {
    Entity& e = item("Map", Vec3(0, 2, 0), Vec2(2, 1));
    e.scaleOnTouchDown = true;
    pickUp(e);
    Vec2 at = screenOf(slots[0]->object());
    // The finger goes down and up at the same point, so only holding can change the scale: 1 while
    // held, then back to the fitted 0.7 / 2 = 0.35.
    source.fingerDown(0, at);
    frame();
    EXPECT_NEAR(e.object().localScale().x, 1.0f, 1e-4f);
    source.fingerUp(0, at);
    frame();
    EXPECT_NEAR(e.object().localScale().x, 0.35f, 1e-4f);
}

TEST_F(ItemsTest, ADraggedItemReportsWhatLiesAtItsOffset) {
    SceneObject& underFinger = target("UnderFinger", Vec3(1, 1, 0));
    target("Below", Vec3(1, 0.5f, 0));
    // Created inactive so that isDragged and dragOffset are already in place when the creation
    // handler runs.
    Entity& e = item("Torch", Vec3(0, 2, 0), Vec2(1, 1), false);
    e.isDragged = true;
    e.dragOffset = Vec2(0, -0.5f);
    e.object().setActive(true);
    pickUp(e);
    // The test never sets this flag itself; the item's own code must have derived it.
    ASSERT_TRUE(e.isDragPosItem);
    // Drops whatever was noted during the pick-up, leaving only entries from the drag.
    journal().clear();
    // The finger ends at (1, 1), and the offset of -0.5 puts the probed point at (1, 0.5), the
    // centre of Below. The targets are 0.4 high and span 0.8 to 1.2 and 0.3 to 0.7, so they cannot
    // be confused.
    dropFromSlot(1, underFinger.worldPosition());
    ASSERT_FALSE(journal().empty());
    std::vector<std::string> drags;
    for (const std::string& line : journal()) {
        if (line.find(".drag ") != std::string::npos) drags.push_back(line);
    }
    ASSERT_FALSE(drags.empty());
    // Only the last report counts, as the path from the slot may cross other objects.
    EXPECT_EQ(drags.back(), "Below.drag Torch");
    // The drop itself goes to the object under the finger.
    EXPECT_EQ(journal().back(), "UnderFinger.click Torch");
}

TEST_F(ItemsTest, ADropOnAnObjectThatWantsAnotherItemLeavesTheItem) {
    Entity& key = item("Key", Vec3(0, 2, 0));
    Entity& coin = item("Coin", Vec3(1, 2, 0));
    SceneObject& lock = target("Lock", Vec3(0, 1, 0));
    auto* listener = lock.addComponent<InventoryListener>();
    listener->requiredItem = &coin;
    // Switched on so that the item staying in its slot is due to the mismatch and not to this
    // setting.
    listener->removeAfterUsage = true;
    listener->events.add(ComponentRef(lock.getComponent<ItemRecorder>()), Name("Check"));
    pickUp(key);
    dropFromSlot(1, lock.worldPosition());
    EXPECT_TRUE(key.IsInInventory());
    EXPECT_EQ(slotOf(key), 1);
    EXPECT_NEAR(key.object().localPosition().x, 0.0f, 1e-4f);
    EXPECT_TRUE(log::contains("Inventory: Hit - Lock"));
    // The exact list proves two things: the object still gets the click message for a wrong item,
    // and the listener's event does not run, or a "Lock.Check" line would follow.
    EXPECT_EQ(journal(), std::vector<std::string>{"Lock.click Key"});
}

TEST_F(ItemsTest, TheRequiredItemLeavesTheBarBeforeTheEventsRun) {
    Entity& key = item("Key", Vec3(0, 2, 0));
    SceneObject& lock = target("Lock", Vec3(0, 1, 0));
    auto* recorder = lock.getComponent<ItemRecorder>();
    // Lets the event handler look at the item at the moment it is called, which is the only way to
    // observe the order.
    recorder->watched = &key;
    auto* listener = lock.addComponent<InventoryListener>();
    listener->requiredItem = &key;
    listener->removeAfterUsage = true;
    listener->events.add(ComponentRef(recorder), Name("Check"));
    pickUp(key);
    dropFromSlot(1, lock.worldPosition());
    // Had the events run before the removal, this line would read "Lock.Check carried".
    EXPECT_EQ(journal().back(), "Lock.Check outside");
    EXPECT_FALSE(key.object().activeSelf());
    EXPECT_EQ(key.object().parent(), nullptr);
}

TEST_F(ItemsTest, ATapOnASlotDropsTheItemOnTheSlotItself) {
    Entity& key = item("Key", Vec3(0, 2, 0));
    pickUp(key);
    // Removes the lines logged by the pick-up, because the whole log is compared below.
    log::clear();
    tap(slots[0]->object());
    std::vector<std::string> texts;
    for (const log::Line& line : log::lines()) texts.push_back(line.text);
    // The hit names the slot and not the item lying on it, since a carried item's collider has no
    // size.
    EXPECT_EQ(texts, (std::vector<std::string>{"Inventory: Hit - Slot1",
                                               "Inventory: click on slot - Key"}));
    EXPECT_EQ(slotOf(key), 1);
}

TEST_F(ItemsTest, RemoveWithoutDeleteSpriteHidesTheItemLater) {
    Entity& key = item("Key", Vec3(0, 2, 0));
    pickUp(key);
    // Taken before the removal, to show later that the item did not move while waiting to be
    // hidden.
    Vec3 place = key.object().worldPosition();
    EXPECT_EQ(slots[0]->removeWithoutDeleteSprite(), &key);
    // The slot is free at once, although the item stays its child and remains visible for a while:
    // still shown after 0.5 seconds, hidden by 0.65.
    EXPECT_TRUE(slots[0]->isEmpty());
    wait(0.5);
    EXPECT_TRUE(key.object().activeSelf());
    wait(0.15);
    EXPECT_FALSE(key.object().activeSelf());
    EXPECT_EQ(key.object().parent(), &slots[0]->object());
    EXPECT_NEAR(key.object().worldPosition().x, place.x, 1e-4f);
}

TEST_F(ItemsTest, PickUpWithAFullBarChangesNothing) {
    for (int i = 0; i < 5; ++i) {
        Entity& e = item("Filler" + std::to_string(i), Vec3(0, 2, 0));
        // Called directly because the fillers share one spot, where a tap could not choose between
        // them. A slot is taken at the call, so one wait afterwards covers all five flights.
        ASSERT_TRUE(e.PickUp());
    }
    wait(0.8);
    Entity& key = item("Key", Vec3(-1, 1, 0));
    key.object().setActive(false);
    EXPECT_FALSE(key.PickUp());
    // A refused pick-up must not activate the item, or it would appear in the room without being
    // carried.
    EXPECT_FALSE(key.object().activeSelf());

    SceneObject& drawer = touchable("Drawer", Vec3(1, 1, 0));
    auto* handOver = drawer.addComponent<PickUpInventory>();
    handOver->entity = &key;
    tap(drawer);
    // The drawer goes inactive after a successful hand-over; here it stays, so the player can try
    // again once a slot is free.
    EXPECT_TRUE(drawer.activeSelf());
    EXPECT_FALSE(key.object().activeSelf());
    EXPECT_FALSE(key.IsInInventory());
}

TEST_F(ItemsTest, PickUpInventoryHandsTheItemOverAtTheChosenTouch) {
    Entity& key = item("Key", Vec3(-1, 1, 0));
    key.object().setActive(false);
    SceneObject& drawer = touchable("Drawer", Vec3(1, 1, 0));
    auto* handOver = drawer.addComponent<PickUpInventory>();
    handOver->entity = &key;
    handOver->touchMethod = TouchMethod::OnTouchDown;
    source.fingerDown(0, screenOf(drawer));
    frame();
    // Checked while the finger is still down, which separates a hand-over on touch down from one
    // on release.
    EXPECT_TRUE(key.IsInInventory());
    EXPECT_FALSE(drawer.activeSelf());
    EXPECT_TRUE(key.object().activeSelf());
    source.fingerUp(0);
    frame();
}

TEST_F(ItemsTest, EntityPutInPositionLeavesTheItemVisibleAtItsPlace) {
    Entity& key = item("Key", Vec3(0, 2, 0));
    SpriteRenderer* sprite = key.object().getComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    sprite->sortingOrder = 5;
    RigidBody2D* body = key.object().addComponent<RigidBody2D>();
    body->setKinematic(true);
    SceneObject& lock = touchable("Lock", Vec3(0, 1, 0));
    auto* put = lock.addComponent<EntityPutInPosition>();
    put->position = Vec3(1.5f, 0.5f, 0);
    auto* listener = lock.addComponent<InventoryListener>();
    listener->requiredItem = &key;
    // The placing runs as an event of the listener, so it is triggered by the drop of the required
    // item.
    listener->events.add(ComponentRef(put), Name("execute"));
    pickUp(key);
    // Being carried only raises a low sorting order; 5 is already high enough and is kept.
    EXPECT_EQ(sprite->sortingOrder, 5);
    dropFromSlot(1, lock.worldPosition());
    SceneObject& o = key.object();
    EXPECT_FALSE(key.IsInInventory());
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(o.parent(), nullptr);
    EXPECT_EQ(o.layer(), 0);
    // Placing resets the order to 0 instead of keeping the 5 from before, and likewise clears the
    // kinematic flag set above.
    EXPECT_EQ(sprite->sortingOrder, 0);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_NEAR(o.worldPosition().x, 1.5f, 1e-4f);
    EXPECT_NEAR(o.worldPosition().y, 0.5f, 1e-4f);
    // In the slot the item was scaled to 0.7 and its collider had no size; both must be back at
    // room size for it to be seen and touched at its new place.
    EXPECT_NEAR(o.localScale().x, 1.0f, 1e-4f);
    auto* box = o.getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size.x, 1.0f, 1e-4f);
}

TEST_F(ItemsTest, ACarriedItemDrawsAboveTheBarAndIsUntouchable) {
    Entity& key = item("Key", Vec3(0, 2, 0));
    SpriteRenderer* sprite = key.object().getComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    sprite->sortingOrder = -2;
    pickUp(key);
    // Raised from -2, where the bar would cover the item.
    EXPECT_EQ(sprite->sortingOrder, 1);
    auto* box = key.object().getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size.x, 0.0f);
    // Switching off a collider that already has no size must not store that 0 as the size to
    // restore; if it did, the next call would leave the box at 0 instead of 1.
    key.touchable(false);
    key.touchable(true);
    EXPECT_NEAR(box->size.x, 1.0f, 1e-4f);
}

TEST_F(ItemsTest, RemovalOutsideADropChangesNothing) {
    Entity& key = item("Key", Vec3(0, 2, 0));
    Entity& coin = item("Coin", Vec3(1, 2, 0));
    pickUp(key);
    pickUp(coin);
    // Outside a drop there is no item in use to take out, so the call reports false and both slots
    // keep their items.
    EXPECT_FALSE(key.removeFromInventory());
    EXPECT_TRUE(key.IsInInventory());
    EXPECT_EQ(slotOf(key), 1);
}

TEST_F(ItemsTest, MergeTakesBothCarriedItemsOutOfTheirOwnSlots) {
    Entity& key = item("Key", Vec3(0, 2, 0));
    Entity& coin = item("Coin", Vec3(1, 2, 0));
    Entity& loose = item("Loose", Vec3(-1, 2, 0));
    pickUp(key);
    pickUp(coin);
    // Merging needs both items in the bar. With a loose partner it returns false and leaves the
    // carried one where it is.
    EXPECT_FALSE(key.merge(&loose));
    EXPECT_TRUE(key.IsInInventory());
    EXPECT_TRUE(key.merge(&coin));
    EXPECT_FALSE(key.IsInInventory());
    EXPECT_FALSE(coin.IsInInventory());
    EXPECT_TRUE(slots[0]->isEmpty());
    EXPECT_TRUE(slots[1]->isEmpty());
}

// Built on GameTest because the ItemsTest constructor already adds a bar, whereas here the labels
// have to exist before the Inventory does.
TEST_F(GameTest, TheDoorNumberLabelGetsTheLevelNumber) {
    writeScene("Level015", "");
    // The number comes from the scene name, so the change must be complete before the bar starts.
    // "Level015" gives 15, without the leading zero.
    ScenesManager::Instance()->changeScene("Level015");
    frame();
    SceneObject& hidden = world().createObject("HiddenNumber");
    hidden.setTag("doorNumber");
    hidden.addComponent<UiLabel>()->text = "Hidden ";
    // Carries the same tag as the visible label but is inactive, so it must be passed over and
    // keep its text.
    hidden.setActive(false);
    SceneObject& shown = world().createObject("DoorNumber");
    shown.setTag("doorNumber");
    UiLabel* label = shown.addComponent<UiLabel>();
    label->text = "No. ";
    world().createObject("Inventory").addComponent<Inventory>();
    frame();
    // The number is appended to the label's existing text rather than replacing it.
    EXPECT_EQ(label->text, "No. 15");
    EXPECT_EQ(hidden.getComponent<UiLabel>()->text, "Hidden ");
}

}  // namespace
}  // namespace lk::gametest
