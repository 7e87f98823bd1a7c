// The process-wide table behind Name.
#include "engine/core/name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace lk {
namespace {

struct NameTable {
    std::mutex mutex;
    // A deque keeps the texts in place as it grows, so references handed out stay valid.
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string_view, std::uint32_t> ids;
};

NameTable& table() {
    static NameTable instance;
    return instance;
}

}  // namespace

Name::Name(std::string_view text) {
    if (text.empty()) return;
    NameTable& t = table();
    std::lock_guard lock(t.mutex);
    auto found = t.ids.find(text);
    if (found != t.ids.end()) {
        id_ = found->second;
        return;
    }
    id_ = static_cast<std::uint32_t>(t.texts.size());
    const std::string& stored = t.texts.emplace_back(text);
    t.ids.emplace(stored, id_);
}

const std::string& Name::str() const {
    NameTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.texts[id_];
}

}  // namespace lk
