/*
 * Lays out the canvases, turns a single pointer into press, drag, click and hover calls, and
 * gathers draw lists. SampleInput compares the sampled position with down_ and calls PointerDown,
 * PointerMove or PointerUp, each of which lays out before it hit-tests. lists_ runs parallel to
 * canvases_, so the drawing order is Layout, BuildDrawLists, Batches. Press, drag, focus and hover
 * targets are kept in handles, because handlers may destroy objects between events.
 */
#include "engine/core/component_cast.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Runs `call` on every active and enabled component of `object` that implements H. The list is
// copied first: a handler may add or destroy components.
template <class H, class F>
void Send(GameObject* object, F&& call) {
    if (!object) return;
    std::vector<Handle<Component>> targets;
    for (const auto& c : object->Components()) {
        if (c->IsAlive() && ComponentCast<H>(c.get())) targets.emplace_back(c.get());
    }
    for (const auto& t : targets) {
        // Each handle is read again just before its call, so a component destroyed or disabled by
        // an earlier handler is skipped.
        Component* c = t.Get();
        if (c && c->IsActiveAndEnabled()) call(*ComponentCast<H>(c));
    }
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = o->Parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

}  // namespace

UiSystem::UiSystem(Scene& scene, UiScreen screen) : scene_(scene), screen_(screen) {}
UiSystem::~UiSystem() = default;

// Climbs from the hit object to the nearest ancestor with a working handler, so a press on a label
// inside a button finds the button. Returns null when the chain has none.
template <class H>
GameObject* UiSystem::FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (c->IsAlive() && c->IsActiveAndEnabled() && ComponentCast<H>(c.get())) return o;
        }
    }
    return nullptr;
}

void UiSystem::Layout() {
    canvases_.clear();
    for (Canvas* c : scene_.FindObjectsOfType<Canvas>()) {
        if (c->IsActiveAndEnabled()) canvases_.push_back(c);
    }
    // Canvases with equal SortOrder keep the order in which they were found. Drawing walks this
    // list forwards and hit testing walks it backwards, so the two must share it.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    for (Canvas* c : canvases_) c->Layout();
}

std::vector<UiRaycastHit> UiSystem::HitsOfLastLayout(glm::vec2 position) const {
    std::vector<UiRaycastHit> hits;
    // The last canvas and its last entry come first, which makes hits.front() the topmost one.
    for (auto ci = canvases_.rbegin(); ci != canvases_.rend(); ++ci) {
        Canvas* canvas = *ci;
        if (!canvas->IsAlive()) continue;
        const glm::vec2 p = canvas->ScreenToCanvas(position);
        const auto& entries = canvas->Entries();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->IsAlive() || !g->IsActiveAndEnabled() || !g->RaycastTarget() || !e->blocksRaycasts) continue;
            if (e->clipped && !e->clip.Contains(p)) continue;
            // The clip is tested in canvas units, but the rectangle is in the element's own space,
            // so the point goes through the inverse transform first.
            if (!g->HitTest(ApplyAffine(glm::inverse(e->localToCanvas), p), e->rect)) continue;
            hits.push_back(UiRaycastHit{g, canvas});
        }
    }
    return hits;
}

GameObject* UiSystem::TopOfLastLayout(glm::vec2 position) const {
    const auto hits = HitsOfLastLayout(position);
    return hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(glm::vec2 position) {
    Layout();
    return HitsOfLastLayout(position);
}

GameObject* UiSystem::Raycast(glm::vec2 position) {
    Layout();
    return TopOfLastLayout(position);
}

// Hover covers the hit object and all its ancestors, so moving between two children of a button
// sends the button neither exit nor enter. hovered_ is replaced before any handler runs, and exits
// go out before enters.
void UiSystem::UpdateHover(GameObject* hit, const PointerEventData& e) {
    std::vector<Handle<Component>> now;
    for (GameObject* o = hit; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (c->IsAlive() && c->IsActiveAndEnabled() && (ComponentCast<PointerEnterHandler>(c.get()) || ComponentCast<PointerExitHandler>(c.get()))) {
                now.emplace_back(c.get());
            }
        }
    }
    const std::vector<Handle<Component>> before = hovered_;
    hovered_ = now;
    for (const auto& h : before) {
        if (std::find(now.begin(), now.end(), h) != now.end()) continue;
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) {
            if (auto* x = ComponentCast<PointerExitHandler>(c)) x->OnPointerExit(e);
        }
    }
    for (const auto& h : now) {
        if (std::find(before.begin(), before.end(), h) != before.end()) continue;
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) {
            if (auto* x = ComponentCast<PointerEnterHandler>(c)) x->OnPointerEnter(e);
        }
    }
}

void UiSystem::ClearHover(const PointerEventData& e) { UpdateHover(nullptr, e); }

void UiSystem::PointerDown(glm::vec2 position) {
    // A second press without a lift first ends the old one at its last position, so its handlers
    // still get their up event.
    if (down_) PointerUp(event_.position);
    Layout();
    down_ = true;
    event_ = PointerEventData{position, position, {0, 0}, nullptr, false};
    GameObject* hit = TopOfLastLayout(position);

    // Focus survives only a press on the focused object or something inside it; a press on empty
    // space has a null hit and clears it too.
    if (Component* f = focus_.Get(); f && !IsAncestorOrSelf(&f->GetGameObject(), hit)) SetFocus(nullptr);
    UpdateHover(hit, event_);

    // A down handler anywhere up the chain wins over a nearer click handler. PointerUp compares
    // the click handler with this object, so a click follows only if both searches end at the same
    // one.
    GameObject* press = FindHandler<PointerDownHandler>(hit);
    if (!press) press = FindHandler<PointerClickHandler>(hit);
    press_ = press;
    drag_ = FindHandler<DragHandler>(hit);
    eligibleForClick_ = press != nullptr;
    event_.pressed = press;
    Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(event_); });
}

void UiSystem::PointerMove(glm::vec2 position) {
    Layout();
    // The delta needs the old position, so it is taken before the position is overwritten.
    event_.delta = position - event_.position;
    event_.position = position;
    GameObject* hit = TopOfLastLayout(position);
    UpdateHover(hit, event_);
    if (!down_) return;

    GameObject* drag = drag_.Get();
    // Distance is measured from where the press began, so slow movement adds up: with a threshold
    // of 10, three moves of 4 along a line reach 12 and start the drag on the third.
    if (drag && !event_.dragging && glm::distance(position, event_.pressPosition) >= dragThreshold_) {
        event_.dragging = true;
        Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(event_); });
        // A drag taken by something else ends the press: no click follows.
        if (GameObject* press = press_.Get(); press && press != drag) {
            Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(event_); });
            press_.Reset();
            event_.pressed = nullptr;
        }
        // Also applies when the pressed object takes the drag itself: it keeps its press but gets
        // no click.
        eligibleForClick_ = false;
    }
    // The move that starts a drag also sends its first OnDrag. drag_ is read again because
    // OnBeginDrag may have destroyed the target.
    if (event_.dragging && drag_) Send<DragHandler>(drag_.Get(), [&](DragHandler& h) { h.OnDrag(event_); });
}

void UiSystem::PointerUp(glm::vec2 position) {
    if (!down_) return;
    Layout();
    event_.delta = position - event_.position;
    event_.position = position;
    // Cleared before the handlers run, so a PointerUp called from inside one returns at once.
    down_ = false;
    GameObject* press = press_.Get();
    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(event_); });
    // A click needs the finger to lift over the same handler it pressed; sliding off before
    // lifting cancels it.
    if (press && eligibleForClick_ && FindHandler<PointerClickHandler>(TopOfLastLayout(position)) == press) {
        Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(event_); });
    }
    if (event_.dragging && drag_) Send<DragHandler>(drag_.Get(), [&](DragHandler& h) { h.OnEndDrag(event_); });
    // A finger that lifts leaves whatever it was over.
    ClearHover(event_);
    press_.Reset();
    drag_.Reset();
    eligibleForClick_ = false;
    event_.dragging = false;
    event_.pressed = nullptr;
}

void UiSystem::SetFocus(Component* receiver) {
    Component* old = focus_.Get();
    if (old == receiver) return;
    // The new receiver is stored before the old one is told, so a SetFocus call from OnFocusLost
    // works on the current state.
    focus_ = receiver;
    if (old) {
        if (auto* r = ComponentCast<TextInputReceiver>(old)) r->OnFocusLost();
    }
}

void UiSystem::SubmitText(std::string_view utf8) {
    if (auto* r = ComponentCast<TextInputReceiver>(focus_.Get())) r->OnTextInput(utf8);
}

void UiSystem::SubmitKey(UiKey key) {
    if (auto* r = ComponentCast<TextInputReceiver>(focus_.Get())) r->OnKey(key);
}

void UiSystem::BuildDrawLists() {
    lists_.resize(canvases_.size());
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        lists_[i].Clear();
        if (canvases_[i]->IsAlive()) canvases_[i]->Populate(lists_[i]);
    }
}

std::vector<UiCanvasBatch> UiSystem::Batches() const {
    std::vector<UiCanvasBatch> out;
    // Bounded by both sizes, as a Layout since the last BuildDrawLists may have changed the canvas
    // count. The batches point into lists_, so they are good only until it is next resized.
    for (std::size_t i = 0; i < canvases_.size() && i < lists_.size(); ++i) {
        if (canvases_[i]->IsAlive()) out.push_back(UiCanvasBatch{&lists_[i], canvases_[i]->ScaleFactor()});
    }
    return out;
}

void UiSystem::SampleInput(Scene& scene) {
    std::optional<glm::vec2> p;
    // A set source replaces the input system entirely; an empty result from it means no finger.
    if (source_) {
        p = source_();
    } else if (auto* input = scene.GetSystem<InputSystem>()) {
        // The touch model sampled just before (it is added to the scene first).
        const Touch t = input->GetTouch(0);
        // Any other phase leaves p empty, which the last branch below takes as a lift.
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) p = t.position;
        else if (!down_) return;
    } else {
        return;
    }
    // One call at most is made per sample, and a finger that stays put makes none. A lift has no
    // position of its own, so the last known one is used.
    if (p && !down_) PointerDown(*p);
    else if (p && down_ && *p != event_.position) PointerMove(*p);
    else if (!p && down_) PointerUp(event_.position);
}

void UiSystem::ProbeVisibility(Scene&) { Layout(); }

void UiSystem::Draw(Scene&) {
    // Without a renderer nothing is built here; UiGlRenderer calls BuildDrawLists and Batches
    // itself from its overlay pass.
    if (!renderer_) return;
    BuildDrawLists();
    renderer_->Render(screen_, Batches());
}

}  // namespace engine
