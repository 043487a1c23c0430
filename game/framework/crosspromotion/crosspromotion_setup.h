#pragma once
// The app's way in to cross-promotion: the manager connected with an HTTP client of its own
// (headless, each answer is waited for a short while so its log line falls on the same frame), the
// list of --crosspromotion or the shipped one, and the "crossPromotion" state section. A headless
// run of the shipped list sends no tracking request (its links name the maker's servers, which a
// run on the desk must not reach, and whose answers would fall on any frame); a list of its own is
// requested.
//
//   auto promotion = ConnectCrossPromotion(scene, {args.crossPromotion, seed, headless});
//   AddCrossPromotionStateSection(report, *promotion);
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
class Scene;
class StateReport;
}  // namespace engine

namespace VedazEvarav::CrossPromotion {

struct CrossPromotionOptions {
    std::optional<std::filesystem::path> listFile;  // --crosspromotion
    std::uint64_t seed = 1;
    bool headless = false;
};

class CrossPromotionConnection {
public:
    CrossPromotionConnection(engine::Scene& scene, const CrossPromotionOptions& options);
    ~CrossPromotionConnection();
    CrossPromotionConnection(const CrossPromotionConnection&) = delete;
    CrossPromotionConnection& operator=(const CrossPromotionConnection&) = delete;

private:
    std::unique_ptr<engine::HttpClient> http_;
};

// None when the manager's settings (content/settings/CrossPromotionAdManager.json) do not exist.
std::unique_ptr<CrossPromotionConnection> ConnectCrossPromotion(engine::Scene& scene, const CrossPromotionOptions& options);

// The problems of a list of promoted apps (the shipped one when none is given), each naming the
// file and the entry: a list that cannot be read, an app without an identifier, a clip that
// cannot be played. This app's own entry is skipped, as the game skips it.
std::vector<std::string> CheckCrossPromotionContent(const std::optional<std::filesystem::path>& listFile = std::nullopt);

// "crossPromotion": the apps in turn, the rotation index, the advertising identifier and its
// requests, the card on screen and every impression request with what came of it.
void AddCrossPromotionStateSection(engine::StateReport& report);

}  // namespace VedazEvarav::CrossPromotion
