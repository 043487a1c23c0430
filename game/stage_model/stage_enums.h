#pragma once
// The enumerations of the designer's stage data, with the names the stage files use for them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/stage_model/phone_color.h"
#include "game/stage_model/direction.h"

// The gesture the stage's tutorial teaches, shown 1 s after the stage is built.
enum class TutorialType : std::int32_t { None = 0, First = 1, Fan = 2, RemovePlug = 3 };
// Index into the background skin's floor materials.
enum class FloorColor : std::int32_t { Blue = 0, Pink = 1, Orange = 2, Purple = 3, Green = 4, DarkPurple = 5 };

// Names as written in stage files ("Blue", "Foward", ...); parsing is exact and case-sensitive.
std::string_view ToString(TutorialType value);
std::string_view ToString(FloorColor value);
std::string_view ToString(PhoneColor value);
std::string_view ToString(Direction value);

template <class E>
std::optional<E> ParseEnum(std::string_view name);
template <>
std::optional<TutorialType> ParseEnum<TutorialType>(std::string_view name);
template <>
std::optional<FloorColor> ParseEnum<FloorColor>(std::string_view name);
template <>
std::optional<PhoneColor> ParseEnum<PhoneColor>(std::string_view name);
template <>
std::optional<Direction> ParseEnum<Direction>(std::string_view name);
