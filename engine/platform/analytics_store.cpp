/*
 * Records analytics events in an SQLite database, in a file or in memory, and reads them back as
 * rows or counts. Opening goes through Db, whose handle stays null when it fails; the other
 * methods test it, so a store that could not open records nothing and reads as empty. The first
 * event appended starts a run, and later ones carry its id. One store at a time can be installed
 * for the whole process, and an Installation puts the previous one back when it ends.
 */
#include "engine/platform/analytics_store.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/folders.h"

namespace engine {
namespace {

// This runs at each writable open, so each statement has to leave existing tables and their rows
// alone.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY AUTOINCREMENT, started_unix REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " run INTEGER NOT NULL,"
    " backend TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " parameters TEXT NOT NULL,"
    " value REAL,"
    " user_properties TEXT NOT NULL,"
    " unix_time REAL NOT NULL,"
    " local_time TEXT NOT NULL,"
    " frame INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_by_backend ON events(backend, name);";

AnalyticsStore*& InstalledStore() {
    static AnalyticsStore* store = nullptr;
    return store;
}

// A prepared statement, finalised with its scope.
class Statement {
public:
    // If preparing fails, stmt_ stays null, which sqlite3_finalize accepts. Callers check Ok()
    // before they step.
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return ok_; }
    sqlite3_stmt* Get() const { return stmt_; }
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as the result of dump() may
    // be passed. Bind positions count from 1, while result columns count from 0.
    void Bind(int i, std::string_view text) { sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
    void Bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    void Bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void BindNull(int i) { sqlite3_bind_null(stmt_, i); }
    int Step() { return sqlite3_step(stmt_); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        // SQLite gives a null pointer for NULL, which must not reach std::string.
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

nlohmann::json ParseOr(const std::string& text, nlohmann::json fallback) {
    // With exceptions turned off, bad text gives a discarded value, so one damaged row does not
    // stop a whole read.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_discarded() ? fallback : parsed;
}

}  // namespace

struct AnalyticsStore::Db {
    sqlite3* handle = nullptr;
    std::filesystem::path file;
    ~Db() { sqlite3_close(handle); }

    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    // Opens `file` (":memory:" for none) and makes sure it holds the schema. On failure the handle
    // is closed and the reason given.
    bool Open(const std::string& name, int flags, bool makeSchema, std::string& error) {
        if (sqlite3_open_v2(name.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
            // The reason is copied before the close, since the message belongs to the handle.
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // as well.
            error = Error();
            sqlite3_close(handle);
            handle = nullptr;
            return false;
        }
        // If another connection holds a lock, calls wait up to two seconds before they fail as
        // busy.
        sqlite3_busy_timeout(handle, 2000);
        // Reading the schema is what finds a file that is not a database.
        char* message = nullptr;
        // A reader must not create tables, so it counts the events instead, which also fails if
        // the table is missing.
        const char* sql = makeSchema ? kSchema : "SELECT count(*) FROM events;";
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            error = message ? message : Error();
            sqlite3_free(message);
            sqlite3_close(handle);
            handle = nullptr;
            return false;
        }
        return true;
    }
};

AnalyticsStore::AnalyticsStore(std::unique_ptr<Db> db) : db_(std::move(db)) {}

AnalyticsStore::AnalyticsStore() : db_(std::make_unique<Db>()) {
    std::string error;
    if (!db_->Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, error)) {
        Log::Error("analytics store: cannot make a store in memory: " + error);
    }
}

AnalyticsStore::AnalyticsStore(const std::filesystem::path& dataFolder) : db_(std::make_unique<Db>()) {
    db_->file = dataFolder / kFileName;
    // Without the folder the handle stays null: Append returns false and reads come back empty.
    if (!EnsureFolder(dataFolder)) return;
    std::string error;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (db_->Open(db_->file.string(), flags, true, error)) return;
    // Whatever the file holds, the game goes on with a new store and the old file stays for a look.
    std::filesystem::path aside = db_->file;
    aside += ".unreadable";
    std::error_code ec;
    // Open has already closed its handle, so the file is free to be moved. The error code keeps a
    // failed rename from throwing; the second Open then meets the same file again.
    std::filesystem::rename(db_->file, aside, ec);
    Log::Error("analytics store: " + db_->file.string() + " cannot be read (" + error + "); " +
               (ec ? "it could not be moved aside" : "moved aside to " + aside.string()) + ", a new store is started");
    if (!db_->Open(db_->file.string(), flags, true, error)) {
        Log::Error("analytics store: cannot open " + db_->file.string() + ": " + error + "; events of this run are not recorded");
    }
}

std::unique_ptr<AnalyticsStore> AnalyticsStore::OpenForReading(const std::filesystem::path& dataFolder, std::string& error) {
    auto db = std::make_unique<Db>();
    db->file = dataFolder / kFileName;
    std::error_code ec;
    // Checked first so that a missing store gets a message of its own; opening read-only would not
    // create the file.
    if (!std::filesystem::is_regular_file(db->file, ec)) {
        error = "no analytics store in " + dataFolder.string();
        return nullptr;
    }
    if (!db->Open(db->file.string(), SQLITE_OPEN_READONLY, false, error)) {
        error = db->file.string() + " cannot be read: " + error;
        return nullptr;
    }
    return std::unique_ptr<AnalyticsStore>(new AnalyticsStore(std::move(db)));
}

AnalyticsStore::~AnalyticsStore() {
    // Keeps Installed() from handing out a pointer to a destroyed store.
    if (InstalledStore() == this) InstalledStore() = nullptr;
}

// Returns true only when the row has been stored.
bool AnalyticsStore::Append(const AnalyticsRow& row) {
    if (!db_->handle) return false;
    auto fail = [this](const std::string& what) {
        // Only the first of a row of failures is logged; a successful insert arms the message
        // again.
        if (!writeFailing_) Log::Error("analytics store: cannot record an event (" + what + "): " + db_->Error());
        writeFailing_ = true;
        return false;
    };
    // The run's row is made with its first event and takes that event's time, so a session without
    // events leaves none. If the event's own insert then fails, run_ is kept and the next event
    // uses it.
    if (run_ == 0) {
        Statement run(db_->handle, "INSERT INTO runs(started_unix) VALUES(?1);");
        if (!run.Ok()) return fail("run");
        run.Bind(1, row.unixSeconds);
        if (run.Step() != SQLITE_DONE) return fail("run");
        run_ = sqlite3_last_insert_rowid(db_->handle);
    }
    Statement insert(db_->handle,
                     "INSERT INTO events(run, backend, name, parameters, value, user_properties, unix_time, local_time, frame)"
                     " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9);");
    if (!insert.Ok()) return fail(row.name);
    insert.Bind(1, run_);
    insert.Bind(2, row.backend);
    insert.Bind(3, row.name);
    insert.Bind(4, row.parameters.dump());
    if (row.value) {
        insert.Bind(5, *row.value);
    } else {
        // NULL keeps an event without a value apart from one whose value is 0.
        insert.BindNull(5);
    }
    insert.Bind(6, row.userProperties.dump());
    insert.Bind(7, row.unixSeconds);
    insert.Bind(8, row.localTime);
    insert.Bind(9, static_cast<std::int64_t>(row.frame));
    if (insert.Step() != SQLITE_DONE) return fail(row.name);
    writeFailing_ = false;
    return true;
}

std::int64_t AnalyticsStore::RowCount() const {
    if (!db_->handle) return 0;
    Statement count(db_->handle, "SELECT count(*) FROM events;");
    return count.Ok() && count.Step() == SQLITE_ROW ? sqlite3_column_int64(count.Get(), 0) : 0;
}

std::int64_t AnalyticsStore::RunCount() const {
    if (!db_->handle) return 0;
    // Counting through the events leaves out a run that has no stored event.
    Statement count(db_->handle, "SELECT count(DISTINCT run) FROM events;");
    return count.Ok() && count.Step() == SQLITE_ROW ? sqlite3_column_int64(count.Get(), 0) : 0;
}

std::vector<AnalyticsStore::Count> AnalyticsStore::CountsByBackendAndEvent() const {
    std::vector<Count> counts;
    if (!db_->handle) return counts;
    Statement select(db_->handle, "SELECT backend, name, count(*) FROM events GROUP BY backend, name ORDER BY backend, name;");
    while (select.Ok() && select.Step() == SQLITE_ROW) {
        counts.push_back({select.Text(0), select.Text(1), sqlite3_column_int64(select.Get(), 2)});
    }
    return counts;
}

// Reads rows in rising id order. `where` becomes part of the SQL and so has to be fixed text; the
// value to compare goes in through ?1. With ids 1 to 10 and a limit of 3, the inner query picks
// 10, 9, 8 and the outer one returns 8, 9, 10.
std::vector<AnalyticsRow> AnalyticsStore::Select(const std::string& where, std::string_view bound, int limit) const {
    std::vector<AnalyticsRow> rows;
    if (!db_->handle) return rows;
    // The newest `limit` rows are picked first, then put back in order.
    const std::string sql = "SELECT * FROM (SELECT id, run, backend, name, parameters, value, user_properties, unix_time, local_time, frame"
                            " FROM events " +
                            where + " ORDER BY id DESC LIMIT ?2) ORDER BY id;";
    Statement select(db_->handle, sql.c_str());
    if (!select.Ok()) return rows;
    if (!where.empty()) select.Bind(1, bound);
    select.Bind(2, static_cast<std::int64_t>(limit));
    while (select.Step() == SQLITE_ROW) {
        AnalyticsRow row;
        sqlite3_stmt* s = select.Get();
        row.id = sqlite3_column_int64(s, 0);
        row.run = sqlite3_column_int64(s, 1);
        row.backend = select.Text(2);
        row.name = select.Text(3);
        row.parameters = ParseOr(select.Text(4), nlohmann::json::array());
        // SQLite would read NULL as 0.0, so the type is checked first and the value is left empty.
        if (sqlite3_column_type(s, 5) != SQLITE_NULL) row.value = sqlite3_column_double(s, 5);
        row.userProperties = ParseOr(select.Text(6), nlohmann::json::object());
        row.unixSeconds = sqlite3_column_double(s, 7);
        row.localTime = select.Text(8);
        row.frame = sqlite3_column_int64(s, 9);
        rows.push_back(std::move(row));
    }
    return rows;
}

// SQLite takes a negative limit as no limit, so a negative count is turned into 0 and gives no
// rows. Rows passes -1 for just that effect.
std::vector<AnalyticsRow> AnalyticsStore::LastRows(int count) const { return Select("", {}, count < 0 ? 0 : count); }

std::vector<AnalyticsRow> AnalyticsStore::Rows(std::string_view backend) const {
    // An empty name stands for all backends.
    return backend.empty() ? Select("", {}, -1) : Select("WHERE backend = ?1", backend, -1);
}

AnalyticsStore* AnalyticsStore::Installed() { return InstalledStore(); }

// previous_ is read before the slot is overwritten, so nested installations unwind one by one.
AnalyticsStore::Installation::Installation(AnalyticsStore& store) : store_(&store), previous_(InstalledStore()) { InstalledStore() = store_; }

AnalyticsStore::Installation::~Installation() {
    // If another store has taken the slot since, or this one was destroyed and cleared it, the
    // slot is left as it is.
    if (InstalledStore() == store_) InstalledStore() = previous_;
}

}  // namespace engine
