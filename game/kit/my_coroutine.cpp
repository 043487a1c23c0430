#include "game/kit/my_coroutine.h"

#include "engine/core/log.h"

namespace QuillonUtilities {

MyCoroutine::MyCoroutine(engine::Routine logic) : state_(std::make_shared<State>()) { state_->logic = std::move(logic); }

MyCoroutine& MyCoroutine::OnCompleted(std::function<void()> action) {
    if (action && !state_->isDone) state_->onCompleted.push_back(std::move(action));
    return *this;
}

engine::Routine MyCoroutine::Run() {
    if (state_->running) {
        engine::Log::Error("MyCoroutine.Run: this routine was already started");
        return engine::Routine();
    }
    state_->running = true;
    return Drive(state_);
}

engine::Routine MyCoroutine::Drive(std::shared_ptr<State> state) {
    co_await std::move(state->logic);
    // The logic may have stopped us in its last step; a stopped routine reports no completion.
    if (co_await engine::StopRequested{}) co_return;
    state->isDone = true;
    auto listeners = std::move(state->onCompleted);
    state->onCompleted.clear();
    // Once done, every listener hears of it, even if an earlier one stops this routine.
    for (auto& listener : listeners) listener();
}

}  // namespace QuillonUtilities
