// Laid-out text kept between frames, so a text is broken into lines and measured again only
// when its text, font size or wrap width changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/text_layout.h"

namespace lk {

class TextLayoutCache {
public:
    // The layout of `text` as layoutText gives it, measured with `measurer` the first time.
    // The reference holds until the next endFrame.
    const TextLayout& get(std::string_view text, int sizePx, float wrapWidth,
                          TextMeasurer& measurer, bool hangingIndent = false);
    // Forgets layouts not asked for during the last `keepFrames` frames, so changing texts
    // (a timer, a keypad's display) do not pile up.
    void endFrame(std::uint64_t keepFrames);
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int sizePx = 0;
        float wrapWidth = 0;
        bool hangingIndent = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        TextLayout layout;
        std::uint64_t lastFrame = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace lk
