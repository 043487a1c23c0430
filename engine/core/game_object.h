#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform, ordered children and
// components. Objects are owned by their parent (roots by the scene) and live until destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // The template Scene::Instantiate made this object from; empty for an object made otherwise.
    const std::string& TemplateName() const { return templateName_; }
    // Layer number 0..31; names live in the scene's LayerTable.
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer by name; an unknown name is logged and leaves the layer as it was.
    void SetLayer(std::string_view name);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_.at(index); }
    // Finds a direct child by name; a path "a/b/c" descends.
    GameObject* FindChild(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves this object under `parent` (none: to the scene's roots), last in child order. With
    // `keepWorldPose` the world position, rotation and scale stay; otherwise the local ones do.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    bool IsChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsAlive()) {
                if (auto* t = ComponentCast<T>(c.get())) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject& o) {
            o.AppendComponents(out);
            return true;
        });
        return out;
    }
    // This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Visits this object and its descendants depth-first in child order until `visit` returns false.
    // Inactive objects (and so their subtrees) are skipped unless `includeInactive`.
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (!children_[i]->VisitDepthFirst(includeInactive, visit)) return false;
        }
        return true;
    }

private:
    friend class Scene;
    friend class Component;

    // The live components that are a T, in order, onto `out` (scene-wide searches visit every
    // object: no list of their own per object).
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->IsAlive()) {
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
            }
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    std::unique_ptr<GameObject> DetachFromParent();

    Scene& scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string templateName_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
