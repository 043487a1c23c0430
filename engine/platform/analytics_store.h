#pragma once
// The local analytics store: one SQLite database in the save folder with one row per event that an
// analytics backend received (the backend, the event name, its typed parameters, the value to
// sum, the user properties the backend held, the wall-clock time and the frame). It stands where
// the analytics clouds would be, so a maintainer can see what the game reported, and tests can
// check it. Only this file's source knows SQL; every value is bound, never spliced into a
// statement. Main thread only.
//
//   engine::AnalyticsStore store(dataDir);                 // <dataDir>/analytics.sqlite3
//   engine::AnalyticsStore::Installation installed(store);  // the store backends write to
//
// A file that is not a readable store is moved aside with a log line and a new one is started; a
// failed write is logged (once until one succeeds) and the event is lost, never the game.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct AnalyticsRow {
    std::int64_t id = 0;   // given by the store
    std::int64_t run = 0;  // the run that recorded it, counted from 1 in this store; given by the store
    std::string backend;
    std::string name;
    // [{"name": "score", "type": "int", "value": 3}, ...] in parameter order.
    nlohmann::json parameters = nlohmann::json::array();
    std::optional<double> value;
    nlohmann::json userProperties = nlohmann::json::object();
    double unixSeconds = 0.0;
    std::string localTime;  // "YYYY-MM-DDTHH:MM:SS+HH:MM"
    std::int64_t frame = 0;
};

class AnalyticsStore {
public:
    static constexpr const char* kFileName = "analytics.sqlite3";

    // A store in memory, gone with the object.
    AnalyticsStore();
    // The store of `dataFolder` (created with the folder when missing).
    explicit AnalyticsStore(const std::filesystem::path& dataFolder);
    // The store of `dataFolder` opened read-only, for reports; none, with the reason, when the
    // folder holds no store or it cannot be read. Nothing on disk is changed.
    static std::unique_ptr<AnalyticsStore> OpenForReading(const std::filesystem::path& dataFolder, std::string& error);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Records the row (its id and run are the store's). False, logged, when it could not be written.
    bool Append(const AnalyticsRow& row);

    std::int64_t RowCount() const;
    std::int64_t RunCount() const;
    struct Count {
        std::string backend;
        std::string name;
        std::int64_t count = 0;
    };
    // Every (backend, event) pair with its number of rows, ordered by backend then event.
    std::vector<Count> CountsByBackendAndEvent() const;
    // The last `count` rows, oldest first.
    std::vector<AnalyticsRow> LastRows(int count) const;
    // Every row in order, or those of one backend.
    std::vector<AnalyticsRow> Rows(std::string_view backend = {}) const;

    // The store backends write to; none when none is installed (the events then go nowhere).
    static AnalyticsStore* Installed();
    class Installation {
    public:
        explicit Installation(AnalyticsStore& store);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        AnalyticsStore* store_;
        AnalyticsStore* previous_;
    };

private:
    struct Db;
    AnalyticsStore(std::unique_ptr<Db> db);
    std::vector<AnalyticsRow> Select(const std::string& where, std::string_view bound, int limit) const;

    std::unique_ptr<Db> db_;
    std::int64_t run_ = 0;  // made at the first row of this run
    bool writeFailing_ = false;
};

}  // namespace engine
