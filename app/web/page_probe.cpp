// What a test's script may ask the running game, for the browser test to tap named objects
// where they stand and to see where the game is: answers are short text, read at once. Only
// builds for the browser test and the room measurements have these (LATCHKEY_WEB_PROBES):
// a player's console cannot jump to a room.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/runner/target_finder.h"
#include "app/session.h"
#include "app/web/web_game.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

namespace {

// The answer of the last call, kept until the next one.
std::string answer;

lk::script::Target targetNamed(const std::string& path) {
    lk::script::Target target;
    target.text = path;
    std::string name;
    std::istringstream parts(path);
    while (std::getline(parts, name, '/')) {
        if (!name.empty()) target.path.push_back(name);
    }
    target.anchored = !path.empty() && path.front() == '/';
    return target;
}

}  // namespace

extern "C" {

// The running scene's name; empty before the first has loaded.
EMSCRIPTEN_KEEPALIVE const char* latchkey_scene() {
    lk::Session* session = lk::web::runningSession();
    answer = session ? session->world().sceneName() : "";
    return answer.c_str();
}

// "x y active" for the object at that path, x and y as fractions of the game's view from its
// top left; empty when nothing of that path is in the scene or nothing draws it.
EMSCRIPTEN_KEEPALIVE const char* latchkey_object_point(const char* path) {
    answer.clear();
    lk::Session* session = lk::web::runningSession();
    if (!session || !path) return answer.c_str();
    session->world().makeCurrent();
    lk::SceneObject* object = lk::findTargetObject(session->world(), targetNamed(path));
    if (!object) return answer.c_str();
    std::optional<lk::Vec2> point = session->screenPointOf(*object);
    if (!point) return answer.c_str();
    std::ostringstream text;
    text << point->x / lk::kViewWidth << ' ' << 1.0f - point->y / lk::kViewHeight << ' '
         << (object->activeInHierarchy() ? 1 : 0);
    answer = text.str();
    return answer.c_str();
}

// A preference's value, for checking saved progress; the default when it is not stored.
EMSCRIPTEN_KEEPALIVE int latchkey_pref(const char* key, int defaultValue) {
    lk::Session* session = lk::web::runningSession();
    return session && key ? session->preferences().getInt(key, defaultValue) : defaultValue;
}

// Seconds of game time since the game started, to see it stand still while the tab is hidden;
// -1 before the game has started.
EMSCRIPTEN_KEEPALIVE double latchkey_game_time() {
    lk::Session* session = lk::web::runningSession();
    return session ? session->world().time().gameTime() : -1.0;
}

// Starts a scene as the game's own buttons would, for measuring rooms in the page; false when
// it is not part of the build.
EMSCRIPTEN_KEEPALIVE int latchkey_request_scene(const char* name) {
    lk::Session* session = lk::web::runningSession();
    return session && name && session->requestScene(name) ? 1 : 0;
}

}  // extern "C"
