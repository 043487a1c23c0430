#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/ui/font.h"

namespace {

namespace fs = std::filesystem;

TEST(FontFile, AFontThatCannotBeReadGivesNoFontAndAnErrorNamingTheFile) {
    // The process id keeps apart test runs that share the machine's temporary folder.
    const fs::path folder = fs::path(testing::TempDir()) / ("font_file_test_" + std::to_string(::getpid()));
    fs::create_directories(folder / "a-folder.ttf");
    const fs::path missing = folder / "missing.ttf";
    fs::remove(missing);
    for (const fs::path& file : {missing, folder / "a-folder.ttf"}) {
        std::string error;
        EXPECT_EQ(engine::Font::Load(file, &error), nullptr) << file;
        EXPECT_TRUE(error.starts_with("cannot open the font " + file.string())) << error;
    }
    // A folder is not taken for an empty font: the reason says what is there.
    std::string error;
    engine::Font::Load(folder / "a-folder.ttf", &error);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    fs::remove_all(folder);
}

}  // namespace
