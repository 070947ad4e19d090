#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace zr {

namespace {

// Layout passes so far, in every world (a pass anywhere only makes marks walk again).
std::atomic<std::uint64_t> layoutPasses{0};

Rect Bounds(const glm::vec2* points, int count) {
    glm::vec2 lo = points[0];
    glm::vec2 hi = points[0];
    for (int i = 1; i < count; ++i) {
        lo = glm::min(lo, points[i]);
        hi = glm::max(hi, points[i]);
    }
    return Rect::FromMinMax(lo, hi);
}

}  // namespace

RectTransform::~RectTransform() {
    if (watching_ && GetTransform().GetPoseWatch() == static_cast<PoseWatch*>(this))
        GetTransform().SetPoseWatch(nullptr);
}

void RectTransform::NoteLayoutPass() {
    layoutPasses.fetch_add(1, std::memory_order_relaxed);
}

void RectTransform::MarkChanged() {
    changed_ = true;
    // Marks go up every level: a hidden panel keeps its marks while the layout passes it by,
    // so a mark left from before does not say its parents are marked. One made since the last
    // layout pass, with the hierarchy as it is, does: the walk stops there.
    const std::uint64_t pass = layoutPasses.load(std::memory_order_relaxed);
    const std::uint64_t hierarchy = GetWorld().HierarchyVersion();
    for (RectTransform* node = this;;) {
        if (node->markPass_ == pass && node->markHierarchy_ == hierarchy) return;
        node->markPass_ = pass;
        node->markHierarchy_ = hierarchy;
        RectTransform* parent = nullptr;
        for (GameObject* up = node->GetGameObject().GetParent(); up && !parent;
             up = up->GetParent()) {
            parent = up->GetComponent<RectTransform>();
        }
        if (!parent) return;
        parent->changedBelow_ = true;
        node = parent;
    }
}

void RectTransform::LocalPoseSet() {
    if (writing_) return;
    // Layout reads the local x and y and the parent alone: turns and scaling change nothing.
    const glm::vec3& local = GetTransform().LocalPosition();
    if (local.x == lastWritten_.x && local.y == lastWritten_.y &&
        GetGameObject().GetParent() == layoutParent_) {
        return;
    }
    MarkChanged();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkChanged();
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const glm::vec2 lo = parentRect.Min() + anchorMin_ * parentRect.Size();
    const glm::vec2 hi = parentRect.Min() + anchorMax_ * parentRect.Size();
    return lo + (hi - lo) * pivot_;
}

void RectTransform::AdoptTransformMove() {
    const glm::vec3& local = GetTransform().LocalPosition();
    const glm::vec2 now{local.x, local.y};
    if (now == lastWritten_) return;
    anchoredPosition_ = now - AnchorReference(parentRect_);
    lastWritten_ = now;
}

glm::vec2 RectTransform::AnchoredPosition() {
    // Before the first layout the parent's rectangle is unknown; the layout adopts then.
    if (laidOut_) AdoptTransformMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    MarkChanged();
    anchoredPosition_ = position;
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    if (laidOut_) {
        const glm::vec2 pivotPosition = AnchorReference(parentRect_) + position;
        transform.SetLocalPosition({pivotPosition.x, pivotPosition.y, local.z});
        lastWritten_ = pivotPosition;
    } else {
        // Not an outside move: the first layout places the pivot from this value.
        lastWritten_ = {local.x, local.y};
    }
}

glm::vec2 RectTransform::OffsetMin() {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::OffsetMax() {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    SetAnchoredPosition(anchoredPosition_ + change * (glm::vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    sizeDelta_ += change;
    SetAnchoredPosition(anchoredPosition_ + change * pivot_);
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    sizeDelta_ = glm::vec2(0.0f);  // the anchored position's setter below marks the change
    SetAnchoredPosition(glm::vec2(0.0f));
}

Rect RectTransform::ComputeRect(const Rect& parentRect, glm::vec2* pivotPosition) const {
    const glm::vec2 lo = parentRect.Min() + anchorMin_ * parentRect.Size();
    const glm::vec2 hi = parentRect.Min() + anchorMax_ * parentRect.Size();
    const glm::vec2 size = (hi - lo) + sizeDelta_;
    if (pivotPosition) *pivotPosition = lo + (hi - lo) * pivot_ + anchoredPosition_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    parentRect_ = parentRect;
    AdoptTransformMove();
    glm::vec2 pivotPosition{0.0f};
    rect_ = ComputeRect(parentRect, &pivotPosition);
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    if (local.x != pivotPosition.x || local.y != pivotPosition.y) {
        writing_ = true;
        transform.SetLocalPosition({pivotPosition.x, pivotPosition.y, local.z});
        writing_ = false;
    }
    lastWritten_ = pivotPosition;
    layoutParent_ = GetGameObject().GetParent();
    laidOut_ = true;
    rootSized_ = false;
    changed_ = false;
}

void RectTransform::ApplyRootSize(glm::vec2 size) {
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    parentRect_ = rect_;
    laidOut_ = false;
    rootSized_ = true;
    changed_ = false;
}

void RectTransform::OnEnable() {
    if (!watching_ && !GetTransform().GetPoseWatch()) {
        GetTransform().SetPoseWatch(this);
        watching_ = true;
    }
    // The next layout looks here again (what changed while hidden was passed by).
    MarkChanged();
    // Parents are enabled before their children, so the nearest laid-out rectangle above is
    // already current. Objects without a RectTransform pass their parent's rectangle down.
    for (GameObject* node = GetGameObject().GetParent(); node; node = node->GetParent()) {
        if (const auto* parent = node->GetComponent<RectTransform>()) {
            if (parent->HasLayout()) ApplyLayout(parent->GetRect());
            return;
        }
    }
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    const glm::vec2 lo = rect_.Min();
    const glm::vec2 hi = rect_.Max();
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    std::array<glm::vec3, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    return corners;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (GameObject* node = &GetGameObject(); node; node = node->GetParent()) {
        if (Canvas* canvas = node->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

Rect RectTransform::CanvasRect() const {
    Canvas* canvas = RootCanvas();
    if (!canvas) return rect_;
    const auto* canvasRect = canvas->GetGameObject().GetComponent<RectTransform>();
    const glm::mat4 toCanvas = canvas->GetTransform().WorldToLocalMatrix();
    const glm::vec2 origin = canvasRect ? canvasRect->GetRect().Min() : glm::vec2(0.0f);
    glm::vec2 points[4];
    const auto corners = GetWorldCorners();
    for (int i = 0; i < 4; ++i)
        points[i] = glm::vec2(toCanvas * glm::vec4(corners[i], 1.0f)) - origin;
    return Bounds(points, 4);
}

Rect RectTransform::ScreenRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 points[4];
    Canvas* canvas = RootCanvas();
    Camera* camera =
        canvas && canvas->renderMode == RenderMode::WorldSpace ? canvas->EventCamera() : nullptr;
    for (int i = 0; i < 4; ++i) {
        points[i] =
            camera ? glm::vec2(camera->WorldToScreenPoint(corners[i])) : glm::vec2(corners[i]);
    }
    return Bounds(points, 4);
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

}  // namespace zr
