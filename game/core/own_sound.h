// Plays the audio source on a scene object, or reports that it has none.
#pragma once

namespace lk {

class SceneObject;

// Plays the object's first audio source from the start. Without one, writes one error line
// naming the object and plays nothing.
void playOwnAudioSource(SceneObject& object);

}  // namespace lk
