// Draw items of the simulated advertisements.
#include "engine/ads/ad_placeholders.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lk {

namespace {

// Over everything else in the overlay.
constexpr int kBannerOrder = 32000;
// A panel uses orders 32100 to 32103 and a banner 32000 and 32001, so banner text stays under a
// panel.
constexpr int kPanelOrder = 32100;
// Density-independent pixels of a phone 360 dp wide, in game-view pixels.
constexpr float kViewPixelsPerDp = 540.0f / 360.0f;
constexpr float kSmartBannerHeightDp = 50.0f;
constexpr float kCloseButtonPx = 64.0f;

bool fullScreen(const ShownAd& ad) {
    return ad.format != AdFormat::Banner;
}

void addText(DrawList& list, const std::string& text, PixelRect box, float sizePx, int order) {
    TextItem item;
    item.text = text;
    item.sizePx = sizePx;
    item.color = Color{1, 1, 1, 1};
    item.box = box;
    item.wrapWidth = box.width;
    list.addText(std::move(item), order);
}

}  // namespace

// y grows upwards. In a 540 x 900 view a screen-wide banner is 50 * 1.5 = 75 pixels high, so at
// the top it starts at y = 825; a flexible 320 x 50 one is 480 wide and starts at x = 30. Sizes
// are capped at the view, and BottomCentre lands where Bottom does.
PixelRect placeholderRect(const ShownAd& ad, Vec2 view) {
    if (fullScreen(ad)) return {0, 0, view.x, view.y};
    float width = ad.size.screenWide
                      ? view.x
                      : std::min(view.x, static_cast<float>(ad.size.widthDp) * kViewPixelsPerDp);
    float heightDp =
        ad.size.screenWide ? kSmartBannerHeightDp : static_cast<float>(ad.size.heightDp);
    float height = std::min(view.y, heightDp * kViewPixelsPerDp);
    float y = ad.position == BannerPosition::Top ? view.y - height : 0;
    return {(view.x - width) / 2, y, width, height};
}

// Leaves 12 pixels to the right and top edges: in a 540 x 900 view the button's corner is at (464,
// 824).
PixelRect closeButtonRect(Vec2 view) {
    return {view.x - kCloseButtonPx - 12, view.y - kCloseButtonPx - 12, kCloseButtonPx,
            kCloseButtonPx};
}

bool rectContains(const PixelRect& rect, Vec2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y &&
           point.y <= rect.y + rect.height;
}

void drawPlaceholders(const std::vector<ShownAd>& shown, Vec2 view, DrawList& list) {
    for (const ShownAd& ad : shown) {
        PixelRect rect = placeholderRect(ad, view);
        if (!fullScreen(ad)) {
            list.addSolid({cornersOf(rect), Color{0.95f, 0.75f, 0.1f, 1}}, kBannerOrder);
            addText(list, "TEST BANNER - " + ad.network + " - " + ad.unitId, rect, 18,
                    kBannerOrder + 1);
            continue;
        }
        list.addSolid({cornersOf(rect), Color{0.1f, 0.1f, 0.25f, 0.96f}}, kPanelOrder);
        std::string title =
            ad.format == AdFormat::Rewarded ? "TEST REWARDED ADVERTISEMENT" : "TEST ADVERTISEMENT";
        std::string text = title + "\n" + ad.network + "\n" + ad.unitId;
        // A negative value means the advertisement waits for its close button, so it gets no
        // countdown line.
        if (ad.secondsLeft >= 0) {
            // Rounding up keeps "1 s" on screen until the time is used up: 4.3 shows 5 and 0.2
            // shows 1.
            int seconds = static_cast<int>(std::ceil(ad.secondsLeft));
            text += ad.format == AdFormat::Rewarded
                        ? "\nReward in " + std::to_string(seconds) + " s"
                        : "\nCloses in " + std::to_string(seconds) + " s";
        }
        addText(list, text, {40, view.y * 0.3f, view.x - 80, view.y * 0.4f}, 30, kPanelOrder + 1);
        // The tap test in AdNetworks::readTaps uses this same rectangle, so the drawn button and
        // the area that reacts stay together when it is moved or resized.
        PixelRect close = closeButtonRect(view);
        list.addSolid({cornersOf(close), Color{0.8f, 0.2f, 0.2f, 1}}, kPanelOrder + 2);
        addText(list, "X", close, 36, kPanelOrder + 3);
    }
}

}  // namespace lk
