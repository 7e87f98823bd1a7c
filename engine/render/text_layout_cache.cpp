// Keeping text layouts from frame to frame.
#include "engine/render/text_layout_cache.h"

#include <functional>

namespace lk {

// Hands out layouts by text, size, wrap width and hanging indent, running layoutText only on a
// miss. Each lookup stamps its entry with the frame counter that endFrame ages entries by.
std::size_t TextLayoutCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>{}(key.text);
    h ^= std::hash<int>{}(key.sizePx) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<float>{}(key.wrapWidth) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ static_cast<std::size_t>(key.hangingIndent);
}

const TextLayout& TextLayoutCache::get(std::string_view text, int sizePx, float wrapWidth,
                                       TextMeasurer& measurer, bool hangingIndent) {
    auto [it, inserted] =
        entries_.try_emplace(Key{std::string(text), sizePx, wrapWidth, hangingIndent});
    // The measurer is not in the key, so a hit returns the layout made with the earlier measurer.
    if (inserted) it->second.layout = layoutText(text, sizePx, wrapWidth, measurer, hangingIndent);
    it->second.lastFrame = frame_;
    return it->second.layout;
}

void TextLayoutCache::endFrame(std::uint64_t keepFrames) {
    ++frame_;
    // With keepFrames 2, a layout last asked for in frame 5 survives while frame_ is 7 and goes at
    // 8.
    std::erase_if(entries_,
                  [&](const auto& entry) { return entry.second.lastFrame + keepFrames < frame_; });
}

}  // namespace lk
