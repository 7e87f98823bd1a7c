// Lets animation clips drive sprite renderers: their colour channels and enabled flag.
#pragma once

namespace lk {

// "SpriteRenderer.color.r/g/b/a", "SpriteRenderer.enabled", and "Renderer.material.a" (the
// material colour's alpha that some effects fade). Call once at start-up.
void registerSpriteAnimationProperties();

}  // namespace lk
