// The fifteenth room, the towers: five stones stand on the first of three posts, largest at the
// bottom. Only the top stone of a post can be taken; it may go onto an empty post or onto a
// larger stone, else it flies back. With all five on the third post the door opens and the
// tower fades away.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;
class Exit;

// On the object named "Items", which carries the landing sound and must stand at the world
// origin unturned and unscaled: the stones are its children and their moves aim at world
// places. Every reference is required: a scene that leaves one unset does not load.
class Level015Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level015Controller";
    static void describe(TypeBuilder<Level015Controller>& type);

    // The posts; a stone put on one takes its world x. Each carries the knock area of its tower.
    ObjectRef tree1;
    ObjectRef tree2;
    ObjectRef tree3;
    // Pictures faded out at the end; the table carries its own knock area.
    ObjectRef desk_bottom;
    ObjectRef table;
    // The stones, smallest first, each with a 2D box collider.
    ObjectRef s1;
    ObjectRef s2;
    ObjectRef s3;
    ObjectRef s4;
    ObjectRef s5;
    // The stones on each post, bottom first: the last one is the top stone.
    std::vector<ObjectRef> arr1;
    std::vector<ObjectRef> arr2;
    std::vector<ObjectRef> arr3;
    // How long a stone moves, and how long no stone can be taken after a release.
    float stepTime = 0.2f;
    // Taking up a stone, and a stone landing.
    Ref<AudioSource> clickAudio;

    // A stone let go over post 1, 2 or 3.
    void addGameObjInPosition(SceneObject& obj, int position);
    void removeElement(SceneObject& obj);
    void ActivateAllFirstElement();
    // Only the top stone of `arr` reacts; an empty post has none.
    void ActivateFirstElement(const std::vector<ObjectRef>& arr);
    void deactivateAll();
    // Every stone but the held one stops reacting.
    void deactivateAll(SceneObject& obj);
    void FinishCheck();
    void HideAllObj();
    void PlayClick();

protected:
    void start() override;

private:
    std::vector<ObjectRef> stones() const;

    // The door of the object named "Exit", found before the first frame.
    Ref<Exit> door;
};

}  // namespace lk
