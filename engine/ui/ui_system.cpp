// Pointer claims, clicks and the UI's draw items.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/draw_system.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tween.h"
#include "engine/ui/tweener.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace lk {

namespace {

// Turns touches into claims, drags and clicks, steps the tweens and feeds widgets to the drawing.
// readInput keeps one Press per finger that began on a widget; releasePress only queues a click,
// and deliverClicks later runs the handlers, so no handler runs while the presses are being
// walked. Drawing goes through two hooks, one for widgets in the room and one for those under a UI
// root, both ending in collectWidgets. Objects are held across steps by weak references and looked
// up again, since handlers may destroy them.
const Name kOnClick("OnClick");

BoxCollider* enabledCollider(const SceneObject& object) {
    for (BoxCollider* box : object.getComponents<BoxCollider>()) {
        if (box->enabled()) return box;
    }
    return nullptr;
}

// Boxes that only share an edge count as overlapping; their intersection then has no width or
// height, and collectWidgets drops the widget on that test.
bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

// The viewports of the scroll views whose content holds `object`, innermost first.
struct Viewport {
    HandleId content;
    PixelRect rect;
};

// The part of the screen where `object`'s items may show: the intersection of the viewports
// of the scroll views that hold it; nothing when it holds none; an empty box when `item` lies
// wholly outside one of them.
std::optional<PixelRect> viewportClip(const SceneObject& object,
                                      const std::vector<Viewport>& viewports,
                                      const PixelRect& item) {
    std::optional<PixelRect> clip;
    // The walk starts at the object itself, so widgets on the content object are clipped too.
    // Nested views narrow the result: spans 0 to 100 and 50 to 200 leave 50 to 100.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (const Viewport& v : viewports) {
            if (v.content != o->handle()) continue;
            if (!overlaps(v.rect, item)) return PixelRect{};
            clip = clip ? intersect(*clip, v.rect) : v.rect;
        }
    }
    return clip;
}

std::vector<Viewport> activeViewports(World& world) {
    std::vector<Viewport> out;
    for (ScrollView* view : world.findAll<ScrollView>()) {
        SceneObject* content = view->content.get();
        // A disabled view, or one with no content, adds no viewport and so clips nothing.
        if (!view->enabled() || !content) continue;
        if (auto rect = view->screenViewport()) out.push_back({content->handle(), *rect});
    }
    return out;
}

void collectWidgets(DrawContext& context, bool underRoot) {
    std::vector<Viewport> viewports = activeViewports(context.world);
    context.world.forEachObject(false, [&](SceneObject& object) {
        // The two passes split the objects between them: this test sends an object to the overlay
        // when it has an enabled root on or above it, else to the room, so no widget is collected
        // by both.
        if ((UiRoot::of(object) != nullptr) != underRoot) return;
        for (UiWidget* widget : object.getComponents<UiWidget>()) {
            if (!widget->enabled()) continue;
            std::optional<Corners> corners = widget->screenCorners();
            if (!corners) continue;
            std::optional<PixelRect> clip = viewportClip(object, viewports, boundsOf(*corners));
            if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
            // Widgets in the room take the camera depth of their object's origin; under a root the
            // depth stays 0.
            float depth = 0;
            if (!underRoot) {
                if (auto centre = localToScreen(object, {})) depth = centre->z;
            }
            // Marks where this widget's items begin, so that clipFrom leaves those of earlier
            // widgets untouched.
            std::size_t first = context.list.size();
            widget->collect(context, *corners, depth);
            if (clip) context.list.clipFrom(first, *clip);
        }
    });
}

}  // namespace

UiSystem* UiSystem::current() {
    World* world = World::current();
    return world ? world->service<UiSystem>() : nullptr;
}

bool UiSystem::isClaimed(int fingerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.fingerId == fingerId; });
}

SceneObject* UiSystem::widgetAt(Vec2 screenPx) const {
    // Kept apart because the UI is drawn over the world: a hit under a root wins even over a room
    // object that comes later in scene order.
    SceneObject* uiHit = nullptr;
    SceneObject* roomHit = nullptr;
    // Scene order visits parents before children and earlier siblings first, so the last hit
    // is the one drawn on top.
    world_->forEachObject(false, [&](SceneObject& object) {
        BoxCollider* box = enabledCollider(object);
        if (!box || !box->containsScreenPoint(screenPx)) return;
        (UiRoot::of(object) ? uiHit : roomHit) = &object;
    });
    return uiHit ? uiHit : roomHit;
}

std::optional<Vec2> UiSystem::screenPointOf(const SceneObject& object) const {
    // The collider's centre is preferred to the object's origin, which its box need not cover.
    if (BoxCollider* box = enabledCollider(object)) return box->screenCenter();
    std::optional<Vec3> p = localToScreen(object, {});
    if (!p) return std::nullopt;
    return p->xy();
}

Vec2 UiSystem::uiPositionOf(const SceneObject& object) const {
    if (UiRoot* root = UiRoot::of(object)) {
        return root->object().inverseTransformPoint(object.worldPosition()).xy();
    }
    // A room object is given the UI point it appears at: screen pixel (540, 450) becomes (240, 0)
    // in the 540 x 900 view. Without a camera the world position is returned as it is.
    if (std::optional<Vec3> p = localToScreen(object, {})) return UiRoot::screenToUi(p->xy()).xy();
    return object.worldPosition().xy();
}

UiSystem::Press* UiSystem::findPress(int fingerId) {
    for (Press& p : presses_) {
        if (p.fingerId == fingerId) return &p;
    }
    return nullptr;
}

void UiSystem::readInput(World& world) {
    connectDrawing();
    // Ended presses are removed only here, one read later, so isClaimed still answers true for a
    // finger after its release has been handled.
    std::erase_if(presses_, [](const Press& p) { return p.ended; });
    InputSystem* inputSystem = world.service<InputSystem>();
    if (!inputSystem) {
        presses_.clear();
        return;
    }
    followTouches(inputSystem->input());
}

void UiSystem::followTouches(const Input& input) {
    const std::vector<Touch>& touches = input.touches();
    // A claim whose touch vanished without an end (input reset) is dropped.
    std::erase_if(presses_, [&](const Press& p) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == p.fingerId; });
    });
    for (const Touch& touch : touches) {
        Press* press = findPress(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            // The erase leaves `press` dangling; both ways on from here leave this pass of the
            // loop without using it.
            if (press) std::erase_if(presses_, [&](const Press& p) { return &p == press; });
            SceneObject* widget = widgetAt(touch.position);
            // A touch that begins on no widget gets no Press, so its finger stays unclaimed
            // however it moves afterwards.
            if (!widget) continue;
            Press fresh;
            fresh.fingerId = touch.fingerId;
            fresh.widget = widget;
            fresh.start = fresh.last = touch.position;
            // The view is looked up from the pressed widget, so a drag that begins on a button
            // inside a list scrolls the list.
            if (ScrollView* view = widget->getComponentInParent<ScrollView>()) {
                fresh.scrollView = ComponentRef(view);
            }
            if (UiButton* button = widget->getComponent<UiButton>()) button->setPressed(true);
            presses_.push_back(fresh);
            continue;
        }
        if (!press || press->ended) continue;
        Vec2 previous = press->last;
        press->last = touch.position;
        auto* view = static_cast<ScrollView*>(press->scrollView.get());
        if (view && view->isActiveAndEnabled()) {
            if (!press->dragging &&
                (touch.position - press->start).magnitude() > ScrollView::kDragThresholdPx) {
                press->dragging = true;
                // Movement held back below the threshold is made up at once: from a start at y
                // 100, a move to 104 and then to 130, where the threshold is passed, drags by 30
                // and not 26.
                previous = press->start;
            }
            if (press->dragging) view->dragBy(touch.position.y - previous.y);
        }
        // Comes after the drag step, so a last move that passes the threshold still makes this a
        // drag and gives no click.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            releasePress(*press, touch.position, touch.phase == TouchPhase::Cancelled);
        }
    }
}

void UiSystem::releasePress(Press& press, Vec2 at, bool cancelled) {
    // Marked and not erased, because followTouches still holds a pointer into presses_. The tint
    // comes off below for a cancelled touch or a drag as well.
    press.ended = true;
    SceneObject* widget = press.widget.get();
    if (!widget) return;
    if (UiButton* button = widget->getComponent<UiButton>()) button->setPressed(false);
    if (!cancelled && !press.dragging && widgetAt(at) == widget) clicks_.push_back(press.widget);
}

void UiSystem::deliverClicks(World&) {
    std::vector<ObjectRef> clicks;
    // Swapped out first, so a click queued while handlers run waits for the next call and cannot
    // disturb this loop.
    clicks.swap(clicks_);
    for (const ObjectRef& ref : clicks) {
        // The object may have been switched off or destroyed since the release was read.
        SceneObject* object = ref.get();
        if (!object || !object->activeInHierarchy() || !enabledCollider(*object)) continue;
        UiButton* button = object->getComponent<UiButton>();
        // An object with a collider but no button passes on and still gets OnClick.
        if (button && (!button->enabled() || !button->interactable)) continue;
        if (button && button->type().isA(TypeRegistry::of<UiToggle>())) {
            static_cast<UiToggle*>(button)->flipByClick();
        }
        // A component answering OnClick may destroy the button; its delegates then stay silent.
        ComponentRef buttonRef(button);
        object->callNamed(kOnClick);
        if (auto* still = static_cast<UiButton*>(buttonRef.get())) {
            // A copy, so the calls can go on if one of them destroys the button or edits its list.
            EventList calls = still->onClick;
            calls.invoke();
        }
    }
}

void UiSystem::runTweens(World& world) {
    connectDrawing();
    // Tweens started by code go first: a prepared tween enabled by their finish calls can advance
    // in this same step, and where both drive one value the prepared tween's is written last.
    Tween::advance(world);
    Tweener::advanceAll(world);
}

void UiSystem::draw(World&) {
    connectDrawing();
}

void UiSystem::connectDrawing() {
    // Tried again from readInput, runTweens and draw until a DrawSystem exists; the flag then
    // keeps the hooks from being added twice, which would collect every widget twice.
    if (drawingConnected_) return;
    DrawSystem* drawing = world_->service<DrawSystem>();
    if (!drawing) return;
    // The hooks look the UI system up at each call, so they stay harmless if it goes first.
    World* world = world_;
    drawing->addHook(DrawPass::World, [world](DrawContext& context) {
        if (UiSystem* ui = world->service<UiSystem>()) ui->collectRoom(context);
    });
    drawing->addHook(DrawPass::Overlay, [world](DrawContext& context) {
        if (UiSystem* ui = world->service<UiSystem>()) ui->collectOverlay(context);
    });
    drawingConnected_ = true;
}

void UiSystem::collectRoom(DrawContext& context) {
    collectWidgets(context, false);
}
void UiSystem::collectOverlay(DrawContext& context) {
    collectWidgets(context, true);
}

}  // namespace lk
