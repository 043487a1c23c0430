/*
 * Prints a plain-text summary of a save folder's analytics store to one stream and failures to
 * another. The folder is settled first, then the store is opened, and nothing reaches `out` until
 * both have worked, so a failed run leaves `out` untouched. Totals come first, then the counts
 * grouped by backend, then the latest rows with their parameters.
 */
#include "app/analytics_report.h"

#include <iomanip>
#include <ostream>

#include "app/exit_status.h"
#include "engine/platform/analytics_store.h"
#include "engine/platform/folders.h"

namespace app {
namespace {

// Each object in the list adds one piece with its own leading space, so an empty list adds
// nothing. Strings are written bare and other values as JSON: {"name":"level","value":3} gives "
// level=3". A missing name shows as "?" and a missing value as "null".
std::string ParameterText(const nlohmann::json& parameters) {
    std::string text;
    for (const nlohmann::json& p : parameters) {
        if (!p.is_object()) continue;
        const nlohmann::json& value = p.value("value", nlohmann::json());
        text += " " + p.value("name", std::string("?")) + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    return text;
}

}  // namespace

int RunAnalyticsReport(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path folder;
    if (args.dataDir) {
        folder = *args.dataDir;
    } else if (auto user = engine::UserDataFolder()) {
        folder = *user;
    } else {
        err << "wattway: no save folder to report on; name one with --data-dir\n";
        return kExitFailure;
    }
    std::string error;
    std::unique_ptr<engine::AnalyticsStore> store = engine::AnalyticsStore::OpenForReading(folder, error);
    if (!store) {
        err << "wattway: " << error << "\n";
        return kExitFailure;
    }
    out << "Analytics store: " << (folder / engine::AnalyticsStore::kFileName).string() << "\n";
    out << store->RowCount() << " events recorded in " << store->RunCount() << " runs\n";
    const auto counts = store->CountsByBackendAndEvent();
    if (!counts.empty()) out << "\nEvents by backend:\n";
    std::string backend;
    for (const auto& count : counts) {
        // A heading is printed whenever the backend differs from the row before, so rows of one
        // backend must be adjacent or its heading repeats.
        if (count.backend != backend) {
            backend = count.backend;
            out << "  " << backend << "\n";
        }
        // setw holds for the next item only, while left and right stay set on the stream, so each
        // row sets them all again.
        out << "    " << std::left << std::setw(40) << count.name << " " << std::right << std::setw(6) << count.count << "\n";
    }
    const auto rows = store->LastRows(kReportLastEvents);
    if (!rows.empty()) out << "\nLast " << rows.size() << " events (oldest first):\n";
    for (const auto& row : rows) {
        out << "  #" << row.id << " run " << row.run << " frame " << row.frame << " " << row.localTime << " " << row.backend << " " << row.name
            << ParameterText(row.parameters);
        if (row.value) out << " value=" << nlohmann::json(*row.value).dump();
        if (!row.userProperties.empty()) out << " user=" << row.userProperties.dump();
        out << "\n";
    }
    return kExitOk;
}

}  // namespace app
