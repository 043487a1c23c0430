/*
 * Loads particle settings in two stages and draws random values from their ranges. Read copies the
 * fields and notes lists of the wrong length or colours out of range in readProblems_. Validate
 * then turns those notes into messages and puts values outside their limits back to defaults, so
 * it has to run after Read for the notes to be seen.
 */
#include "engine/anim/particle_settings.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/random_source.h"
#include "engine/platform/settings_reader.h"

namespace engine {
namespace {

using Problems = std::vector<std::pair<std::string, std::string>>;

void Note(Problems& problems, std::string_view field, std::string why) { problems.emplace_back(std::string(field), std::move(why)); }

// Writes `out` only when one or two numbers were read, so otherwise the earlier value stays. The
// order of the two is left to Validate.
void ReadRange(SettingsReader& r, std::string_view name, FloatRange& out, Problems& problems) {
    std::vector<float> values;
    r.Field(name, values);
    if (values.empty()) return;
    if (values.size() == 1) {
        out = FloatRange(values[0]);
    } else if (values.size() == 2) {
        out = FloatRange(values[0], values[1]);
    } else {
        Note(problems, name, "should hold 1 or 2 numbers, found " + std::to_string(values.size()));
    }
}

// Returns true only if `out` was written, which lets the caller tell a given colour from one that
// was left out or rejected.
bool ReadColor(SettingsReader& r, std::string_view name, glm::vec4& out, Problems& problems) {
    std::vector<float> values;
    r.Field(name, values);
    if (values.empty()) return false;
    if (values.size() != 3 && values.size() != 4) {
        Note(problems, name, "should hold 3 or 4 numbers (red, green, blue[, alpha]), found " + std::to_string(values.size()));
        return false;
    }
    for (float v : values) {
        // The negated form also rejects NaN, for which both comparisons are false.
        if (!(v >= 0.0f && v <= 1.0f)) {
            Note(problems, name, "should hold numbers from 0 to 1");
            return false;
        }
    }
    out = {values[0], values[1], values[2], values.size() == 4 ? values[3] : 1.0f};
    return true;
}

}  // namespace

// A constant range takes no number from the generator, so turning a constant into a real range
// shifts the later draws of a fixed seed.
float FloatRange::Draw(RandomSource& random) const { return min == max ? min : random.Range(min, max); }

glm::vec4 ColorRange::Draw(RandomSource& random) const {
    if (min == max) return min;
    // One random number serves all four channels, so the result lies on the straight line between
    // the two colours: black and white give only greys.
    return glm::mix(min, max, random.NextFloat01());
}

void ParticleBurst::Read(SettingsReader& r) {
    r.Field("time", time);
    r.Field("count", count);
    r.ReportUnknownFields();
}

void ParticleShapeSettings::Read(SettingsReader& r) {
    r.Field("type", type, {{"Point", ParticleShape::Point}, {"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    r.Field("radius", radius);
    r.Field("angle", angle);
    r.ReportUnknownFields();
}

void ParticleSystemSettings::Read(SettingsReader& r) {
    r.Field("duration", duration);
    r.Field("looping", looping);
    r.Field("playOnAwake", playOnAwake);
    ReadRange(r, "startLifetime", startLifetime, readProblems_);
    ReadRange(r, "startSpeed", startSpeed, readProblems_);
    ReadRange(r, "startSize", startSize, readProblems_);
    glm::vec4 first = startColor.min;
    const bool hasFirst = ReadColor(r, "startColor", first, readProblems_);
    glm::vec4 second = first;
    const bool hasSecond = ReadColor(r, "startColor2", second, readProblems_);
    // With neither colour given the old range stays whole. With only the first, both ends become
    // that colour; with only the second, the blend starts from the earlier min.
    if (hasFirst || hasSecond) startColor = ColorRange(first, hasSecond ? second : first);
    r.Field("gravityModifier", gravityModifier);
    r.Field("drag", drag);
    r.Field("maxParticles", maxParticles);
    r.Field("simulationSpace", simulationSpace, {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
    r.Field("shape", shape);
    r.Field("sizeOverLifetime", sizeOverLifetime);
    r.Field("alphaOverLifetime", alphaOverLifetime);
    r.Field("useAutoRandomSeed", useAutoRandomSeed);
    r.Field("randomSeed", randomSeed);
    r.ReportUnknownFields();
}

std::vector<std::string> ParticleSystemSettings::Validate(const ParticleSystemSettings& defaults, std::string_view prefix) {
    std::vector<std::string> out;
    const auto line = [&](std::string_view name, const std::string& why) {
        return "field \"" + std::string(prefix) + std::string(name) + "\" " + why;
    };
    for (const auto& [field, why] : readProblems_) out.push_back(line(field, why + "; using its default"));
    // Cleared so that a second call doesn't report the same notes again.
    readProblems_.clear();
    // Resets the field as a whole: a range with one bad end loses both its numbers.
    const auto mend = [&](auto& field, const auto& fallback, const char* name, const char* rule) {
        field = fallback;
        out.push_back(line(name, std::string(rule) + "; using its default"));
    };
    const auto finite = [](float v) { return std::isfinite(v); };
    // The negated comparison catches NaN, and the finite test catches infinity, which is above 0.
    if (!(duration > 0.0f) || !finite(duration)) mend(duration, defaults.duration, "duration", "must be above 0");
    // Ages are divided by the lifetime when the curves are evaluated, so 0 is not allowed. Only
    // max needs the finite test, since min lies between 0 and max.
    if (!(startLifetime.min > 0.0f && startLifetime.max >= startLifetime.min) || !finite(startLifetime.max))
        mend(startLifetime, defaults.startLifetime, "startLifetime", "must be above 0, the smaller number first");
    // Negative speeds are allowed, so minus infinity would pass the order test; hence both ends
    // are tested.
    if (!(startSpeed.max >= startSpeed.min) || !finite(startSpeed.min) || !finite(startSpeed.max))
        mend(startSpeed, defaults.startSpeed, "startSpeed", "must run from the smaller number to the larger");
    if (!(startSize.min >= 0.0f && startSize.max >= startSize.min) || !finite(startSize.max))
        mend(startSize, defaults.startSize, "startSize", "must be 0 or more, the smaller number first");
    if (!finite(gravityModifier)) mend(gravityModifier, defaults.gravityModifier, "gravityModifier", "must be a number");
    if (!(drag >= 0.0f) || !finite(drag)) mend(drag, defaults.drag, "drag", "must be 0 or more");
    if (maxParticles < 0 || maxParticles > kMaxParticlesLimit)
        mend(maxParticles, defaults.maxParticles, "maxParticles", "must be from 0 to 100000");
    if (!(rateOverTime >= 0.0f) || !finite(rateOverTime)) mend(rateOverTime, defaults.rateOverTime, "rateOverTime", "must be 0 or more");
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        if (bursts[i].count < 0 || bursts[i].count > kMaxParticlesLimit || !(bursts[i].time >= 0.0f) || !finite(bursts[i].time)) {
            out.push_back(line("bursts[" + std::to_string(i) + "]", "needs a time of 0 or more and a count from 0 to 100000; the burst is dropped"));
            bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(i));
            // The next burst has moved into this slot. At index 0 the unsigned value wraps round
            // and the loop's increment brings it back to 0.
            --i;
        }
    }
    if (!(shape.radius >= 0.0f) || !finite(shape.radius)) mend(shape.radius, defaults.shape.radius, "shape.radius", "must be 0 or more");
    // The cone uses the tangent of this angle, which is about 57.3 at 89 degrees and grows without
    // bound towards 90.
    if (!(shape.angle >= 0.0f && shape.angle <= 89.0f)) mend(shape.angle, defaults.shape.angle, "shape.angle", "must be from 0 to 89 degrees");
    // The limits are those of an unsigned 32-bit number, the type SetRandomSeed takes.
    if (randomSeed < 0 || randomSeed > 0xFFFFFFFFll) mend(randomSeed, defaults.randomSeed, "randomSeed", "must be from 0 to 4294967295");
    return out;
}

}  // namespace engine
