// What the help panel and the start hint share: the current level's table key and putting a
// text into a scrolled label whose drag area follows the text's height.
#pragma once

#include <string>

namespace lk {

class SceneObject;
class ScrollView;
class UiLabel;

// `textKey` when it is set; else the decimal text of the last level in the progress store,
// which the scene's door set to the current level on creation.
std::string currentLevelKey(const std::string& textKey);

// Sets the label's text, gives the drag area's box collider the label's height (keeping its
// width and depth) and puts the scroll view back at its start. `owner` names the component in
// error lines; missing pieces are scene mistakes, each reported with one line.
void showPanelText(const std::string& owner, UiLabel* label, SceneObject* stage, ScrollView* scroll,
                   const std::string& text);

}  // namespace lk
