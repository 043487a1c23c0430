#pragma once
// Designer curves: keyframes with a time, a value and in and out tangents, evaluated as cubic
// Hermite segments and held flat before the first and after the last key. A settings file writes
// one as {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}.
#include <vector>

namespace engine {

class SettingsReader;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
    void Read(SettingsReader& r);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // 0 for a curve without keys.
    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

    void Read(SettingsReader& r);

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
