// The seventh room: tiles switched on and off by touches; when every tile is in its required
// state the door opens.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;
class Level007Tile;
class SpriteRenderer;

// Every reference is required: a scene that leaves one unset does not load.
class Level007Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level007Controller";
    static void describe(TypeBuilder<Level007Controller>& type);

    // Every tile of the puzzle.
    std::vector<Ref<Level007Tile>> arrTiles;
    Ref<AudioSource> clickAudio;

    // Asks the door to open, half a second later, when every tile is right; asked again after
    // each further right touch (the door opens once).
    void checkFinish();
};

// On each tile, with a sprite renderer (the lit face: enabled is "on") and a 2D collider.
class Level007Tile : public Component {
public:
    static constexpr const char* kTypeName = "Level007Tile";
    static void describe(TypeBuilder<Level007Tile>& type);

    // Whether the tile's sprite must be shown for the solution.
    bool nededStateOnOff = false;

    // The answer is the touch-down, so a finger that slides off still switches the tile.
    void OnTouchDown();
    bool checkFinishState() const;

protected:
    void start() override;

private:
    Ref<SpriteRenderer> currentSprite;
    Ref<Level007Controller> controller;
};

}  // namespace lk
