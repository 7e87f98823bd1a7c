// The twentieth room's script: the grid, the shuffle, the moves and the finish.
#include "game/levels/level020/level020_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/levels/level020/level020_plane.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// The tiles are arrObj[1] to arrObj[14]; index 0 holds the whole picture, which leaves 0 free to
// mark the empty cell in arrPoint.
constexpr int kTiles = 14;
// Cells are this far apart; rows count downwards.
constexpr float kCellWidth = 1.24f;
constexpr float kCellHeight = 1.12f;
// The tiles moved by the shuffle, in order, applied to the solved grid: 13 real moves.
constexpr int kShuffle[] = {1, 4, 5, 8, 7, 6, 9, 10, 13, 14, 11, 7, 6};
constexpr double kShuffleDelay = 1.5;
const Color kFaintPicture{1, 1, 1, 0.1f};
const Color kFullPicture{1, 1, 1, 1};
constexpr float kShowSeconds = 0.5f;
constexpr float kReturnSeconds = 1;
// As long as kReturnSeconds, so the door opens when the panel is back in its place.
constexpr double kDoorDelay = 1;

}  // namespace

void Level020Controller::describe(TypeBuilder<Level020Controller>& type) {
    type.base<Component>()
        .field("errorAud", &Level020Controller::errorAud)
        .require()
        .field("arrObj", &Level020Controller::arrObj)
        .require()
        .field("desk", &Level020Controller::desk)
        .require()
        .field("buttonScaleGame", &Level020Controller::buttonScaleGame)
        .require()
        .method("reset", &Level020Controller::reset)
        .method("checkFinish", &Level020Controller::checkFinish)
        .method("openDoor", &Level020Controller::openDoor)
        .method("OpenMiniGame", &Level020Controller::OpenMiniGame);
}

void Level020Controller::start() {
    // Taken from the field as the scene set it, before the field follows the name "desk".
    startDeskPosition = desk->localPosition();
    startDeskScale = desk->localScale();
    if (arrObj.size() != kTiles + 1) {
        log::error("Level020Controller: arrObj must hold the picture and the 14 tiles, " +
                   std::to_string(arrObj.size()) + " given");
        // Cut or padded to 15 entries, so that the indexes used later stay in range; empty entries
        // are skipped where they are used.
        arrObj.resize(kTiles + 1);
    }
    setTileColliders(false);
    for (int i = 0; i < kRows; ++i) {
        // The solved grid has the empty cell 0 at the top left and the numbers rising along the
        // rows. checkFinish compares against this same formula.
        for (int j = 0; j < kColumns; ++j) arrPoint[i][j] = kColumns * i + j;
    }
    if (SceneObject* named = world().findByName("desk")) {
        desk = named;
    } else {
        levels::reportMissing(*this, "an object named \"desk\"");
    }
    invoke(&Level020Controller::reset, kShuffleDelay);
}

void Level020Controller::setTileColliders(bool enabled) {
    for (int k = 1; k <= kTiles && k < static_cast<int>(arrObj.size()); ++k) {
        if (SceneObject* tile = arrObj[k].get()) {
            levels::setBoxCollider(*this, *tile, enabled, "arrObj");
        }
    }
}

// Replays kShuffle as ordinary moves from the solved grid, so the puzzle can be solved by taking
// them back. Speed 0 keeps these moves silent and unchecked. The tiles' Level020Plane components
// must already hold their solved cells. The colliders come on last, once the tiles lie shuffled.
void Level020Controller::reset() {
    for (int k : kShuffle) {
        if (SceneObject* tile = arrObj[k].get()) moveObjFast(*tile, 0);
    }
    if (SceneObject* picture = arrObj[0].get()) Tween::color(*picture, kFaintPicture, 0);
    setTileColliders(true);
}

// Moves a tile into the empty cell if that lies directly beside, above or below it; otherwise
// nothing changes. There is one empty cell, so the order in which the sides are tried does not
// matter. The tile jumps in one step: a speed above 0 merely adds the sound and the finish check.
void Level020Controller::moveObjFast(SceneObject& obj, float speed) {
    Level020Plane* plane = obj.getComponent<Level020Plane>();
    if (!plane) {
        levels::reportMissing(*this, "a Level020Plane on the tile to move");
        return;
    }
    int& i = plane->i;
    int& j = plane->j;
    if (i < 0 || i >= kRows || j < 0 || j >= kColumns) {
        log::error("Level020Controller: the tile \"" + obj.name() + "\" is outside the grid");
        return;
    }
    Vec3 position = obj.localPosition();
    // i and j refer to the plane's own fields, so they are overwritten last, after the offsets are
    // worked out from the old cell. Tile 1, going from row 0, column 1 to column 0, shifts x by
    // -1.24 and keeps its y; a move one row down lowers y by 1.12.
    auto slide = [&](int toI, int toJ) {
        arrPoint[toI][toJ] = arrPoint[i][j];
        arrPoint[i][j] = 0;
        position.x += kCellWidth * static_cast<float>(toJ - j);
        position.y -= kCellHeight * static_cast<float>(toI - i);
        i = toI;
        j = toJ;
    };
    // The bound is tested before the cell, so the grid is not read past its edge.
    if (j + 1 < kColumns && arrPoint[i][j + 1] == 0) {
        slide(i, j + 1);
    } else if (j - 1 >= 0 && arrPoint[i][j - 1] == 0) {
        slide(i, j - 1);
    } else if (i + 1 < kRows && arrPoint[i + 1][j] == 0) {
        slide(i + 1, j);
    } else if (i - 1 >= 0 && arrPoint[i - 1][j] == 0) {
        slide(i - 1, j);
    } else {
        return;
    }
    obj.setLocalPosition(position);
    if (speed > 0) {
        levels::playSoundOf(*this, object(), "its own object");
        checkFinish();
    }
}

// Gives up at the first cell out of place, the empty one included, which must be back at the top
// left.
void Level020Controller::checkFinish() {
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            if (arrPoint[i][j] != kColumns * i + j) return;
        }
    }
    if (SceneObject* picture = arrObj[0].get()) Tween::color(*picture, kFullPicture, 0);
    setTileColliders(false);
    Tween::position(*desk, startDeskPosition, kReturnSeconds);
    Tween::scale(*desk, startDeskScale, kReturnSeconds);
    invoke(&Level020Controller::openDoor, kDoorDelay);
}

void Level020Controller::openDoor() {
    // The delay has already passed in checkFinish's invoke, so the door opens at once here.
    SceneObject* door = world().findByName("Exit");
    Exit* exit = door ? door->getComponent<Exit>() : nullptr;
    if (!exit) {
        levels::reportMissing(*this, "an Exit on the object named \"Exit\"");
        return;
    }
    exit->open();
}

void Level020Controller::OpenMiniGame() {
    errorAud->play();
    buttonScaleGame->setActive(false);
    SceneObject& panel = *desk;
    // The panel's z is kept, so its depth does not change. checkFinish later undoes both tweens
    // with the position and scale stored in start.
    Tween::position(panel, Vec3(0, 1.1f, panel.localPosition().z), kShowSeconds);
    Tween::scale(panel, Vec3(1, 1, 1), kShowSeconds);
}

}  // namespace lk
