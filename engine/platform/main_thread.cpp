#include "engine/platform/main_thread.h"

#include <memory>
#include <utility>

#include "engine/core/scene.h"

namespace engine {
namespace {

// Re-queues itself until the frame queue runs in a frame after `frame`. The queue defers anything
// added while it runs to its next run, so a re-queued action waits exactly one frame.
struct DeferredAction {
    Scene* scene;
    std::int64_t frame;
    std::shared_ptr<std::function<void()>> action;

    void operator()() const {
        if (scene->Time().frameCount <= frame) {
            scene->FrameQueue().Add(*this);
            return;
        }
        (*action)();
    }
};

struct RepeatedStep {
    Scene* scene;
    std::shared_ptr<std::function<bool()>> step;

    void operator()() const {
        if ((*step)()) scene->FrameQueue().Add(*this);
    }
};

}  // namespace

void PostAfterFrame(Scene& scene, std::int64_t frame, std::function<void()> action) {
    scene.FrameQueue().Add(DeferredAction{&scene, frame, std::make_shared<std::function<void()>>(std::move(action))});
}

void PostToLaterFrame(Scene& scene, std::function<void()> action) {
    PostAfterFrame(scene, scene.Time().frameCount, std::move(action));
}

void RepeatEachFrame(Scene& scene, std::function<bool()> step) {
    PostToLaterFrame(scene, RepeatedStep{&scene, std::make_shared<std::function<bool()>>(std::move(step))});
}

}  // namespace engine
