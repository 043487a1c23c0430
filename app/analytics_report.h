#pragma once
// `wattway --analytics-report [--data-dir DIR]`: what the local analytics store of a save folder
// holds (rows by backend and event, and the last events), so a maintainer can look without SQL.
// The store is opened read-only. Exit 0 when a store was read (also when it is empty), 1 when the
// folder holds none or it cannot be read.
#include <iosfwd>

#include "app/arguments.h"

namespace app {

inline constexpr int kReportLastEvents = 20;

int RunAnalyticsReport(const Arguments& args, std::ostream& out, std::ostream& err);

}  // namespace app
