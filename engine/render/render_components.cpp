// Registration of the drawing components.
#include "engine/render/render_components.h"

#include "engine/render/camera.h"
#include "engine/render/fps_overlay.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace lk {

// Adds the drawing components to TypeRegistry in one call. RendererComponent goes in ahead of
// ParticleEffect, which derives from it, though its pure virtual functions keep it from being
// instantiated itself.
void registerRenderComponents() {
    TypeRegistry::add<Camera>();
    TypeRegistry::add<RendererComponent>();
    TypeRegistry::add<SpriteRenderer>();
    TypeRegistry::add<TextLabel>();
    TypeRegistry::add<ParticleEffect>();
    TypeRegistry::add<FpsOverlay>();
}

}  // namespace lk
