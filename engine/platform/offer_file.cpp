#include "engine/platform/offer_file.h"

// The desktop's: the file is where the player finds it (engine/platform/web/ has the browser's).
namespace engine {

void OfferToUser(const std::filesystem::path&) {}

}  // namespace engine
