/*
 * Lists the service slots that are still empty and aborts the program when there are any.
 * RequireEveryServiceSlot prints the list from EmptySlots, so callers that get past it can use
 * every slot without a null check.
 */
#include "game/flow/flow_services.h"

#include <cstdio>
#include <cstdlib>

std::string FlowServices::EmptySlots() const {
    std::string names;
    // Adds a comma only between names: with adPolicy and roulette empty the result is "adPolicy,
    // roulette". A slot added to the struct needs its own check below, or it can stay empty
    // unnoticed.
    auto check = [&names](bool filled, const char* name) {
        if (filled) return;
        if (!names.empty()) names += ", ";
        names += name;
    };
    check(remoteConfig != nullptr, "remoteConfig");
    check(adPolicy != nullptr, "adPolicy");
    check(stageScores != nullptr, "stageScores");
    check(analytics != nullptr, "analytics");
    check(ratingDialog != nullptr, "ratingDialog");
    check(challenge != nullptr, "challenge");
    check(bonusTime != nullptr, "bonusTime");
    check(skinData != nullptr, "skinData");
    check(roulette != nullptr, "roulette");
    check(positiveWords != nullptr, "positiveWords");
    check(tutorialPanel != nullptr, "tutorialPanel");
    check(static_cast<bool>(addStageGenerator), "addStageGenerator");
    check(static_cast<bool>(addDragController), "addDragController");
    check(static_cast<bool>(addScreens), "addScreens");
    return names;
}

void RequireEveryServiceSlot(const FlowServices* services, const char* user) {
    // Missing services give a text that is not empty, so they take the same path to the abort as
    // an empty slot.
    const std::string empty = services ? services->EmptySlots() : "all (no services given)";
    if (empty.empty()) return;
    std::fprintf(stderr, "%s: the flow's services have empty slots: %s (the composition root fills them: game/root)\n",
                 user, empty.c_str());
    std::fflush(stderr);
    std::abort();
}
