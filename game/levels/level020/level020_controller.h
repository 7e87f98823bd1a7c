// The twentieth room, a puzzle of sliding tiles: 14 tiles and one empty cell in 5 rows of 3
// on a panel (the desk). Shortly after the start the tiles are shuffled by a fixed sequence;
// a touched tile next to the empty cell slides into it; when every tile is home the full
// picture shows, the panel goes back to its place and the door opens.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;

// Its own object carries the audio source of a tile's move. Every reference is required: a
// scene that leaves one unset does not load. The scene names the panel "desk" and the door
// "Exit".
class Level020Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level020Controller";
    static void describe(TypeBuilder<Level020Controller>& type);

    static constexpr int kRows = 5;
    static constexpr int kColumns = 3;
    using Grid = std::array<std::array<int, kColumns>, kRows>;

    // Played when the panel is brought into view.
    Ref<AudioSource> errorAud;
    // Element 0 is the full picture over the grid; element k (1..14) the tile whose home cell
    // holds k, cell (i, j) holding 3 i + j.
    std::vector<ObjectRef> arrObj;
    ObjectRef desk;
    ObjectRef buttonScaleGame;

    // The fixed shuffle, then the tiles take touches.
    void reset();
    // Slides `obj`'s tile into the empty cell next to it, if there is one. A speed above 0 is a
    // player's move: it sounds and may finish the puzzle.
    void moveObjFast(SceneObject& obj, float speed);
    void checkFinish();
    void openDoor();
    void OpenMiniGame();

    const Grid& grid() const { return arrPoint; }

protected:
    void start() override;

private:
    void setTileColliders(bool enabled);

    Grid arrPoint{};
    Vec3 startDeskPosition;
    Vec3 startDeskScale{1, 1, 1};
};

}  // namespace lk
