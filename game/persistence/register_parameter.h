#pragma once
// A typed value bound to one key of the preference store. It reads the stored value once, when
// it is made, keeps it in memory and writes it back on every change. A change first sets the
// value, then raises OnValueChanged, then writes the store: listeners see the new value on the
// parameter while the store still holds the old one. Two parameters on the same key are
// independent copies; the last change wins in the store. Main thread only.
#include <string>
#include <utility>

#include "game/persistence/value_changed_event.h"

template <class T>
class RegisterParameter {
public:
    virtual ~RegisterParameter() = default;
    RegisterParameter(const RegisterParameter&) = delete;
    RegisterParameter& operator=(const RegisterParameter&) = delete;

    const T& GetValue() const { return value_; }
    // A value equal to the current one changes nothing: no event, no write.
    virtual void SetValue(T newValue) = 0;
    const std::string& Key() const { return key_; }

    ValueChangedEvent<T> OnValueChanged;

protected:
    explicit RegisterParameter(std::string key) : key_(std::move(key)) {}

    // Reads the store; called once by the constructor of each concrete parameter.
    virtual T LoadValue(const T& defaultValue) = 0;
    virtual void Write(const T& value) = 0;

    // What follows a change once the comparison is done.
    void Change(T newValue) {
        value_ = newValue;
        OnValueChanged.Raise(newValue);
        // A listener may have changed the value again; the store gets what memory holds.
        Write(value_);
    }

    T value_{};

private:
    std::string key_;
};
