// Reads animation state machine controllers from JSON files.
//
// File format (assets/animations/<name>.json):
//
//   {
//     "defaultState": "closed",              optional; the first state when left out
//     "states": [                            at least one
//       {"name": "closed", "clip": "hide"},  "clip" optional (a state that writes nothing)
//       {"name": "open", "clip": "show", "loop": false}
//     ],                                     "loop" optional; the clip's own flag otherwise
//     "transitions": [                       tried in this order, one per animation step
//       {"from": "closed", "to": "open", "trigger": "show_menu"},
//       {"from": "open", "to": "closed", "trigger": "show_menu"},
//       {"from": "success", "to": "idle"}    no trigger: taken when the state's clip has ended
//     ],
//     "clips": [
//       {"name": "show", "length": 0.5, "loop": false,   "length" 0 or left out: last key
//        "bindings": [
//          {"path": "", "property": "localPosition.y",   "path": "" the object, "A/B" a
//           "keys": [[0, 790], [0.5, 240]]},             descendant; keys [time, value] or
//          {"path": "Lid", "property": "active",         [time, value, inSlope, outSlope]
//           "keys": [[0, 0], [0.25, 1]]},                or {"time", "value", "in", "out"};
//          {"property": "localScale.x", "step": true,    slopes per second, flat when left
//           "keys": [[0, 1], [0.1, 2]]}                  out; "step": true holds each value
//        ],
//        "events": [{"time": 0.5, "method": "lidOpened"},
//                   {"time": 0.2, "method": "beep", "arg": 3}]}
//     ]                                      "arg" optional: integer, number, string or bool
//   }
//
// A trigger is set by code and consumed by the first transition out of the current state that
// names it. Events are named messages to the animated object's components.
//
// The text is read as scene files are: comments allowed, strict otherwise (no trailing comma,
// no key twice in one object), nothing nested deeper than 64 levels (kMaxJsonDepth), no file
// larger than 16 MiB (kMaxJsonFileBytes). A file with a problem is refused with one error line
// naming the file, the line, the place in the file as a path of keys and list positions (counting
// from 0) and the problem, as scene errors do:
//
//   assets/animations/door.json:8: /transitions/0/to: no state named "opne"
//   assets/animations/door.json:15: /clips/0/bindings/1/keys/0: a key is [time, value] or ...
//   assets/animations/door.json:5: /states/1/loop: expected true/false, found a string
#include "engine/anim/animation_library.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/scene/json_document.h"

namespace lk {

namespace {

using Kind = JsonValue::Kind;
using Items = std::vector<JsonValue>;

// The first problem found; thrown only inside this file and caught in parseController.
struct AnimationProblem {
    std::string text;
};

enum class ReadStatus { Ok, Unreadable, TooLarge };

// Refuses a file too large before reading it, as the scene library does.
ReadStatus readFile(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return ReadStatus::Unreadable;
    if (size > kMaxJsonFileBytes) return ReadStatus::TooLarge;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (in) buffer << in.rdbuf();
    if (!in) return ReadStatus::Unreadable;
    text = buffer.str();
    return ReadStatus::Ok;
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Turns a parsed document into a controller, refusing at the first problem.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    void controller(const JsonValue& doc, AnimatorController& out) {
        expect(doc, Kind::Object, "", "an object");
        std::vector<std::shared_ptr<const AnimationClip>> clips = readClips(doc);
        readStates(doc, clips, out);
        // An empty name keeps the first state.
        if (!optionalString(doc, "defaultState", "").empty()) {
            out.defaultState = namedState(out, *doc.find("defaultState"), "/defaultState");
        }
        if (const Items* list = optionalArray(doc, "transitions", "")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                out.transitions.push_back(transition(out, (*list)[i], at("/transitions", i)));
            }
        }
    }

private:
    [[noreturn]] void fail(const JsonValue& v, const std::string& path,
                           const std::string& problem) const {
        throw AnimationProblem{file_ + ":" + std::to_string(v.line) + ": " +
                               (path.empty() ? "/" : path) + ": " + problem};
    }
    void expect(const JsonValue& v, Kind kind, const std::string& path, const char* what) const {
        if (v.kind != kind)
            fail(v, path, std::string("expected ") + what + ", found " + jsonKindName(v));
    }
    static std::string at(const std::string& path, std::string_view key) {
        return jsonPointerAppend(path, key);
    }
    static std::string at(const std::string& path, std::size_t index) {
        return jsonPointerAppend(path, index);
    }

    std::string optionalString(const JsonValue& obj, const char* key, const std::string& path) {
        const JsonValue* v = obj.find(key);
        if (!v) return {};
        expect(*v, Kind::String, at(path, key), "a string");
        return v->text;
    }
    std::string requiredString(const JsonValue& obj, const char* key, const std::string& path) {
        const JsonValue* v = obj.find(key);
        if (!v) fail(obj, path, "missing " + inQuotes(key));
        std::string text = optionalString(obj, key, path);
        if (text.empty()) fail(*v, at(path, key), "must not be empty");
        return text;
    }
    bool optionalBool(const JsonValue& obj, const char* key, const std::string& path,
                      bool fallback) {
        const JsonValue* v = obj.find(key);
        if (!v) return fallback;
        expect(*v, Kind::Bool, at(path, key), "true/false");
        return v->boolean;
    }
    float number(const JsonValue& v, const std::string& path) {
        if (!v.isNumber())
            fail(v, path, std::string("expected a number, found ") + jsonKindName(v));
        if (!std::isfinite(v.number) || std::fabs(v.number) > std::numeric_limits<float>::max())
            fail(v, path, "number out of range");
        return static_cast<float>(v.number);
    }
    float time(const JsonValue& v, const std::string& path) {
        float t = number(v, path);
        if (t < 0) fail(v, path, "a time must not be negative");
        return t;
    }
    // The list, or null when the key is left out.
    const Items* optionalArray(const JsonValue& obj, const char* key, const std::string& path) {
        const JsonValue* v = obj.find(key);
        if (!v) return nullptr;
        expect(*v, Kind::Array, at(path, key), "an array");
        return &v->items;
    }
    // A list that must hold at least one item; `what` names the item.
    const Items& nonEmptyArray(const JsonValue& obj, const char* key, const std::string& path,
                               const char* what) {
        const Items* list = optionalArray(obj, key, path);
        const std::string problem = inQuotes(key) + " must list at least one " + what;
        if (!list) fail(obj, path, problem);
        if (list->empty()) fail(*obj.find(key), at(path, key), problem);
        return *list;
    }

    Keyframe key(const JsonValue& k, const std::string& path) {
        Keyframe out;
        if (k.kind == Kind::Array) {
            if (k.items.size() != 2 && k.items.size() != 4)
                fail(k, path, "a key is [time, value] or [time, value, inSlope, outSlope]");
            out.time = time(k.items[0], at(path, 0));
            out.value = number(k.items[1], at(path, 1));
            if (k.items.size() == 4) {
                out.inTangent = number(k.items[2], at(path, 2));
                out.outTangent = number(k.items[3], at(path, 3));
            }
            return out;
        }
        if (k.kind != Kind::Object)
            fail(
                k, path,
                std::string("expected a key [time, value] or an object, found ") + jsonKindName(k));
        const JsonValue* t = k.find("time");
        const JsonValue* v = k.find("value");
        if (!t || !v) fail(k, path, "a key needs \"time\" and \"value\"");
        out.time = time(*t, at(path, "time"));
        out.value = number(*v, at(path, "value"));
        if (const JsonValue* in = k.find("in")) out.inTangent = number(*in, at(path, "in"));
        if (const JsonValue* o = k.find("out")) out.outTangent = number(*o, at(path, "out"));
        return out;
    }

    AnimationBinding binding(const JsonValue& b, const std::string& path) {
        expect(b, Kind::Object, path, "an object");
        AnimationBinding out;
        out.path = optionalString(b, "path", path);
        out.property = requiredString(b, "property", path);
        bool step = optionalBool(b, "step", path, false);
        const Items& keys = nonEmptyArray(b, "keys", path, "key");
        std::vector<Keyframe> frames;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            frames.push_back(key(keys[i], at(at(path, "keys"), i)));
        }
        out.curve = Curve(std::move(frames), step ? Curve::Mode::Step : Curve::Mode::Smooth);
        return out;
    }

    MessageArg eventArg(const JsonValue& arg, const std::string& path) {
        switch (arg.kind) {
            case Kind::Bool:
                return MessageArg(arg.boolean);
            case Kind::Int:
                if (arg.integer < std::numeric_limits<int>::min() ||
                    arg.integer > std::numeric_limits<int>::max())
                    fail(arg, path, "integer out of range");
                return MessageArg(static_cast<int>(arg.integer));
            case Kind::Float:
                return MessageArg(number(arg, path));
            case Kind::String:
                return MessageArg(arg.text);
            default:
                fail(arg, path,
                     std::string("expected an integer, a number, a string or true/false, found ") +
                         jsonKindName(arg));
        }
    }

    AnimationEvent event(const JsonValue& e, const std::string& path) {
        expect(e, Kind::Object, path, "an object");
        AnimationEvent out;
        const JsonValue* t = e.find("time");
        if (!t) fail(e, path, "missing \"time\"");
        out.time = time(*t, at(path, "time"));
        out.method = Name(requiredString(e, "method", path));
        if (const JsonValue* arg = e.find("arg")) out.arg = eventArg(*arg, at(path, "arg"));
        return out;
    }

    AnimationClip clip(const JsonValue& c, const std::string& path) {
        expect(c, Kind::Object, path, "an object");
        AnimationClip out;
        out.name = requiredString(c, "name", path);
        out.loop = optionalBool(c, "loop", path, false);
        if (const JsonValue* length = c.find("length"))
            out.length = time(*length, at(path, "length"));
        if (const Items* list = optionalArray(c, "bindings", path)) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                out.bindings.push_back(binding((*list)[i], at(at(path, "bindings"), i)));
            }
        }
        if (const Items* list = optionalArray(c, "events", path)) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                out.events.push_back(event((*list)[i], at(at(path, "events"), i)));
            }
        }
        return out;
    }

    std::vector<std::shared_ptr<const AnimationClip>> readClips(const JsonValue& doc) {
        std::vector<std::shared_ptr<const AnimationClip>> clips;
        const Items* list = optionalArray(doc, "clips", "");
        if (!list) return clips;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = at("/clips", i);
            AnimationClip c = clip((*list)[i], path);
            for (const auto& other : clips) {
                if (other->name == c.name)
                    fail(*(*list)[i].find("name"), at(path, "name"),
                         "a second clip named " + inQuotes(c.name));
            }
            clips.push_back(std::make_shared<const AnimationClip>(std::move(c)));
        }
        return clips;
    }

    void readStates(const JsonValue& doc,
                    const std::vector<std::shared_ptr<const AnimationClip>>& clips,
                    AnimatorController& out) {
        const Items& list = nonEmptyArray(doc, "states", "", "state");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const JsonValue& s = list[i];
            const std::string path = at("/states", i);
            expect(s, Kind::Object, path, "an object");
            AnimatorState state;
            state.name = requiredString(s, "name", path);
            std::string clipName = optionalString(s, "clip", path);
            if (out.findState(state.name) >= 0)
                fail(*s.find("name"), at(path, "name"),
                     "a second state named " + inQuotes(state.name));
            if (!clipName.empty()) {
                for (const auto& c : clips) {
                    if (c->name == clipName) state.clip = c;
                }
                if (!state.clip)
                    fail(*s.find("clip"), at(path, "clip"), "no clip named " + inQuotes(clipName));
                state.loop = state.clip->loop;
            }
            state.loop = optionalBool(s, "loop", path, state.loop);
            out.states.push_back(std::move(state));
        }
    }

    // The index of the state a string value names.
    int namedState(const AnimatorController& c, const JsonValue& name, const std::string& path) {
        int index = c.findState(name.text);
        if (index < 0) fail(name, path, "no state named " + inQuotes(name.text));
        return index;
    }

    AnimatorTransition transition(const AnimatorController& c, const JsonValue& t,
                                  const std::string& path) {
        expect(t, Kind::Object, path, "an object");
        requiredString(t, "from", path);
        requiredString(t, "to", path);
        AnimatorTransition out;
        out.trigger = Name(optionalString(t, "trigger", path));
        out.from = namedState(c, *t.find("from"), at(path, "from"));
        out.to = namedState(c, *t.find("to"), at(path, "to"));
        return out;
    }

    const std::string& file_;
};

// Resource names stay inside the animation folder.
bool safeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

AnimationLibrary::AnimationLibrary(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {
    // Errors name files from the asset folder on, as scene errors do.
    std::filesystem::path root(assetRoot_);
    std::filesystem::path shown = root.filename();
    if (shown.empty()) shown = root.parent_path().filename();
    shownRoot_ = shown.string();
}

ControllerResult AnimationLibrary::parseController(std::string_view json,
                                                   const std::string& source) {
    JsonParseResult parsed = parseJson(json);
    if (!parsed.ok) {
        return {nullptr, source + ":" + std::to_string(parsed.errorLine) + ": " +
                             (parsed.errorPath.empty() ? "/" : parsed.errorPath) + ": " +
                             parsed.error};
    }
    auto result = std::make_shared<AnimatorController>();
    result->name = source;
    try {
        Reader(source).controller(parsed.root, *result);
    } catch (const AnimationProblem& problem) {
        return {nullptr, problem.text};
    }
    return {std::move(result), {}};
}

ControllerResult AnimationLibrary::controller(std::string_view name) {
    if (auto found = cache_.find(name); found != cache_.end()) return found->second;
    ControllerResult result;
    const std::string relative = "animations/" + std::string(name) + ".json";
    const std::string file = shownRoot_.empty() ? relative : shownRoot_ + "/" + relative;
    std::string text;
    if (!safeName(name)) {
        result.error = "animation controller \"" + std::string(name) +
                       "\" refused: names are relative and stay inside the animations folder";
    } else if (ReadStatus status = readFile(assetRoot_ + "/" + relative, text);
               status != ReadStatus::Ok) {
        result.error =
            file + (status == ReadStatus::TooLarge ? ": file too large" : ": cannot be read");
    } else {
        result = parseController(text, file);
    }
    cache_.emplace(std::string(name), result);
    return result;
}

}  // namespace lk
