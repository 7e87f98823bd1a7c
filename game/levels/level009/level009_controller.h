// The ninth room, a search for hidden objects: the panel shows a copy of the object to find
// next, only that object answers a touch, and the door opens once the last one is found. Five
// zoom buttons enlarge parts of the room.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;
class LevelsHelp;
class Level009Object;
class NavigateButtons;
class TextLabel;

// Its start runs after every Level009Object's, which switch their own colliders off, so that
// the first object's collider ends up on. Every reference below is required: a scene that
// leaves one unset does not load.
class Level009Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level009Controller";
    static void describe(TypeBuilder<Level009Controller>& type);

    // The panel, fixed on the screen outside the room content; copies and found objects are
    // moved under it.
    ObjectRef Items2;
    ObjectRef scaleButton1;
    ObjectRef scaleButton2;
    ObjectRef scaleButton3;
    ObjectRef scaleButton4;
    ObjectRef scaleButton5;
    // In the order they are asked for; at least two, or the door opens at the start.
    std::vector<Ref<Level009Object>> arrObj;
    Ref<AudioSource> audioSelectObject;

    // Asks for the next object, or, after the last, removes the copy, ends the zoom and opens
    // the door half a second later.
    void selectNextObj();
    void ScaleFirstRegion();
    void ScaleSecondtRegion();
    void ScaleThreetRegion();
    void Scale4Region();
    void Scale5Region();

    SceneObject& panel() const { return *Items2; }
    AudioSource& selectSound() const { return *audioSelectObject; }

protected:
    void start() override;

private:
    void zoomInto(float scale, Vec3 contentPosition, const ObjectRef& button);
    void showCopyOf(SceneObject& original);

    Ref<NavigateButtons> navigateButtons;
    int currentObjectNumber = 0;
    ObjectRef currentObject;
    // The larger side of the copy on the panel, in hundredths of a world unit.
    float size = 80;
    Ref<LevelsHelp> levelsHelp;
    Ref<TextLabel> findObjectText;
};

}  // namespace lk
