/*
 * Reads a lighting preset through a settings reader and writes it into the render environment.
 * Colours pass through ReadColor, which checks their length, and only the fog values that the
 * chosen mode uses are written. MyEnvironmentSetting does the same, but only with a coordinator at
 * hand, to which it then passes itself.
 */
#include "game/flow/environment_setting.h"

#include <vector>

namespace {

void ReadColor(engine::SettingsReader& r, std::string_view name, glm::vec4& color) {
    std::vector<float> rgba{color.r, color.g, color.b, color.a};
    r.Field(name, rgba);
    // Three values get alpha 1, so [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1); a list of any
    // length other than three or four leaves the colour as it was.
    if (rgba.size() == 3 || rgba.size() == 4) color = glm::vec4(rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f);
}

}  // namespace

void EnvironmentSetting::Read(engine::SettingsReader& r) {
    r.Field("IsAvailable", IsAvailable);
    ReadColor(r, "AmbientColor", AmbientColor);
    r.Field("AmbientIntensity", AmbientIntensity);
    r.Field("FogEnable", FogEnable);
    ReadColor(r, "FogColor", FogColor);
    r.Field("Mode", Mode,
            {{"Linear", engine::FogMode::Linear}, {"Exponential", engine::FogMode::Exponential},
             {"ExponentialSquared", engine::FogMode::ExponentialSquared}});
    r.Field("Density", Density);
    r.Field("Start", Start);
    r.Field("End", End);
}

void EnvironmentSetting::Apply(engine::RenderEnvironment& environment) const {
    environment.ambientColor = glm::vec3(AmbientColor);
    environment.ambientIntensity = AmbientIntensity;
    environment.fog = FogEnable;
    // With fog off, the mode, colour and distances already in the environment stay as they are.
    if (!FogEnable) return;
    environment.fogMode = Mode;
    environment.fogColor = glm::vec3(FogColor);
    if (Mode == engine::FogMode::Linear) {
        environment.fogStart = Start;
        environment.fogEnd = End;
    } else {
        environment.fogDensity = Density;
    }
}

void MyEnvironmentSetting::Apply(engine::RenderEnvironment& environment, flow::IStageColorCoordinator* coordinator) const {
    if (!coordinator) return;
    EnvironmentSetting::Apply(environment);
    coordinator->SetEnvironment(*this);
}
