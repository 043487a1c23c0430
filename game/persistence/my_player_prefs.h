#pragma once
// The game's way to the engine's preference store (the installed one). None of these calls writes
// the file: the app flushes the store at the end of every frame, on suspend and on quit.
#include <string>
#include <string_view>

class MyPlayerPrefs {
public:
    MyPlayerPrefs() = delete;

    static void SaveInt(std::string_view key, int value);
    static void SaveString(std::string_view key, std::string_view value);
    static void SaveFloat(std::string_view key, float value);
    // Stored as the integer 1 or 0.
    static void SaveBool(std::string_view key, bool value);

    // Each returns `defaultValue` when the key is absent (or holds another type).
    static int LoadInt(std::string_view key, int defaultValue = 0);
    static std::string LoadString(std::string_view key, std::string_view defaultValue = {});
    static float LoadFloat(std::string_view key, float defaultValue = 0.0f);
    // True only when the integer entry (the default taken as 1 or 0) is exactly 1.
    static bool LoadBool(std::string_view key, bool defaultValue = false);

    static bool HasKey(std::string_view key);
    static void Delete(std::string_view key);
    static void DeleteAll();
};
