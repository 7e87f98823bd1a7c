// The registration list of the interaction core.
#include "game/core/core_components.h"

#include "game/core/accelerometer_listener.h"
#include "game/core/animator_set_trigger.h"
#include "game/core/collision_listener.h"
#include "game/core/constants.h"
#include "game/core/drag_listener.h"
#include "game/core/event_listener.h"
#include "game/core/extra_manager.h"
#include "game/core/interaction_item.h"
#include "game/core/object_events.h"
#include "game/core/rotate_listener.h"
#include "game/core/shake_listener.h"
#include "game/core/sound_click_listener.h"
#include "game/core/swipe_listener.h"
#include "game/core/target_transform.h"
#include "game/core/touch_engine.h"
#include "game/core/tween_continuous_rotation.h"
#include "game/core/wipe_listener.h"

namespace lk {

// Adds the interaction core's component classes to the type registry, one line per class; the
// music players and sound switches are not in this list.
void registerCoreComponents() {
    TypeRegistry::add<TouchEngine>();
    TypeRegistry::add<ExtraManager>();
    // Const describes only its base, so this entry brings no fields or methods of its own.
    TypeRegistry::add<Const>();
    // Stands ahead of CollisionListener, whose describe names EventListener as its base.
    TypeRegistry::add<EventListener>();
    TypeRegistry::add<TouchListener>();
    TypeRegistry::add<CollisionListener>();
    // Like TouchListener and KeyboardSolutionListener, this class has no header of its own name
    // among the includes; its declaration arrives through one of the others.
    TypeRegistry::add<OnInventoryPickUpListener>();
    TypeRegistry::add<KeyboardSolutionListener>();
    TypeRegistry::add<SoundClickListener>();
    TypeRegistry::add<InteractionItem>();
    TypeRegistry::add<ObjectEvents>();
    TypeRegistry::add<TargetTransform>();
    TypeRegistry::add<TweenContinuousRotation>();
    TypeRegistry::add<AnimatorSetTrigger>();
    TypeRegistry::add<DragListener>();
    TypeRegistry::add<RotateListener>();
    TypeRegistry::add<SwipeListener>();
    TypeRegistry::add<WipeListener>();
    TypeRegistry::add<ShakeListener>();
    // A component added to this list also needs its header included above, because add takes the
    // class as a template argument.
    TypeRegistry::add<AccelerometerListener>();
}

}  // namespace lk
