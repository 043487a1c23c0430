#pragma once
// A save folder of the test's own with a preference store installed on it, so the enciphered
// preferences and the default object storage write there and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/preference_store.h"

namespace wattway_test {

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        folder = *engine::MakeTemporaryFolder("wattway-storage-");
        OpenStore();
    }
    void TearDown() override {
        installation_.reset();
        store_.reset();
        std::filesystem::remove_all(folder);
    }

    // Drops the store in memory (after writing it) and reads the folder again, as the next run would.
    void OpenStore() {
        installation_.reset();
        store_.reset();
        store_ = std::make_unique<engine::PreferenceStore>(folder);
        installation_ = std::make_unique<engine::PreferenceStore::Installation>(*store_);
    }
    engine::PreferenceStore& Store() { return *store_; }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path folder;

private:
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::PreferenceStore::Installation> installation_;
};

}  // namespace wattway_test
