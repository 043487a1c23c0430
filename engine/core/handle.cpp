#include "engine/core/handle.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine::handle_detail {

void DeadHandle(const char* signature, bool wasSet) {
    // GCC and Clang spell the template argument as "[with T = Type]" or "[T = Type]".
    std::string_view text(signature);
    std::string_view type = "?";
    if (std::size_t at = text.find("T = "); at != std::string_view::npos) {
        type = text.substr(at + 4);
        type = type.substr(0, type.find_first_of(";]"));
    }
    std::fprintf(stderr, "engine::Handle<%.*s> dereferenced %s\n", static_cast<int>(type.size()), type.data(),
                 wasSet ? "after its target was destroyed" : "while it was empty");
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::handle_detail
