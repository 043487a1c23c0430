#pragma once
// Reports items gained ("<type>_get") and spent ("<type>_consume", the quantity negative) through
// the analytics hub. Types in the omit sets are not reported (nothing in this game fills them).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "game/kit/singleton.h"

namespace VedazEvarav::Analytics {

class InGameItemLogger final : public QuillonUtilities::Singleton<InGameItemLogger> {
public:
    static constexpr const char* DefaultCoinType = "default";

    // count 0: nothing; above 0: a gain; below 0: a spending of -count.
    void GetItem(std::string_view itemType, std::string_view itemId, std::int32_t count);
    void ConsumeItem(std::string_view itemType, std::string_view itemId, std::int32_t count);
    // "skin_get" with "skin_id" and quantity 1.
    void GetSkin(std::string_view skinId) { GetItem("skin", skinId, 1); }
    void GetVirtualCoin(std::int32_t coin) { GetVirtualCoin(DefaultCoinType, coin); }
    void GetVirtualCoin(std::string_view coinType, std::int32_t coin) { GetItem("virtualcoin", coinType, coin); }
    void ConsumeVirtualCoin(std::int32_t coin) { ConsumeVirtualCoin(DefaultCoinType, coin); }
    void ConsumeVirtualCoin(std::string_view coinType, std::int32_t coin);

    std::set<std::string, std::less<>> LogOmmitTypeForGet;
    std::set<std::string, std::less<>> LogOmmitTypeForConsume;

private:
    friend class QuillonUtilities::Singleton<InGameItemLogger>;
    InGameItemLogger() = default;
};

}  // namespace VedazEvarav::Analytics
