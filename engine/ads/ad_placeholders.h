// The look of simulated advertisements on screen: a banner strip, a full-screen panel with a
// close button, a rewarded panel counting down to its reward. Plainly marked as test
// advertisements.
#pragma once

#include <vector>

#include "engine/ads/ad_simulation.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace lk {

// Where an advertisement sits in a game view of `view` pixels.
PixelRect placeholderRect(const ShownAd& ad, Vec2 view);
// The close button of a full-screen advertisement, in its top-right corner.
PixelRect closeButtonRect(Vec2 view);
bool rectContains(const PixelRect& rect, Vec2 point);

// Adds the advertisements' draw items, full-screen ones over banners.
void drawPlaceholders(const std::vector<ShownAd>& shown, Vec2 view, DrawList& list);

}  // namespace lk
