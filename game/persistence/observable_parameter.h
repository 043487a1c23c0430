#pragma once
// A value in memory that tells its subscribers when it changes; nothing is stored. A subscriber
// is called at once with the current value when it subscribes, then on every change.
#include <functional>
#include <utility>
#include <vector>

template <class T>
class ObservableParameter {
public:
    using UpdateCallback = std::function<void(const T& value)>;
    using ChangeCallback = std::function<void(const T& oldValue, const T& newValue)>;

    ObservableParameter() = default;
    explicit ObservableParameter(T defaultValue) : value_(std::move(defaultValue)) {}

    const T& GetValue() const { return value_; }

    // Calls onUpdate(value) now, then on every change.
    void Subscribe(UpdateCallback onUpdate) {
        if (!onUpdate) return;
        onUpdate(value_);
        onUpdate_.push_back(std::move(onUpdate));
    }
    // Calls onValueChanged(value, value) now, then (old, new) on every change.
    void Subscribe(ChangeCallback onValueChanged) {
        if (!onValueChanged) return;
        onValueChanged(value_, value_);
        onValueChanged_.push_back(std::move(onValueChanged));
    }

    // When forced or different: the change callbacks get (old, new), the value is set, then the
    // update callbacks get the new value. An equal value without force does nothing.
    void SetValue(T newValue, bool isForcibly = false) {
        if (!isForcibly && newValue == value_) return;
        T oldValue = value_;
        // Copies, so a callback that subscribes another one does not disturb the calls under way.
        auto changed = onValueChanged_;
        for (const auto& callback : changed) callback(oldValue, newValue);
        value_ = newValue;
        auto updated = onUpdate_;
        for (const auto& callback : updated) callback(newValue);
    }

private:
    T value_{};
    std::vector<UpdateCallback> onUpdate_;
    std::vector<ChangeCallback> onValueChanged_;
};
