// The twenty-first room's pieces and their marker points.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Level021CheckPoint;
class Level021Controller;

// On each piece, before its DragListener, so that the drag keeps the z this lowers at the
// touch. The piece carries a sprite renderer and a 2D collider at its pivot; its children are
// its marker points.
class Level021Object : public Component {
public:
    static constexpr const char* kTypeName = "Level021Object";
    static void describe(TypeBuilder<Level021Object>& type);

    std::vector<Ref<Level021CheckPoint>> arrCheckPoint;

    void OnTouchDown(Vec2 pos);
    void OnTouchUp();
    // Takes the piece in when every marker point meets its matching point.
    void checkAllCheckPoint();

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;

private:
    Ref<Level021Controller> controller;
    // Degrees about z.
    float currentRotation = 0;
    float startZPosition = 0;
};

// On a marker point: a child of a piece with a 2D trigger collider, named exactly like the
// point of the place that it must meet. The points are children of the places.
class Level021CheckPoint : public Component {
public:
    static constexpr const char* kTypeName = "Level021CheckPoint";
    static void describe(TypeBuilder<Level021CheckPoint>& type);

    bool isCheckPointColide = false;

    // The place whose point this marker meets, or null.
    SceneObject* getColideParent() const { return currentObj.get(); }

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;
    void onTriggerEnd(SceneObject& other) override;

private:
    ObjectRef currentObj;
};

}  // namespace lk
