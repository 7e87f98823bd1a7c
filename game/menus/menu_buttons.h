// Small single-purpose pieces of the menus: the language mark, buttons that open a scene or a
// web address or hide an object, and the cameras' aspect ratio.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

// Shows the mark of the language the texts are in when it is created; marks of other
// languages stay as the scene set them. A tap switches between English and Russian: the
// choice is stored, the new mark shown and every interface label of the scene re-written.
class LanguageSelectorMenu : public Component {
public:
    static constexpr const char* kTypeName = "LanguageSelectorMenu";
    static void describe(TypeBuilder<LanguageSelectorMenu>& type);

    ObjectRef letterEn;
    ObjectRef letterRu;
    ObjectRef letterFr;
    ObjectRef letterTr;
    ObjectRef letterDe;
    ObjectRef letterPt;
    ObjectRef letterEs;
    ObjectRef letterIt;

protected:
    void onCreate() override;

private:
    void OnClick();
    // The mark field for a language code; letterEn for any language without its own.
    ObjectRef& markFor(const std::string& language);
    // Activates the mark of `language`, or letterEn when the scene gave it none.
    void showMark(const std::string& language);
};

class HideAdsBanner : public Component {
public:
    static constexpr const char* kTypeName = "HideAdsBanner";
    static void describe(TypeBuilder<HideAdsBanner>& type);

    ObjectRef hidenObject;

private:
    void OnClick();
};

// Requests `scene_name` through the scene manager, which falls back to the first level for a
// scene the build lacks.
class OpenScene : public Component {
public:
    static constexpr const char* kTypeName = "OpenScene";
    static void describe(TypeBuilder<OpenScene>& type);

    std::string scene_name;

private:
    void OnClick();
};

// Web addresses go to the system's handler, which opens only http and https addresses.
class OpenUrlOnClick : public Component {
public:
    static constexpr const char* kTypeName = "OpenUrlOnClick";
    static void describe(TypeBuilder<OpenUrlOnClick>& type);

    std::string url;

private:
    void OnClick();
};

// Opens the Android address on every platform; the iOS one is kept as scene data only.
class OpenUrlOnClickForAnyPlatform : public Component {
public:
    static constexpr const char* kTypeName = "OpenUrlOnClickForAnyPlatform";
    static void describe(TypeBuilder<OpenUrlOnClickForAnyPlatform>& type);

    std::string iOsUrl;
    std::string androidUrl;

private:
    void OnClick();
};

// Opens `url` as soon as a finger goes down on the object's 2D collider.
class OpenUrlOnTouchDown : public Component {
public:
    static constexpr const char* kTypeName = "OpenUrlOnTouchDown";
    static void describe(TypeBuilder<OpenUrlOnTouchDown>& type);

    std::string url;

private:
    void OnTouchDown(Vec2 pos);
};

// Gives every camera of the scene the game's portrait aspect before the first frame.
class CameraAspect : public Component {
public:
    static constexpr const char* kTypeName = "CameraAspect";
    static void describe(TypeBuilder<CameraAspect>& type);

    static constexpr float kAspect = 0.6f;

protected:
    void start() override;
};

}  // namespace lk
