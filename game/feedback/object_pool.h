#pragma once
// A pool of reusable objects with a component T (a PoolComponent) made from one template of the
// scene's TemplateRegistry and kept under the pool's object. With no template set, the T on the
// pool's first child is the original: instances are made from the template that child came from.
//
//   GetInstance()      the first idle instance, or a new one from the template; activated, Init'ed
//   ReturnInstance(x)  back under the pool, deactivated, idle
//
// While the pool is enabled it looks every `removeIntervalTime` seconds (game time) and destroys
// idle instances, oldest first, while it holds more than `maxCount`. Instances in use are never
// destroyed: under load the pool grows past maxCount and shrinks back once they are returned.
//
// Returning an instance that is already idle, or that is not from this pool, changes nothing, so
// one instance is never handed out twice.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "game/feedback/pool_component.h"

namespace QuillonUtilities {

template <class T>
class ObjectPool : public engine::Component {
    static_assert(std::is_base_of_v<PoolComponent, T>, "pooled objects derive from PoolComponent");

public:
    // Designer data.
    int maxCount = 3;
    float removeIntervalTime = 10.0f;
    bool isAwakeInstance = false;  // make maxCount instances when the pool wakes

    int MaxCount() const { return maxCount; }
    const std::string& Original() const { return original_; }
    // A new template empties the pool: every instance, idle or in use, is destroyed.
    void SetOriginal(std::string templateName) {
        if (templateName == original_) return;
        original_ = std::move(templateName);
        for (const auto& h : instanceList_) {
            if (T* t = h.Get()) GetScene().DestroyImmediate(t->GetGameObject());
        }
        instanceList_.clear();
        activeInstanceList_.clear();
        deactiveInstanceList_.clear();
    }

    std::vector<T*> InstanceList() const { return Alive(instanceList_); }
    std::vector<T*> ActiveInstanceList() const { return Alive(activeInstanceList_); }
    std::size_t IdleCount() const { return Alive(deactiveInstanceList_).size(); }

    // None (and a log line) when the template is missing or makes no T.
    T* GetInstance() {
        DropDead(deactiveInstanceList_);
        T* instance = nullptr;
        if (!deactiveInstanceList_.empty()) {
            instance = deactiveInstanceList_.front().Get();
            deactiveInstanceList_.erase(deactiveInstanceList_.begin());
        } else {
            instance = Make();
            if (!instance) return nullptr;
        }
        activeInstanceList_.push_back(instance);
        instance->GetGameObject().SetActive(true);
        instance->Init();
        return instance;
    }

    void ReturnInstance(T* instance) {
        if (!instance || !instance->IsAlive() || !Holds(instanceList_, instance) || Holds(deactiveInstanceList_, instance)) return;
        instance->GetGameObject().SetParent(&GetGameObject());
        instance->GetGameObject().SetActive(false);
        deactiveInstanceList_.push_back(instance);
        std::erase_if(activeInstanceList_, [&](const engine::Handle<T>& h) { return h == instance; });
    }

    void ReturnAllInstance() {
        for (T* t : Alive(activeInstanceList_)) ReturnInstance(t);
    }

    // One clean-up now: what the pool does every removeIntervalTime seconds.
    void RemoveExcess() {
        DropDead(instanceList_);
        DropDead(activeInstanceList_);
        DropDead(deactiveInstanceList_);
        for (std::size_t i = 0; i < instanceList_.size() && static_cast<int>(instanceList_.size()) > maxCount;) {
            T* t = instanceList_[i].Get();
            if (Holds(deactiveInstanceList_, t)) {
                std::erase_if(deactiveInstanceList_, [&](const engine::Handle<T>& h) { return h == t; });
                instanceList_.erase(instanceList_.begin() + static_cast<std::ptrdiff_t>(i));
                GetScene().DestroyImmediate(t->GetGameObject());
            } else {
                ++i;
            }
        }
    }

protected:
    void Awake() override {
        if (!isAwakeInstance) return;
        std::vector<T*> made;
        for (int i = 0; i < maxCount; ++i) {
            if (T* t = GetInstance()) made.push_back(t);
        }
        for (T* t : made) ReturnInstance(t);
    }
    void OnEnable() override { cleanup_ = StartRoutine(CleanUpEvery(*this)); }
    void OnDisable() override { StopRoutine(cleanup_); }

private:
    static engine::Routine CleanUpEvery(ObjectPool& pool) {
        for (;;) {
            co_await engine::Seconds(pool.removeIntervalTime > 0 ? pool.removeIntervalTime : engine::FrameTime::kFrameSeconds);
            pool.RemoveExcess();
        }
    }

    // The template instances are made from: the one set, else the first child's.
    std::string OriginalTemplate() const {
        if (!original_.empty()) return original_;
        const engine::GameObject& self = GetGameObject();
        if (self.ChildCount() == 0 || !self.Child(0).template GetComponent<T>()) return {};
        return self.Child(0).TemplateName();
    }

    T* Make() {
        engine::Scene& scene = GetScene();
        const std::string original = OriginalTemplate();
        if (original.empty() || !scene.Templates().Has(original)) {
            engine::Log::Error("pool \"" + GetGameObject().Name() + "\": no template \"" + original + "\" to make an instance from");
            return nullptr;
        }
        engine::GameObject* object = scene.Instantiate(original, &GetGameObject());
        T* t = object ? object->GetComponent<T>() : nullptr;
        if (!t) {
            engine::Log::Error("pool \"" + GetGameObject().Name() + "\": template \"" + original + "\" makes no pooled component");
            if (object) scene.DestroyImmediate(*object);
            return nullptr;
        }
        instanceList_.push_back(t);
        return t;
    }

    static bool Holds(const std::vector<engine::Handle<T>>& list, const T* t) {
        return std::any_of(list.begin(), list.end(), [&](const engine::Handle<T>& h) { return h.Get() == t; });
    }
    static void DropDead(std::vector<engine::Handle<T>>& list) {
        std::erase_if(list, [](const engine::Handle<T>& h) { return !h; });
    }
    static std::vector<T*> Alive(const std::vector<engine::Handle<T>>& list) {
        std::vector<T*> out;
        for (const auto& h : list) {
            if (T* t = h.Get()) out.push_back(t);
        }
        return out;
    }

    std::string original_;
    std::vector<engine::Handle<T>> instanceList_;
    std::vector<engine::Handle<T>> activeInstanceList_;
    std::vector<engine::Handle<T>> deactiveInstanceList_;
    engine::RoutineHandle cleanup_;
};

}  // namespace QuillonUtilities
