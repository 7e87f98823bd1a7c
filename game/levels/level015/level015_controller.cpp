// The fifteenth room's towers.
#include "game/levels/level015/level015_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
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

int sizeOf(const SceneObject& stone) {
    const StounLevel15* s = stone.getComponent<StounLevel15>();
    return s ? s->size : 0;
}

}  // namespace

void Level015Controller::describe(TypeBuilder<Level015Controller>& type) {
    type.base<Component>()
        .field("tree1", &Level015Controller::tree1)
        .require()
        .field("tree2", &Level015Controller::tree2)
        .require()
        .field("tree3", &Level015Controller::tree3)
        .require()
        .field("desk_bottom", &Level015Controller::desk_bottom)
        .require()
        .field("table", &Level015Controller::table)
        .require()
        .field("s1", &Level015Controller::s1)
        .require()
        .field("s2", &Level015Controller::s2)
        .require()
        .field("s3", &Level015Controller::s3)
        .require()
        .field("s4", &Level015Controller::s4)
        .require()
        .field("s5", &Level015Controller::s5)
        .require()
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
    arr1 = {s5, s4, s3, s2, s1};
    arr2.clear();
    arr3.clear();
}

std::vector<ObjectRef> Level015Controller::stones() const {
    return {s1, s2, s3, s4, s5};
}

void Level015Controller::setCollider(SceneObject& stone, bool enabled) {
    levels::setBoxCollider(*this, stone, enabled, "a stone");
}

void Level015Controller::addGameObjInPosition(SceneObject& obj, int position) {
    std::vector<ObjectRef>& post = position == 1 ? arr1 : position == 2 ? arr2 : arr3;
    SceneObject& tree = position == 1 ? *tree1 : position == 2 ? *tree2 : *tree3;
    deactivateAll();
    levels::playSoundOf(*this, object(), "Items");
    invoke(&Level015Controller::PlayClick, stepTime);
    StounLevel15* stone = obj.getComponent<StounLevel15>();
    Vec3 from = stone ? stone->dragStartPos : obj.worldPosition();
    if (!post.empty() && post.back() && sizeOf(obj) >= sizeOf(*post.back())) {
        // Onto a smaller stone, or back onto its own post.
        Tween::position(obj, from, stepTime);
    } else {
        removeElement(obj);
        post.push_back(ObjectRef(&obj));
        float y = arrPosition[std::min<std::size_t>(post.size(), 5) - 1];
        Tween::position(obj, Vec3(tree.worldPosition().x, y, obj.worldPosition().z), stepTime);
    }
    invoke(&Level015Controller::ActivateAllFirstElement, stepTime);
}

void Level015Controller::removeElement(SceneObject& obj) {
    ObjectRef stone(&obj);
    for (std::vector<ObjectRef>* post : {&arr1, &arr2, &arr3}) {
        post->erase(std::remove(post->begin(), post->end(), stone), post->end());
    }
}

void Level015Controller::ActivateAllFirstElement() {
    ActivateFirstElement(arr1);
    ActivateFirstElement(arr2);
    ActivateFirstElement(arr3);
}

void Level015Controller::ActivateFirstElement(const std::vector<ObjectRef>& arr) {
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (SceneObject* stone = arr[i].get()) setCollider(*stone, i + 1 == arr.size());
    }
    FinishCheck();
}

void Level015Controller::deactivateAll() {
    for (const ObjectRef& stone : stones()) setCollider(*stone, false);
}

void Level015Controller::deactivateAll(SceneObject& obj) {
    for (const ObjectRef& stone : stones()) {
        if (stone.get() != &obj) setCollider(*stone, false);
    }
}

void Level015Controller::FinishCheck() {
    if (arr3.size() != 5) return;
    SceneObject* exitObject = world().findByName("Exit");
    Exit* door = exitObject ? exitObject->getComponent<Exit>() : nullptr;
    if (door) {
        door->open();
    } else {
        levels::reportMissing(*this, "the Exit of the object named \"Exit\"");
    }
    deactivateAll();
    invoke(&Level015Controller::HideAllObj, kHideDelay);
}

void Level015Controller::HideAllObj() {
    for (const ObjectRef& stone : arr3) {
        if (!stone) continue;
        setCollider(*stone, false);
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
