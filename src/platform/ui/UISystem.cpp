/*
 * Keeps the root canvases in draw order, lays their elements out from the root down, and turns the
 * frame's pointer state into down, up and click calls. Canvases() sorts lazily, and Raycast
 * searches the same order backwards, so what is drawn last is hit first. Both work from cached raw
 * pointers that are checked against version counters before use. Objects remembered from frame to
 * frame, such as the pressed and the focused ones, are held by Ref instead.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentList.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace zr {

namespace {

// Adds an object's own graphics before its children's, so a parent is drawn under them. An
// inactive object ends the walk for its whole subtree.
void CollectBelow(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        Graphic* graphic = GameObject::As<Graphic>(*component);
        if (graphic && component->IsAlive() && graphic->IsEnabled()) out.push_back(graphic);
    }
    for (const Transform* child : object.GetTransform().Children())
        CollectBelow(child->GetGameObject(), out);
}

// The element-local point under a screen pixel, or nullopt when the pointer misses its plane.
bool LocalPoint(const Graphic& graphic, const Canvas& canvas, glm::vec2 screenPoint,
                glm::vec2& local) {
    const glm::mat4& toWorld = graphic.GetTransform().LocalToWorldMatrix();
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) {
        // Overlay world space is screen pixels (LayoutCanvases sees to it), so undoing the
        // element's transform is enough and no ray is needed.
        local = glm::vec2(glm::inverse(toWorld) * glm::vec4(screenPoint, 0.0f, 1.0f));
        return true;
    }
    const Camera* camera = canvas.EventCamera();
    if (!camera) return false;
    const glm::vec3 nearPoint =
        camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane});
    const glm::vec3 farPoint =
        camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->farClipPlane});
    const glm::vec3 direction = farPoint - nearPoint;
    const glm::vec3 origin{toWorld[3]};
    const glm::vec3 normal = glm::cross(glm::vec3(toWorld[0]), glm::vec3(toWorld[1]));
    const float facing = glm::dot(direction, normal);
    // Near zero when the ray runs along the element's plane or an axis is scaled to nothing;
    // dividing by it would give no usable t.
    if (std::abs(facing) < 1e-12f) return false;
    // The fraction of the way from near to far: with those points 1 and 101 units ahead, a plane
    // 51 units ahead gives 50 / 100 = 0.5. Outside 0 to 1 the plane lies beyond the clip range.
    const float t = glm::dot(origin - nearPoint, normal) / facing;
    if (t < 0.0f || t > 1.0f) return false;
    const glm::vec3 hit = nearPoint + direction * t;
    local = glm::vec2(glm::inverse(toWorld) * glm::vec4(hit, 1.0f));
    return true;
}

std::pair<int, int> OrderOf(const Canvas& canvas) {
    return {static_cast<int>(canvas.renderMode), canvas.sortingOrder};
}

// Collects Refs before anything is called, so Send does not depend on the object's component list
// while handlers add or destroy components.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(GameObject& object) {
    std::vector<Ref<Component>> found;
    for (const auto& component : object.Components()) {
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
            found.emplace_back(component.get());
        }
    }
    return found;
}

// The nearest object from `start` upwards with an enabled handler of that kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* node = start; node; node = node->GetParent()) {
        if (!HandlersOn<Handler>(*node).empty()) return node;
    }
    return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* target, Call call) {
    if (!target) return;
    for (const Ref<Component>& ref : HandlersOn<Handler>(*target)) {
        Component* component = ref.Get();
        // An earlier handler may have disabled or destroyed this one.
        if (!component || !component->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<Handler*>(component));
    }
}

}  // namespace

UISystem& UISystem::Of(World& world) {
    if (auto* existing = world.FindSystem<UISystem>()) return *existing;
    return world.AddSystem<UISystem>(world);
}

UISystem::UISystem(World& world) : world_(&world) {
    // Room for far more canvases and graphics than a screen full of floating texts: sorting
    // and the pointer search never grow their lists in play.
    constexpr std::size_t kCanvasRoom = 256;
    canvases_.reserve(kCanvasRoom);
    canvasOrders_.reserve(kCanvasRoom);
    hierarchyOrders_.reserve(kCanvasRoom);
    sortOrder_.reserve(kCanvasRoom);
    sortedScratch_.reserve(kCanvasRoom);
    raycastStarts_.reserve(kCanvasRoom + 1);
    raycastGraphics_.reserve(4096);
}

const std::vector<Canvas*>& UISystem::Canvases() const {
    const auto& list = ComponentList<Canvas>::Of(*world_);
    bool stale =
        list.Version() != canvasListVersion_ || world_->HierarchyVersion() != hierarchyVersion_;
    // The cached pointers are read only while both versions match; after a change, one could
    // belong to a canvas that is gone. The loop itself catches edits to renderMode and
    // sortingOrder.
    for (std::size_t i = 0; !stale && i < canvases_.size(); ++i) {
        stale = canvasOrders_[i] != OrderOf(*canvases_[i]);
    }
    if (stale) SortCanvases();
    return canvases_;
}

void UISystem::SortCanvases() const {
    const auto& list = ComponentList<Canvas>::Of(*world_);
    // The versions noted here are what Canvases() compares next time; the raised sort counter
    // makes Raycast gather its graphics again, since its ranges go by canvas index.
    canvasListVersion_ = list.Version();
    hierarchyVersion_ = world_->HierarchyVersion();
    ++canvasSorts_;
    canvases_.clear();
    for (Canvas* canvas : list.Items()) {
        if (canvas->IsEnabled() && canvas->IsRootCanvas()) canvases_.push_back(canvas);
    }
    // Ties keep hierarchy order.
    hierarchyOrders_.resize(canvases_.size());
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        hierarchyOrders_[i] = canvases_[i]->GetGameObject().HierarchyOrder();
    }
    std::vector<std::size_t>& order = sortOrder_;
    order.resize(canvases_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [this](std::size_t ia, std::size_t ib) {
        const Canvas* a = canvases_[ia];
        const Canvas* b = canvases_[ib];
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // Overlay goes last whatever the numbers: a world-space canvas of order 50 still comes
        // before an overlay of order 0.
        if (aOverlay != bOverlay) return bOverlay;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable, so ties have to be settled by an explicit key.
        return hierarchyOrders_[ia] < hierarchyOrders_[ib];
    });
    std::vector<Canvas*>& sorted = sortedScratch_;
    sorted.clear();
    for (std::size_t i : order)
        sorted.push_back(canvases_[i]);
    canvases_.swap(sorted);
    // Filled only after the swap, because Canvases() compares this list with canvases_ index by
    // index.
    canvasOrders_.clear();
    for (const Canvas* canvas : canvases_)
        canvasOrders_.push_back(OrderOf(*canvas));
}

std::vector<Graphic*> UISystem::CollectGraphics(const Canvas& canvas) {
    std::vector<Graphic*> graphics;
    CollectBelow(canvas.GetGameObject(), graphics);
    return graphics;
}

void UISystem::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) {
    out.clear();
    CollectBelow(canvas.GetGameObject(), out);
}

void UISystem::LayoutBelow(GameObject& object, const Rect& rect) {
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& element = child->GetGameObject();
        // Hidden panels wait: a RectTransform lays itself out again when it is shown.
        if (!element.ActiveInHierarchy()) continue;
        auto* rectTransform = element.GetComponent<RectTransform>();
        if (!rectTransform) {
            // An object without a RectTransform has no rectangle of its own, so its children are
            // placed in the one above it.
            LayoutBelow(element, rect);
            continue;
        }
        // An element laid out again with the same inputs gets the same answer: only what
        // changed, and the children of a rectangle that moved, are laid out.
        bool moved = false;
        if (rectTransform->NeedsLayout(rect)) {
            const Rect before = rectTransform->GetRect();
            rectTransform->ApplyLayout(rect);
            moved = !(rectTransform->GetRect() == before);
        }
        // TakeChangeBelow comes first so that it runs even when the rectangle moved; the other way
        // round, the || would skip the call.
        if (rectTransform->TakeChangeBelow() || moved)
            LayoutBelow(element, rectTransform->GetRect());
    }
}

void UISystem::UpdateLayout() {
    // Marks made before the pass are cleared by it; those made during it must walk again after.
    RectTransform::NoteLayoutPass();
    LayoutCanvases();
    RectTransform::NoteLayoutPass();
}

void UISystem::LayoutCanvases() {
    const glm::vec2 screenSize{screen.width, screen.height};
    for (Canvas* canvas : Canvases()) {
        GameObject& object = canvas->GetGameObject();
        RectTransform& rect = RectTransform::Of(object);
        // Read before ApplyRootSize, to tell afterwards whether the canvas changed its rectangle
        // or is root-sized for the first time; either one means its children need a walk.
        const Rect before = rect.GetRect();
        const bool wasRoot = rect.IsRootSized();
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
            const auto* scaler = object.GetComponent<CanvasScaler>();
            float scale =
                scaler && scaler->IsEnabled() ? scaler->ComputeScaleFactor(screenSize) : 1.0f;
            // The negated test catches NaN as well as zero and negatives. The scale divides the
            // screen size below, so a bad one falls back to 1.
            if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
            canvas->scaleFactor_ = scale;
            // Canvas units: a 1080 x 1920 screen at scale 1.5 makes a 720 x 1280 root, and the
            // transform's scale of 1.5 turns those units back into pixels.
            rect.ApplyRootSize(screenSize / scale);
            // Overlay canvas space maps to screen pixels: the pivot sits at its screen spot.
            Transform& transform = object.GetTransform();
            const glm::vec3 position{rect.Pivot() * screenSize, 0.0f};
            if (transform.Position() != position) transform.SetPosition(position);
            if (transform.Rotation() != glm::quat(1, 0, 0, 0)) {
                transform.SetRotation(glm::quat(1, 0, 0, 0));
            }
            if (transform.LocalScale() != glm::vec3(scale))
                transform.SetLocalScale(glm::vec3(scale));
        } else {
            canvas->scaleFactor_ = 1.0f;
            rect.ApplyRootSize(rect.SizeDelta());
        }
        if (rect.TakeChangeBelow() || !(rect.GetRect() == before) || !wasRoot)
            LayoutBelow(object, rect.GetRect());
    }
}

GameObject* UISystem::Raycast(glm::vec2 screenPoint) const {
    const std::vector<Canvas*>& canvases = Canvases();
    // Canvases() has to run before the key is built: a sort inside it raises canvasSorts_, which
    // makes the lists below be gathered again.
    const std::uint64_t key[3] = {graphicsVersion_, world_->HierarchyVersion(), canvasSorts_};
    if (!std::equal(key, key + 3, raycastKey_)) {
        std::copy(key, key + 3, raycastKey_);
        raycastGraphics_.clear();
        raycastStarts_.clear();
        for (const Canvas* canvas : canvases) {
            // Canvases with 3, 0 and 2 graphics give the starts 0, 3, 3, 5: the closing entry ends
            // the last range, and an empty canvas needs no special case.
            raycastStarts_.push_back(raycastGraphics_.size());
            CollectBelow(canvas->GetGameObject(), raycastGraphics_);
        }
        raycastStarts_.push_back(raycastGraphics_.size());
    }
    for (std::size_t c = canvases.size(); c-- > 0;) {
        const Canvas* canvas = canvases[c];
        for (std::size_t i = raycastStarts_[c + 1]; i-- > raycastStarts_[c];) {
            const Graphic& graphic = *raycastGraphics_[i];
            // Asked at every search, as the key does not cover this setting.
            if (!graphic.IsRaycastTarget()) continue;
            // Destroyed this frame (its disable comes at the frame's end): gone already.
            if (!graphic.IsAlive()) continue;
            const RectTransform* rect = graphic.GetRectTransform();
            glm::vec2 local;
            if (!rect || !LocalPoint(graphic, *canvas, screenPoint, local)) continue;
            if (rect->GetRect().Contains(local)) return &graphic.GetGameObject();
        }
    }
    return nullptr;
}

void UISystem::SetFocusedField(InputField* field) {
    InputField* previous = focused_.Get();
    if (previous == field) return;
    // The new focus is stored before the old field is deactivated, so code run by that already
    // sees it.
    focused_ = field;
    if (previous && previous->IsFocused()) previous->DeactivateInputField();
}

void UISystem::RoutePointer() {
    const PointerFrame& pointer = world_->GetInput().pointer;
    // Without a press, hold or release there is no search at all: a pointer merely hovering does
    // not count as over the UI.
    if (!pointer.pressed && !pointer.released && !pointer.held) {
        pointerOverUI_ = false;
        return;
    }
    const glm::vec2 position = WindowToScreen(pointer.position);
    GameObject* hit = Raycast(position);
    pointerOverUI_ = hit != nullptr;

    PointerEventData data;
    data.position = position;
    data.hitObject = hit;
    if (pointer.pressed) {
        if (InputField* field = focused_.Get()) {
            // A press on the field or on something inside it keeps the focus; anywhere else, empty
            // space included, ends it before the down event goes out.
            const bool onField = hit && (hit == &field->GetGameObject() ||
                                         hit->GetTransform().IsChildOf(field->GetTransform()));
            if (!onField) field->DeactivateInputField();
        }
        // The two searches may stop at different objects. The up event later goes to the down
        // object, or to the click object when no down handler was found.
        GameObject* down = FindHandler<IPointerDownHandler>(hit);
        GameObject* click = FindHandler<IPointerClickHandler>(hit);
        pressed_ = down ? down : click;
        clickable_ = click;
        pressPosition_ = position;
        data.pressPosition = position;
        data.pointerPress = pressed_;
        Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
    if (pointer.released) {
        data.pressPosition = pressPosition_;
        data.pointerPress = pressed_;
        GameObject* pressed = pressed_.Get();
        // The members are emptied before a handler runs, so the press is over whatever the
        // handlers do.
        const Ref<GameObject> clickable = clickable_;
        pressed_.Reset();
        clickable_.Reset();
        Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // An up handler may have destroyed or hidden things: look again before clicking.
        if (clickable) {
            GameObject* under = FindHandler<IPointerClickHandler>(Raycast(position));
            // A click needs the same handler object at both ends: pressing a button's label and
            // releasing on its icon counts when both searches climb to the button; sliding off it
            // does not.
            if (under && under == clickable.Get()) {
                ++clicks_;
                Send<IPointerClickHandler>(
                    under, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            }
        }
    }
}

void UISystem::AfterRoutines() {
    // Layout first, so the pointer is tested against this frame's rectangles; keys last, so a
    // focus change made by a press applies to them at once.
    UpdateLayout();
    RoutePointer();
    InputField* field = focused_.Get();
    if (field && field->IsActiveAndEnabled()) field->ProcessKeyboard(world_->GetInput());
}

}  // namespace zr
