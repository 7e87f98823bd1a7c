// The fifteenth room's towers.
#include "game/levels/level015/level015_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/level015/level015_stone.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// The height of the first to fifth stone of a post, counted from the bottom.
constexpr float arrPosition[5] = {-0.69f, -0.33f, 0.02f, 0.38f, 0.73f};
constexpr float kFadeSeconds = 0.5f;
constexpr double kHideDelay = 0.5;

// The scene gives every stone its script, so its size is always there.
int sizeOf(const SceneObject& stone) {
    return stone.getComponent<StounLevel15>()->size;
}

void setBoxCollider(SceneObject& object, bool enabled) {
    object.getComponent<BoxCollider2D>()->setEnabled(enabled);
}

}  // namespace

// The component types given to require are what lets the code here use stones and colliders
// without checking for null; a new object passed to setBoxCollider needs the same. desk_bottom is
// merely faded and needs none.
void Level015Controller::describe(TypeBuilder<Level015Controller>& type) {
    type.base<Component>()
        .field("tree1", &Level015Controller::tree1)
        .require<BoxCollider2D>()
        .field("tree2", &Level015Controller::tree2)
        .require<BoxCollider2D>()
        .field("tree3", &Level015Controller::tree3)
        .require<BoxCollider2D>()
        .field("desk_bottom", &Level015Controller::desk_bottom)
        .require()
        .field("table", &Level015Controller::table)
        .require<BoxCollider2D>()
        .field("s1", &Level015Controller::s1)
        .require<StounLevel15, BoxCollider2D>()
        .field("s2", &Level015Controller::s2)
        .require<StounLevel15, BoxCollider2D>()
        .field("s3", &Level015Controller::s3)
        .require<StounLevel15, BoxCollider2D>()
        .field("s4", &Level015Controller::s4)
        .require<StounLevel15, BoxCollider2D>()
        .field("s5", &Level015Controller::s5)
        .require<StounLevel15, BoxCollider2D>()
        .field("stepTime", &Level015Controller::stepTime)
        .field("clickAudio", &Level015Controller::clickAudio)
        .require()
        .method("ActivateAllFirstElement", &Level015Controller::ActivateAllFirstElement)
        .method("deactivateAll",
                static_cast<void (Level015Controller::*)()>(&Level015Controller::deactivateAll))
        .method("FinishCheck", &Level015Controller::FinishCheck)
        .method("HideAllObj", &Level015Controller::HideAllObj)
        .method("PlayClick", &Level015Controller::PlayClick);
}

void Level015Controller::start() {
    // Bottom first, so the smallest stone s1 ends up at the back, which the other methods take as
    // the top.
    arr1 = {s5, s4, s3, s2, s1};
    arr2.clear();
    arr3.clear();
    SceneObject* exitObject = world().findByName("Exit");
    door = exitObject ? exitObject->getComponent<Exit>() : nullptr;
    if (!door) levels::reportMissing(*this, "the Exit of the object named \"Exit\"");
}

std::vector<ObjectRef> Level015Controller::stones() const {
    return {s1, s2, s3, s4, s5};
}

// Ends a drag. Position 1 or 2 picks that post and any other value the third. Stones stop reacting
// for stepTime while this one moves, then ActivateAllFirstElement frees the top ones.
void Level015Controller::addGameObjInPosition(SceneObject& obj, int position) {
    std::vector<ObjectRef>& post = position == 1 ? arr1 : position == 2 ? arr2 : arr3;
    SceneObject& tree = position == 1 ? *tree1 : position == 2 ? *tree2 : *tree3;
    deactivateAll();
    levels::playSoundOf(*this, object(), "Items");
    invoke(&Level015Controller::PlayClick, stepTime);
    Vec3 from = obj.getComponent<StounLevel15>()->dragStartPos;
    // A dragged stone is still listed on its old post, so dropped there it meets itself and the
    // equal size sends it back. Size 3 is refused on a 2 and accepted on a 4.
    if (!post.empty() && sizeOf(obj) >= sizeOf(*post.back())) {
        // Onto a smaller stone, or back onto its own post.
        Tween::position(obj, from, stepTime);
    } else {
        // Removed before it is added, so a stone is listed on one post at a time.
        removeElement(obj);
        post.push_back(ObjectRef(&obj));
        // The count already includes the new stone: the first gets index 0 and height -0.69, the
        // third index 2 and height 0.02. The cap at five keeps the index inside the table.
        float y = arrPosition[std::min<std::size_t>(post.size(), 5) - 1];
        Tween::position(obj, Vec3(tree.worldPosition().x, y, obj.worldPosition().z), stepTime);
    }
    invoke(&Level015Controller::ActivateAllFirstElement, stepTime);
}

// Searches the three posts, so the caller need not know where the stone stood; a stone found
// nowhere changes nothing.
void Level015Controller::removeElement(SceneObject& obj) {
    ObjectRef stone(&obj);
    for (std::vector<ObjectRef>* post : {&arr1, &arr2, &arr3}) {
        post->erase(std::remove(post->begin(), post->end(), stone), post->end());
    }
}

void Level015Controller::ActivateAllFirstElement() {
    ActivateFirstElement(arr1);
    ActivateFirstElement(arr2);
    // Comes last, because this switches on the top stone of the third post and the FinishCheck
    // that follows switches it off again once the tower is complete.
    ActivateFirstElement(arr3);
}

void Level015Controller::ActivateFirstElement(const std::vector<ObjectRef>& arr) {
    for (std::size_t i = 0; i < arr.size(); ++i) {
        setBoxCollider(*arr[i], i + 1 == arr.size());
    }
    FinishCheck();
}

void Level015Controller::deactivateAll() {
    for (const ObjectRef& stone : stones()) setBoxCollider(*stone, false);
}

// The held stone keeps its collider because its OnTouchDrag stops moving it when the collider is
// off.
void Level015Controller::deactivateAll(SceneObject& obj) {
    for (const ObjectRef& stone : stones()) {
        if (stone.get() != &obj) setBoxCollider(*stone, false);
    }
}

void Level015Controller::FinishCheck() {
    // Counting is enough, since addGameObjInPosition already refuses a stone on a smaller one.
    if (arr3.size() != 5) return;
    if (Exit* exit = door.get()) exit->open();
    deactivateAll();
    // The knock areas of the table and the posts would otherwise outlive their fading
    // pictures, over the open doorway.
    for (const ObjectRef& knocks : {table, tree1, tree2, tree3}) setBoxCollider(*knocks, false);
    // The fade starts half a second after the door is told to open and takes another half second.
    invoke(&Level015Controller::HideAllObj, kHideDelay);
}

void Level015Controller::HideAllObj() {
    for (const ObjectRef& stone : arr3) {
        setBoxCollider(*stone, false);
        Tween::alpha(*stone, 0, kFadeSeconds);
    }
    for (const ObjectRef& picture : {table, tree1, tree2, tree3, desk_bottom}) {
        Tween::alpha(*picture, 0, kFadeSeconds);
    }
}

void Level015Controller::PlayClick() {
    clickAudio->play();
}

}  // namespace lk
