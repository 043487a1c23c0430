/*
 * Converts the stage enumerations to and from their names in stage files. Each enumeration has one
 * table, indexed by its numeric value, and both directions read it, so a name that is written
 * parses back to the same value.
 */
#include "game/stage_model/stage_enums.h"

#include <array>
#include <utility>

namespace {

// The order must follow the enum values, since position is the only link between them.
constexpr std::array<std::string_view, 4> kTutorialNames{"None", "First", "Fan", "RemovePlug"};
constexpr std::array<std::string_view, 6> kFloorNames{"Blue", "Pink", "Orange", "Purple", "Green", "DarkPurple"};
constexpr std::array<std::string_view, 6> kPhoneNames{"Blue", "Yellow", "Green", "Purple", "Pink", "Gray"};
constexpr std::array<std::string_view, 7> kDirectionNames{"Left", "Right", "Up", "Down", "Foward", "Back", "Center"};

// A negative value becomes a huge index in the cast, so the one comparison catches both ends and
// gives "?".
template <class E, std::size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view("?");
}

// E appears only in the return type, so callers have to name it.
template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view ToString(TutorialType value) { return Name(kTutorialNames, value); }
std::string_view ToString(FloorColor value) { return Name(kFloorNames, value); }
std::string_view ToString(PhoneColor value) { return Name(kPhoneNames, value); }
std::string_view ToString(Direction value) { return Name(kDirectionNames, value); }

// The general ParseEnum has no body, so a new enumeration needs its own specialization here and in
// the header.
template <>
std::optional<TutorialType> ParseEnum<TutorialType>(std::string_view name) { return Parse<TutorialType>(kTutorialNames, name); }
template <>
std::optional<FloorColor> ParseEnum<FloorColor>(std::string_view name) { return Parse<FloorColor>(kFloorNames, name); }
template <>
std::optional<PhoneColor> ParseEnum<PhoneColor>(std::string_view name) { return Parse<PhoneColor>(kPhoneNames, name); }
template <>
std::optional<Direction> ParseEnum<Direction>(std::string_view name) { return Parse<Direction>(kDirectionNames, name); }
