// The language mark, scene and web-address buttons, the hide button and the camera aspect.
#include "game/menus/menu_buttons.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/hints/interface_text.h"
#include "game/hints/text_language.h"
#include "game/menus/menu_lookups.h"

namespace lk {

namespace {

// Holds the small components behind the menus' taps and start-up steps. Each describe registers
// its tap handler by name, and the handlers pass most of the work on: addresses go through this
// helper to the platform's system service, scene names to the scene manager. The language
// component has the most to keep in step: the stored choice, the mark and the labels. Without a
// platform an address is dropped silently.
void openWebAddress(const std::string& address) {
    if (Platform* platform = Platform::current()) platform->system().openUrl(address);
}

}  // namespace

void LanguageSelectorMenu::describe(TypeBuilder<LanguageSelectorMenu>& type) {
    type.base<Component>()
        .field("letterEn", &LanguageSelectorMenu::letterEn)
        .field("letterRu", &LanguageSelectorMenu::letterRu)
        .field("letterFr", &LanguageSelectorMenu::letterFr)
        .field("letterTr", &LanguageSelectorMenu::letterTr)
        .field("letterDe", &LanguageSelectorMenu::letterDe)
        .field("letterPt", &LanguageSelectorMenu::letterPt)
        .field("letterEs", &LanguageSelectorMenu::letterEs)
        .field("letterIt", &LanguageSelectorMenu::letterIt)
        .method("OnClick", &LanguageSelectorMenu::OnClick);
}

// Returns the field itself and not a copy, so that showMark can recognise the English fallback by
// its address. Codes are compared exactly: "pt" finds letterPt, but "pt-BR" would get letterEn.
ObjectRef& LanguageSelectorMenu::markFor(const std::string& language) {
    // The Russian texts serve Ukrainian and Belarusian players too.
    if (language == "ru" || language == "uk" || language == "be") return letterRu;
    if (language == "fr") return letterFr;
    if (language == "tr") return letterTr;
    if (language == "de") return letterDe;
    if (language == "pt") return letterPt;
    if (language == "es") return letterEs;
    if (language == "it") return letterIt;
    return letterEn;
}

// Touches only the chosen mark and the English one: for "de", letterDe goes on and letterEn off. A
// caller that changes languages must put the other marks away first.
void LanguageSelectorMenu::showMark(const std::string& language) {
    ObjectRef& mark = markFor(language);
    SceneObject* english = letterEn.get();
    // Either the language uses the English mark or its own mark is absent; hiding English in these
    // cases could leave no mark at all.
    if (&mark == &letterEn || !mark.get()) {
        if (english) english->setActive(true);
        return;
    }
    mark->setActive(true);
    if (english) english->setActive(false);
}

void LanguageSelectorMenu::onCreate() {
    showMark(chosenTextLanguage());
}

void LanguageSelectorMenu::OnClick() {
    TextLanguage* language = TextLanguage::Instance();
    if (!language) return;
    // The tap goes to Russian unless the Russian texts are in use, and then to English. The other
    // six marks can therefore be shown only from onCreate.
    bool russian = !russianTextsChosen();
    // Comes before applyAll, so that the labels are re-written with the new choice in place.
    language->choose(russian);
    // All eight go off first, since showMark would leave a mark such as letterFr on beside the new
    // one.
    for (ObjectRef* mark :
         {&letterEn, &letterRu, &letterFr, &letterTr, &letterDe, &letterPt, &letterEs, &letterIt}) {
        if (SceneObject* o = mark->get()) o->setActive(false);
    }
    showMark(russian ? "ru" : "en");
    InterfaceText::applyAll(world());
    playClickAudio(world(), type().name());
}

void HideAdsBanner::describe(TypeBuilder<HideAdsBanner>& type) {
    type.base<Component>()
        .field("hidenObject", &HideAdsBanner::hidenObject)
        .method("OnClick", &HideAdsBanner::OnClick);
}

// Nothing here switches the object on again, and with an empty reference the tap does nothing.
void HideAdsBanner::OnClick() {
    if (SceneObject* hidden = hidenObject.get()) hidden->setActive(false);
}

void OpenScene::describe(TypeBuilder<OpenScene>& type) {
    type.base<Component>()
        .field("scene_name", &OpenScene::scene_name)
        .method("OnClick", &OpenScene::OnClick);
}

void OpenScene::OnClick() {
    requestMenuScene(scene_name);
}

void OpenUrlOnClick::describe(TypeBuilder<OpenUrlOnClick>& type) {
    type.base<Component>()
        .field("url", &OpenUrlOnClick::url)
        .method("OnClick", &OpenUrlOnClick::OnClick);
}

void OpenUrlOnClick::OnClick() {
    openWebAddress(url);
}

void OpenUrlOnClickForAnyPlatform::describe(TypeBuilder<OpenUrlOnClickForAnyPlatform>& type) {
    type.base<Component>()
        .field("iOsUrl", &OpenUrlOnClickForAnyPlatform::iOsUrl)
        .field("androidUrl", &OpenUrlOnClickForAnyPlatform::androidUrl)
        .method("OnClick", &OpenUrlOnClickForAnyPlatform::OnClick);
}

void OpenUrlOnClickForAnyPlatform::OnClick() {
    openWebAddress(androidUrl);
}

void OpenUrlOnTouchDown::describe(TypeBuilder<OpenUrlOnTouchDown>& type) {
    type.base<Component>()
        .field("url", &OpenUrlOnTouchDown::url)
        .method("OnTouchDown", &OpenUrlOnTouchDown::OnTouchDown);
}

void OpenUrlOnTouchDown::OnTouchDown(Vec2 /*pos*/) {
    openWebAddress(url);
}

void CameraAspect::describe(TypeBuilder<CameraAspect>& type) {
    type.base<Component>();
}

// Runs once over the cameras found at start; one made later is not reached from here.
void CameraAspect::start() {
    for (Camera* camera : Camera::allCameras(world())) camera->setAspect(kAspect);
}

}  // namespace lk
