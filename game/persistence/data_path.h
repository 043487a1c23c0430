#pragma once
// Where the framework's save files go: a base folder given by a DataPath.
#include <filesystem>

namespace VedazEvarav::Storages {

class DataPath {
public:
    virtual ~DataPath() = default;
    // The base folder; empty when there is none (saves then fail with a log line).
    virtual std::filesystem::path Path() const = 0;
};

// The app's save folder: the folder of the installed preference store. Asked each time rather
// than cached, so a run (or a test) that installs another store saves beside it.
class EnginePersistentDataPath final : public DataPath {
public:
    std::filesystem::path Path() const override;
    static const EnginePersistentDataPath& Shared();
};

// A fixed folder, for tools and tests.
class FixedDataPath final : public DataPath {
public:
    explicit FixedDataPath(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path Path() const override { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace VedazEvarav::Storages
