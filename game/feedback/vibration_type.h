#pragma once
// The kinds of vibration the game asks for; the framework's vibration manager takes the same values.
enum class VibrationType {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    NotificationSuccess = 4,
    NotificationWarning = 5,
    NotificationFailure = 6,
    PlainVibrate = 7,
};
