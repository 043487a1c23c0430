#pragma once
// The concrete registered parameters. They differ in T and in how the value is stored:
//   int     integer entry                read back as is, else the default
//   float   float entry                  NaN never equals itself, so setting NaN always writes
//   bool    integer entry 1 or 0         true only when the entry is exactly 1
//   long    text entry, decimal digits   text that does not parse reads 0, not the default
//   string  text entry                   compared byte for byte
#include <cstdint>
#include <string>

#include "game/persistence/register_parameter.h"
#include "game/persistence/stored_keys.h"

class RegisterIntParameter final : public RegisterParameter<int> {
public:
    RegisterIntParameter(std::string key, int defaultValue);
    explicit RegisterIntParameter(const StoredKey<int>& key);
    void SetValue(int newValue) override;

protected:
    int LoadValue(const int& defaultValue) override;
    void Write(const int& value) override;
};

class RegisterFloatParameter final : public RegisterParameter<float> {
public:
    RegisterFloatParameter(std::string key, float defaultValue);
    explicit RegisterFloatParameter(const StoredKey<float>& key);
    void SetValue(float newValue) override;

protected:
    float LoadValue(const float& defaultValue) override;
    void Write(const float& value) override;
};

class RegisterBoolParameter final : public RegisterParameter<bool> {
public:
    RegisterBoolParameter(std::string key, bool defaultValue);
    explicit RegisterBoolParameter(const StoredKey<bool>& key);
    void SetValue(bool newValue) override;

protected:
    bool LoadValue(const bool& defaultValue) override;
    void Write(const bool& value) override;
};

class RegisterLongParameter final : public RegisterParameter<std::int64_t> {
public:
    // The default is a 32-bit integer, widened.
    RegisterLongParameter(std::string key, std::int32_t defaultValue);
    void SetValue(std::int64_t newValue) override;

    // Decimal digits with a leading "-" for negatives, the stored form.
    static std::string ToText(std::int64_t value);
    // The stored form back; 0 for text that is not a 64-bit integer.
    static std::int64_t FromText(const std::string& text);

protected:
    std::int64_t LoadValue(const std::int64_t& defaultValue) override;
    void Write(const std::int64_t& value) override;
};

class RegisterStringParameter final : public RegisterParameter<std::string> {
public:
    RegisterStringParameter(std::string key, std::string defaultValue);
    void SetValue(std::string newValue) override;

protected:
    std::string LoadValue(const std::string& defaultValue) override;
    void Write(const std::string& value) override;
};
