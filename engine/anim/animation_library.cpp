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
#include "engine/anim/animation_library.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace lk {

using Json = nlohmann::json;

namespace {

constexpr std::size_t kMaxDepth = 32;
constexpr std::size_t kMaxFileBytes = 4u << 20;

// Finds the syntax error and the nesting depth without building anything or throwing.
class SyntaxCheck : public nlohmann::json_sax<Json> {
public:
    std::size_t errorAt = 0;
    std::string problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        errorAt = position;
        problem = ex.what();
        // The library's text starts with its own error id; keep the readable part.
        if (auto colon = problem.find(": "); colon != std::string::npos) {
            problem = problem.substr(colon + 2);
        }
        return false;
    }

private:
    bool enter() {
        if (++depth_ > kMaxDepth) {
            problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }
    std::size_t depth_ = 0;
};

std::string lineAndColumn(std::string_view text, std::size_t position) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The first problem found while reading the document, with where it is.
struct Reader {
    const std::string& source;
    std::string error;

    bool fail(const std::string& where, const std::string& problem) {
        if (error.empty()) error = source + ": " + where + ": " + problem;
        return false;
    }

    bool optionalString(const Json& obj, const char* key, const std::string& where,
                        std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) return fail(where, std::string("\"") + key + "\" must be a string");
        out = it->get<std::string>();
        return true;
    }
    bool requiredString(const Json& obj, const char* key, const std::string& where,
                        std::string& out) {
        if (!obj.contains(key)) return fail(where, std::string("\"") + key + "\" is missing");
        if (!optionalString(obj, key, where, out)) return false;
        if (out.empty()) return fail(where, std::string("\"") + key + "\" is empty");
        return true;
    }
    bool optionalBool(const Json& obj, const char* key, const std::string& where, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean())
            return fail(where, std::string("\"") + key + "\" must be true or false");
        out = it->get<bool>();
        return true;
    }
    bool number(const Json& value, const std::string& where, float& out) {
        if (!value.is_number()) return fail(where, "must be a number");
        double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return fail(where, "number out of range");
        out = static_cast<float>(d);
        return true;
    }
    bool optionalNumber(const Json& obj, const char* key, const std::string& where, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        return number(*it, where + "." + key, out);
    }
    bool time(const Json& value, const std::string& where, float& out) {
        if (!number(value, where, out)) return false;
        if (out < 0) return fail(where, "a time must not be negative");
        return true;
    }
    const Json* optionalArray(const Json& obj, const char* key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_array()) {
            fail(where, std::string("\"") + key + "\" must be a list");
            return nullptr;
        }
        return &*it;
    }

    bool key(const Json& k, const std::string& where, Keyframe& out) {
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4)
                return fail(where, "a key is [time, value] or [time, value, inSlope, outSlope]");
            if (!time(k[0], where + "[0]", out.time) || !number(k[1], where + "[1]", out.value))
                return false;
            if (k.size() == 4)
                return number(k[2], where + "[2]", out.inTangent) &&
                       number(k[3], where + "[3]", out.outTangent);
            return true;
        }
        if (!k.is_object()) return fail(where, "a key must be a list or an object");
        if (!k.contains("time") || !k.contains("value"))
            return fail(where, "a key needs \"time\" and \"value\"");
        return time(k["time"], where + ".time", out.time) &&
               number(k["value"], where + ".value", out.value) &&
               optionalNumber(k, "in", where, out.inTangent) &&
               optionalNumber(k, "out", where, out.outTangent);
    }

    bool binding(const Json& b, const std::string& where, AnimationBinding& out) {
        if (!b.is_object()) return fail(where, "a binding must be an object");
        bool step = false;
        if (!optionalString(b, "path", where, out.path) ||
            !requiredString(b, "property", where, out.property) ||
            !optionalBool(b, "step", where, step))
            return false;
        const Json* keys = optionalArray(b, "keys", where);
        if (!error.empty()) return false;
        if (!keys || keys->empty()) return fail(where, "\"keys\" must list at least one key");
        std::vector<Keyframe> frames(keys->size());
        for (std::size_t i = 0; i < keys->size(); ++i) {
            if (!key((*keys)[i], where + ".keys[" + std::to_string(i) + "]", frames[i]))
                return false;
        }
        out.curve = Curve(std::move(frames), step ? Curve::Mode::Step : Curve::Mode::Smooth);
        return true;
    }

    bool event(const Json& e, const std::string& where, AnimationEvent& out) {
        if (!e.is_object()) return fail(where, "an event must be an object");
        std::string method;
        if (!e.contains("time")) return fail(where, "\"time\" is missing");
        if (!time(e["time"], where + ".time", out.time) ||
            !requiredString(e, "method", where, method))
            return false;
        out.method = Name(method);
        auto arg = e.find("arg");
        if (arg == e.end()) return true;
        if (arg->is_boolean()) {
            out.arg = MessageArg(arg->get<bool>());
        } else if (arg->is_number_integer()) {
            long long v =
                arg->is_number_unsigned()
                    ? static_cast<long long>(std::min<std::uint64_t>(
                          arg->get<std::uint64_t>(),
                          static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + 1))
                    : arg->get<long long>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return fail(where + ".arg", "integer out of range");
            out.arg = MessageArg(static_cast<int>(v));
        } else if (arg->is_number()) {
            float f = 0;
            if (!number(*arg, where + ".arg", f)) return false;
            out.arg = MessageArg(f);
        } else if (arg->is_string()) {
            out.arg = MessageArg(arg->get<std::string>());
        } else {
            return fail(where + ".arg", "must be an integer, a number, a string or a bool");
        }
        return true;
    }

    bool clip(const Json& c, const std::string& where, AnimationClip& out) {
        if (!c.is_object()) return fail(where, "a clip must be an object");
        if (!requiredString(c, "name", where, out.name) ||
            !optionalBool(c, "loop", where, out.loop))
            return false;
        if (c.contains("length") && !time(c["length"], where + ".length", out.length)) return false;
        if (const Json* list = optionalArray(c, "bindings", where)) {
            out.bindings.resize(list->size());
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (!binding((*list)[i], where + ".bindings[" + std::to_string(i) + "]",
                             out.bindings[i]))
                    return false;
            }
        }
        if (const Json* list = optionalArray(c, "events", where)) {
            out.events.resize(list->size());
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (!event((*list)[i], where + ".events[" + std::to_string(i) + "]", out.events[i]))
                    return false;
            }
        }
        return error.empty();
    }

    bool controller(const Json& doc, AnimatorController& out) {
        if (!doc.is_object()) return fail("top level", "must be an object");
        std::vector<std::shared_ptr<const AnimationClip>> clips;
        if (const Json* list = optionalArray(doc, "clips", "top level")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                std::string where = "clips[" + std::to_string(i) + "]";
                AnimationClip c;
                if (!clip((*list)[i], where, c)) return false;
                for (const auto& other : clips) {
                    if (other->name == c.name)
                        return fail(where, "a second clip named \"" + c.name + "\"");
                }
                clips.push_back(std::make_shared<const AnimationClip>(std::move(c)));
            }
        }
        if (!error.empty()) return false;
        const Json* states = optionalArray(doc, "states", "top level");
        if (!error.empty()) return false;
        if (!states || states->empty())
            return fail("top level", "\"states\" must list at least one state");
        for (std::size_t i = 0; i < states->size(); ++i) {
            std::string where = "states[" + std::to_string(i) + "]";
            const Json& s = (*states)[i];
            if (!s.is_object()) return fail(where, "a state must be an object");
            AnimatorState state;
            std::string clipName;
            if (!requiredString(s, "name", where, state.name) ||
                !optionalString(s, "clip", where, clipName))
                return false;
            if (out.findState(state.name) >= 0)
                return fail(where, "a second state named \"" + state.name + "\"");
            if (!clipName.empty()) {
                for (const auto& c : clips) {
                    if (c->name == clipName) state.clip = c;
                }
                if (!state.clip) return fail(where, "no clip named \"" + clipName + "\"");
                state.loop = state.clip->loop;
            }
            if (!optionalBool(s, "loop", where, state.loop)) return false;
            out.states.push_back(std::move(state));
        }
        std::string defaultName;
        if (!optionalString(doc, "defaultState", "top level", defaultName)) return false;
        if (!defaultName.empty()) {
            out.defaultState = out.findState(defaultName);
            if (out.defaultState < 0)
                return fail("defaultState", "no state named \"" + defaultName + "\"");
        }
        if (const Json* list = optionalArray(doc, "transitions", "top level")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                std::string where = "transitions[" + std::to_string(i) + "]";
                const Json& t = (*list)[i];
                if (!t.is_object()) return fail(where, "a transition must be an object");
                std::string from, to, trigger;
                if (!requiredString(t, "from", where, from) ||
                    !requiredString(t, "to", where, to) ||
                    !optionalString(t, "trigger", where, trigger))
                    return false;
                AnimatorTransition transition;
                transition.from = out.findState(from);
                transition.to = out.findState(to);
                if (transition.from < 0) return fail(where, "no state named \"" + from + "\"");
                if (transition.to < 0) return fail(where, "no state named \"" + to + "\"");
                transition.trigger = Name(trigger);
                out.transitions.push_back(transition);
            }
        }
        return error.empty();
    }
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

AnimationLibrary::AnimationLibrary(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}

ControllerResult AnimationLibrary::parseController(std::string_view json,
                                                   const std::string& source) {
    SyntaxCheck check;
    if (!Json::sax_parse(json.begin(), json.end(), &check)) {
        std::string where = check.errorAt > 0 ? ":" + lineAndColumn(json, check.errorAt - 1) : "";
        return {nullptr,
                source + where + ": " + (check.problem.empty() ? "not valid JSON" : check.problem)};
    }
    Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) return {nullptr, source + ": not valid JSON"};
    auto result = std::make_shared<AnimatorController>();
    result->name = source;
    Reader reader{source, {}};
    if (!reader.controller(doc, *result)) return {nullptr, reader.error};
    return {std::move(result), {}};
}

ControllerResult AnimationLibrary::controller(std::string_view name) {
    if (auto found = cache_.find(name); found != cache_.end()) return found->second;
    ControllerResult result;
    std::string file = "animations/" + std::string(name) + ".json";
    if (!safeName(name)) {
        result.error = "animation controller \"" + std::string(name) +
                       "\" refused: names are relative and stay inside the animations folder";
    } else {
        std::ifstream in(assetRoot_ + "/" + file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (!in) {
            result.error = file + ": cannot be read";
        } else if (text.str().size() > kMaxFileBytes) {
            result.error = file + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        } else {
            result = parseController(text.str(), file);
        }
    }
    cache_.emplace(std::string(name), result);
    return result;
}

}  // namespace lk
