// wattway: the game in a window, or headless (--headless) for tests and tools.
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app/analytics_report.h"
#include "app/arguments.h"
#include "app/check_content.h"
#include "app/run_headless.h"
#include "app/run_window.h"
#include "app/solver.h"
#include "engine/platform/system_language.h"

// Runs one mode per process and returns its status. When several are named the first in this order
// wins: help, content check, solver, analytics report, headless, window. Parse errors print the
// usage text to standard error, while asked-for help goes to standard output. The language
// override is set before the modes branch, so it is in place for whichever one runs.
int main(int argc, char** argv) {
    const std::vector<std::string> raw(argv + 1, argv + argc);
    auto parsed = app::ParseArguments(raw);
    if (auto* err = std::get_if<app::ParseError>(&parsed)) {
        std::cerr << "wattway: " << err->message << "\n" << app::UsageText();
        return app::kExitBadArgument;
    }
    const app::Arguments& args = std::get<app::Arguments>(parsed);
    if (args.help) {
        std::cout << app::UsageText();
        return app::kExitOk;
    }
    // The device's language, unless the command line names one.
    if (args.language) engine::SetSystemLanguageOverride(engine::LanguageFromOption(*args.language));
    if (args.checkContent) return app::RunCheckContent(args);
    if (args.solve) return app::RunSolver(args);
    if (args.analyticsReport) return app::RunAnalyticsReport(args, std::cout, std::cerr);
    if (args.headless) return app::RunHeadlessMode(args);
    return app::RunWindowMode(args);
}
