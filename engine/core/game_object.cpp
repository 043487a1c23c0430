/*
 * Maintains the object tree and the active state that runs down it. An object sits in one owning
 * list, its parent's children_ or the scene's roots_, and reordering or reparenting moves its
 * unique_ptr between slots. SetActive and SetParent both end in RefreshActiveInHierarchy, which
 * recomputes the cached flag and wakes or disables components down the subtree. Changes to the
 * tree, tags, components or active state are reported through CountStructureChange.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), transform_(*this), name_(std::move(name)) {}

// Members are destroyed in reverse order of declaration: components_ first, then children_, and
// transform_ after both.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerTable::kCount) {
        Log::Error("layer number out of range 0..31 on " + name_ + ": " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayer(std::string_view name) {
    const int layer = scene_.Layers().NameToLayer(name);
    if (layer < 0) {
        Log::Error("unknown layer \"" + std::string(name) + "\" for " + name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    // A tag change counts as a structure change although the tree is untouched; name and layer
    // changes do not.
    scene_.CountStructureChange();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    // A root has no parent to hold it back, so it is treated as having an active one.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this flag alone, so an unchanged result ends the walk. Toggling
    // activeSelf_ under an inactive parent stops here and reaches no component.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_.CountStructureChange();
    // Hooks may add, destroy or reorder components and children: walk, by handle, what existed before.
    std::vector<Handle<Component>> components;
    components.reserve(components_.size());
    for (const auto& c : components_) components.emplace_back(c.get());
    for (const auto& h : components) {
        Component* c = h.Get();
        if (!c) continue;
        if (now) {
            scene_.Wake(*c);
        } else {
            scene_.DisableIfEnabled(*c);
            scene_.Routines().StopAll(*c);
        }
    }
    std::vector<Handle<GameObject>> children;
    children.reserve(children_.size());
    for (const auto& c : children_) children.emplace_back(c.get());
    for (const auto& h : children) {
        // Passes the current flag, not `now`: a hook above may have switched this object again.
        if (GameObject* child = h.Get()) child->RefreshActiveInHierarchy(activeInHierarchy_);
    }
}

// Takes the first live match at each step and never backtracks: with two children named "a", "a/b"
// looks for "b" only in the first. An empty path returns this object, and "a/" returns the same as
// "a".
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : node->children_) {
            if (c->IsAlive() && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    const int from = SiblingIndex();
    // Not in the list it should be in, so there is nothing to move.
    if (from < 0) return;
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    scene_.CountStructureChange();
    // Ownership leaves the slot first; erasing a slot that still held the pointer would delete
    // this object.
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // `to` is the index after removal. Moving A to 2 in A B C D leaves B C D, then gives B C A D.
    // An index of 99 is clamped to 3, the end of the shortened list.
    list.insert(list.begin() + to, std::move(self));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

// Hands over the only owning pointer, so dropping the result deletes the object. parent_ still
// names the old parent; the caller must set it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    scene_.CountStructureChange();
    return self;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (destroying_) return;
    // IsChildOf counts the object itself, so this also catches parenting to itself. Either case
    // would make a cycle of ownership cut off from the roots.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot parent " + name_ + " under itself or its own child " + parent->name_);
        return;
    }
    if (parent && parent->destroying_) {
        Log::Error("cannot parent " + name_ + " under destroyed object " + parent->name_);
        return;
    }
    // Read before relinking, while the old parent still determines the world pose.
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();

    std::unique_ptr<GameObject> self = DetachFromParent();
    parent_ = parent;
    scene_.CountStructureChange();
    transform_.Touch();
    (parent ? parent->children_ : scene_.roots_).push_back(std::move(self));

    if (keepWorldPose) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) {
            // A zero axis cannot be divided out, so it counts as 1. Otherwise a world scale of 6
            // under a parent scale of 2 gives a local 3.
            if (parentScale[i] == 0.0f) parentScale[i] = 1.0f;
        }
        transform_.SetLocalScale(scale / parentScale);
    }
    // Comes last, so that hooks it sets off see the new parent and final pose.
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The reference outlives the move below, because only the pointer changes hands.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_.CountStructureChange();
    scene_.Register(c);
    if (scene_.wakeDepth_ > 0) {
        // While a wake is in progress the object is queued, active or not, instead of waking the
        // component here.
        scene_.wakeRoots_.emplace_back(this);
    } else if (activeInHierarchy_) {
        scene_.Wake(c);
    }
}

}  // namespace engine
