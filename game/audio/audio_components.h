// Makes the game's music and sound-switch components known by name to scene files.
#pragma once

namespace lk {

void registerGameAudioComponents();

}  // namespace lk
