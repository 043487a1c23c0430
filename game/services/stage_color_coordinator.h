#pragma once
// The stage colour coordinator, as far as lighting presets reach it: it is handed the preset that
// was applied.
class MyEnvironmentSetting;

namespace flow {

class IStageColorCoordinator {
public:
    virtual ~IStageColorCoordinator() = default;
    virtual void SetEnvironment(const MyEnvironmentSetting& setting) = 0;
};

}  // namespace flow
