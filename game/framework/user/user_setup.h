#pragma once
// The framework's start-up of the player's history: the user data (which records the launch),
// the achievements, the attribution milestones (which read the days since install) and the
// stage scores' files under <dataFolder>/ObjectStorage. Call once per run, after the analytics
// and the remote configuration are connected; each starts afresh from what is stored.
#include <filesystem>

namespace VedazEvarav::User {

void StartUserData(const std::filesystem::path& dataFolder);

}  // namespace VedazEvarav::User
