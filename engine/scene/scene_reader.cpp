// Reads scene and prepared-object files: objects and children first, then component fields,
// whose references can then point anywhere in the file.
#include "engine/scene/scene_reader.h"

#include "engine/core/component.h"
#include "engine/scene/required_references.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <sstream>

namespace lk {

// Splits the name at each '/' and refuses it if a part is empty, "." or "..", so a leading,
// trailing or doubled slash fails as well as a step up. "LevelsHelp/HelpRu" passes as two parts.
// The 200 limit counts bytes, not characters.
bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t start = 0;
    // The test is <= so that a name ending in '/' gets one more round: "a/" has size 2, start
    // becomes 2, and the empty last part is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed, would
            // compare below 0x20, and would make names with non-ASCII letters fail.
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
        }
        start = end + 1;
    }
    return true;
}

namespace {

// The first problem found; thrown only inside this file and caught in readSceneFile.
struct SceneProblem {
    // The finished error line, with file, line and path already in it; the catch hands it on
    // unchanged.
    std::string text;
};

using Kind = JsonValue::Kind;

// The JSON path of the root value is the empty string, which would leave a gap in the error line,
// so it is shown as "/".
std::string displayPath(const std::string& path) {
    return path.empty() ? "/" : path;
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A component named in a reference or an override: "path", "path:Type" or "path:Type[2]".
struct ComponentName {
    std::string path;
    std::string type;  // Empty when not given.
    // Counts from 0 among the components that are of `type`; stays 0 when no "[n]" is written.
    int index = 0;
    bool ok = true;
};

// Cuts the text from the outside in. "Room/Drawer:Lamp[2]" has its last slash at 4 and its colon
// at 11, giving path "Room/Drawer", type "Lamp" and index 2. Nothing is looked up here, and
// callers must test `ok` before they use the other fields.
ComponentName splitComponentName(std::string_view text) {
    ComponentName out;
    std::size_t slash = text.rfind('/');
    // Searching from the last slash leaves a colon in an earlier object name alone: "A:B/C" is a
    // path with no type. In "A:B", which has no slash, B is the type.
    std::size_t colon = text.find(':', slash == std::string_view::npos ? 0 : slash);
    out.path = std::string(text.substr(0, colon));
    if (colon == std::string_view::npos) return out;
    std::string_view type = text.substr(colon + 1);
    std::size_t bracket = type.find('[');
    if (bracket != std::string_view::npos) {
        std::string_view number = type.substr(bracket + 1);
        // `number` still holds the closing bracket here, so a size below 2 means "[]" or "[" with
        // nothing in it.
        if (number.size() < 2 || number.back() != ']') {
            out.ok = false;
            return out;
        }
        number.remove_suffix(1);
        out.index = 0;
        for (char c : number) {
            // The size test comes before the multiplication, so the index can reach 1000009 at
            // most and cannot overflow an int.
            if (c < '0' || c > '9' || out.index > 100000) {
                out.ok = false;
                return out;
            }
            out.index = out.index * 10 + (c - '0');
        }
        type = type.substr(0, bracket);
    }
    out.type = std::string(type);
    // A colon must be followed by a type: "Drawer:" and "Drawer:[1]" are both refused.
    out.ok = !out.type.empty();
    return out;
}

// Fills one PreparedScene from one parsed file. Objects are known by their index in out_.objects,
// and a parent always has a lower index than its children. Component fields are queued while the
// tree grows and set afterwards. Any problem leaves through a thrown SceneProblem, with `out_`
// half filled, so the caller must then drop it. An instance serves one read.
class Reader {
public:
    // `lookup` and `out` are held by reference and must outlive the reader.
    Reader(SceneFileKind kind, std::string file, const PreparedLookup& lookup, PreparedScene& out)
        : kind_(kind), file_(std::move(file)), lookup_(lookup), out_(out) {}

    // The order of steps matters: every object and component is added first, then the search order
    // is built, then fields are set, and only then are the required references checked. `root`
    // must stay alive and unmoved until this returns, because the queued jobs point into it.
    void read(const JsonValue& root) {
        if (kind_ == SceneFileKind::Scene) {
            if (root.kind != Kind::Object) {
                fail(root, "",
                     std::string("a scene file holds an object {\"objects\": [...]}, found ") +
                         jsonKindName(root));
            }
            checkKeys(root, "", {"objects"});
            const JsonValue* objects = root.find("objects");
            if (!objects) fail(root, "", "missing \"objects\"");
            expectKind(*objects, "/objects", Kind::Array, "a list of objects [...]");
            for (std::size_t i = 0; i < objects->items.size(); ++i) {
                readObject(objects->items[i], jsonPointerAppend("/objects", i), -1);
            }
        } else {
            // The whole file is one object, so it becomes object 0 and the only root. readInstance
            // relies on this when it copies the result.
            readObject(root, "", -1);
        }
        // Must come after the last object is added and before the first field is set, because
        // findObject walks the order built here.
        buildChildLists();
        // Jobs run in the order they were queued. An override block is queued after the
        // "components" entries of its instance, so it wins where both set the same field.
        for (const FieldJob& job : fieldJobs_) applyFields(job);
        checkComponentCounts(root);
        // A prepared object may leave a required reference to the file that places it; it
        // can then not be built on its own.
        std::string unmet = firstUnmetRequirement(out_, spots_);
        if (unmet.empty()) return;
        // No other file places a scene, so nothing could set the reference later and the read
        // fails.
        if (kind_ == SceneFileKind::Scene) throw SceneProblem{unmet};
        out_.standaloneError = std::move(unmet);
    }

private:
    struct FieldJob {
        int object;
        // Indices are kept rather than pointers because both vectors may still grow, and move
        // their items, after the job is queued.
        int component;
        // Points into the parsed file; not owned.
        const JsonValue* json;
        std::string path;
        bool componentEntry;  // A "components" entry (has "type") rather than an override block.
    };

    [[noreturn]] void fail(const JsonValue& at, const std::string& path,
                           const std::string& problem) const {
        failAt(at.line, path, problem);
    }
    // Builds every error line that starts in this reader, in the form "file:line: path: problem".
    // It is called directly where the line of a key is wanted rather than the line of its value.
    [[noreturn]] void failAt(int line, const std::string& path, const std::string& problem) const {
        throw SceneProblem{file_ + ":" + std::to_string(line) + ": " + displayPath(path) + ": " +
                           problem};
    }

    void expectKind(const JsonValue& v, const std::string& path, Kind kind,
                    const char* expected) const {
        if (v.kind != kind)
            fail(v, path, std::string("expected ") + expected + ", found " + jsonKindName(v));
    }

    // Callers run this before readObjectBody, which passes over keys it does not know; without it
    // a misspelt key would be dropped silently.
    void checkKeys(const JsonValue& obj, const std::string& path,
                   std::initializer_list<const char*> allowed) const {
        for (const JsonMember& m : obj.members) {
            bool known = false;
            for (const char* a : allowed) known = known || m.key == a;
            if (known) continue;
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            failAt(m.line, jsonPointerAppend(path, m.key),
                   "unknown key " + quoted(m.key) + " (expected one of: " + list + ")");
        }
    }

    // Objects, children and component types: the shape of the tree.

    // Checked before objects are added, so a refused file never grows past the limit.
    void checkRoomFor(std::size_t more, const JsonValue& at, const std::string& path) const {
        // `more` is the number of objects about to be added, so exactly kMaxSceneObjects is still
        // accepted.
        if (out_.objects.size() + more <= kMaxSceneObjects) return;
        fail(at, path,
             "more than " + std::to_string(kMaxSceneObjects) +
                 " objects once its prepared objects are placed");
    }

    // Each component counts toward its own type and toward every base type that has a limit. With
    // a limit of 1 on a base, one component each of two derived types makes 2 and is refused. A
    // limit of 0 or less means no limit.
    void checkComponentCounts(const JsonValue& root) const {
        std::map<const TypeInfo*, int> counts;
        for (const PreparedObject& o : out_.objects) {
            for (const PreparedComponent& c : o.components) {
                for (const TypeInfo* t = c.type; t; t = t->base()) {
                    if (t->maxPerScene() > 0) ++counts[t];
                }
            }
        }
        for (const auto& [type, count] : counts) {
            if (count <= type->maxPerScene()) continue;
            fail(root, "",
                 "holds " + std::to_string(count) + " " + type->name() + " components, more than " +
                     std::to_string(type->maxPerScene()) +
                     " (once its prepared objects are placed)");
        }
    }

    // Appends to `objects` and `spots_` together, since the two are read by the same index.
    // `parent` is -1 for a root, otherwise the index of an object already added, which keeps
    // parents ahead of their children.
    int addObject(PreparedObject object, int parent) {
        object.parent = parent;
        out_.objects.push_back(std::move(object));
        spots_.emplace_back();
        return static_cast<int>(out_.objects.size()) - 1;
    }

    void readObject(const JsonValue& j, const std::string& path, int parent) {
        expectKind(j, path, Kind::Object, "an object {\"name\": ...}");
        // Files written before the key was renamed say where the new one goes.
        if (const JsonValue* old = j.find("prefab")) {
            fail(*old, path + "/prefab", "the key \"prefab\" is now called \"prepared\"");
        }
        // Tested before the key check, because an instance takes a different set of keys from a
        // plain object.
        if (j.find("prepared")) {
            readInstance(j, path, parent);
            return;
        }
        checkKeys(j, path,
                  {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                   "children"});
        if (!j.find("name")) fail(j, path, "missing \"name\"");
        checkRoomFor(1, j, path);
        // Added before its body is read, so that its children can name it as their parent.
        int index = addObject({}, parent);
        readObjectBody(j, path, index);
    }

    // Properties, components and children shared by objects, instances and override blocks.
    void readObjectBody(const JsonValue& j, const std::string& path, int index) {
        // Takes the keys in file order. Plain values replace what the object already has, which
        // for an instance is what the prepared object gave it, while "components" and "children"
        // add to the end. Keys not named here, such as "prepared" and "overrides", are passed over
        // and dealt with by readInstance.
        for (const JsonMember& m : j.members) {
            std::string at = jsonPointerAppend(path, m.key);
            const JsonValue& v = m.value;
            // Fetched afresh for each key: reading "children" adds to `objects`, which may move
            // them all and leave an older reference dangling.
            PreparedObject& o = out_.objects[static_cast<std::size_t>(index)];
            if (m.key == "name") {
                expectKind(v, at, Kind::String, "a string");
                // A '/' in a name would make the object unreachable, since object paths are split
                // there.
                if (v.text.empty() || v.text.find('/') != std::string::npos) {
                    fail(v, at, "an object name must not be empty or contain '/'");
                }
                o.name = v.text;
            } else if (m.key == "tag") {
                expectKind(v, at, Kind::String, "a string");
                o.tag = v.text;
            } else if (m.key == "layer") {
                o.layer = readInt(v, at);
                if (o.layer < 0 || o.layer > 31) fail(v, at, "a layer is from 0 to 31");
            } else if (m.key == "active") {
                o.active = readBool(v, at);
            } else if (m.key == "position") {
                // The whole vector is replaced, so on an instance [1, 2] gives z 0 and not the z
                // of the prepared object.
                o.position = readVec3(v, at, 0);
                checkWithin(o.position, v, at, -kMaxWorldUnits, kMaxWorldUnits);
            } else if (m.key == "rotation") {
                // A single number is the turn about z; x and y become 0.
                o.rotation = v.isNumber() ? Vec3{0, 0, readFloat(v, at)} : readVec3(v, at, 0);
            } else if (m.key == "scale") {
                // A z left out becomes 1, not 0, which would flatten the object.
                o.scale = readVec3(v, at, 1);
                checkWithin(o.scale, v, at, -kMaxWorldUnits, kMaxWorldUnits);
            } else if (m.key == "components") {
                expectKind(v, at, Kind::Array, "a list of components [...]");
                for (std::size_t i = 0; i < v.items.size(); ++i) {
                    readComponent(v.items[i], jsonPointerAppend(at, i), index);
                }
            } else if (m.key == "children") {
                expectKind(v, at, Kind::Array, "a list of objects [...]");
                for (std::size_t i = 0; i < v.items.size(); ++i) {
                    readObject(v.items[i], jsonPointerAppend(at, i), index);
                }
            }
        }
    }

    // Fixes the component's type and place in the list now and leaves its fields to a job, because
    // a field may refer to an object or component further down the file. The place counts, as
    // "[n]" in references and overrides follows list order.
    void readComponent(const JsonValue& j, const std::string& path, int object) {
        expectKind(j, path, Kind::Object, "a component {\"type\": ...}");
        const JsonValue* type = j.find("type");
        if (!type) fail(j, path, "missing \"type\"");
        std::string at = path + "/type";
        expectKind(*type, at, Kind::String, "a string");
        const TypeInfo* info = TypeRegistry::findByName(type->text);
        if (!info) fail(*type, at, "unknown component type " + quoted(type->text));
        if (!info->canCreate())
            fail(*type, at, "component type " + type->text + " cannot be placed");
        auto& list = out_.objects[static_cast<std::size_t>(object)].components;
        // Enabled unless the file says otherwise when the job runs.
        list.push_back({info, true, {}});
        // Keeps `spots_` in step with the component list: one entry per component, holding where
        // it was written and, later, where each field was.
        spots_[static_cast<std::size_t>(object)].push_back({{j.line, path}, {}});
        fieldJobs_.push_back({object, static_cast<int>(list.size()) - 1, &j, path, true});
    }

    // Copies the objects of another prepared file to the end of this one, then applies the
    // instance's own keys and last its overrides. The copied fields were already resolved when
    // that file was read, so their links only need moving to new indices and are never looked up
    // by name again.
    void readInstance(const JsonValue& j, const std::string& path, int parent) {
        checkKeys(j, path,
                  {"prepared", "name", "tag", "layer", "active", "position", "rotation", "scale",
                   "components", "children", "overrides"});
        const JsonValue& prepared = *j.find("prepared");
        std::string at = path + "/prepared";
        expectKind(prepared, at, Kind::String, "a prepared object name");
        if (!isSafeAssetName(prepared.text)) {
            fail(prepared, at, "bad prepared object name " + quoted(prepared.text));
        }
        std::string error;
        // An empty `lookup_` is treated like one that finds nothing, and ends in the "no prepared
        // object" error.
        std::shared_ptr<const PreparedScene> source =
            lookup_ ? lookup_(prepared.text, &error) : nullptr;
        if (!source) {
            // kPreparedLoop and kPreparedTooDeep are marks rather than messages; here they become
            // an error at the place in this file that asked.
            if (error == kPreparedLoop) {
                fail(prepared, at, "prepared object " + quoted(prepared.text) + " contains itself");
            }
            if (error == kPreparedTooDeep) failTooDeep(prepared, at);
            // Any other text is passed on whole, without this file's name and line in front.
            if (!error.empty()) throw SceneProblem{error};
            fail(prepared, at,
                 "no prepared object " + quoted(prepared.text) + " (no prepared/" + prepared.text +
                     ".json or resources/" + prepared.text + ".json)");
        }
        // Nesting counts levels: a file that places no others has 0, and placing it gives this
        // file at least 1. The deepest instance decides, so placing sources of 0 and 2 gives 3.
        if (source->nesting + 1 > kMaxPreparedNesting) failTooDeep(prepared, at);
        out_.nesting = std::max(out_.nesting, source->nesting + 1);
        // Checked for the whole source at once, before the first copy is made.
        checkRoomFor(source->objects.size(), prepared, at);
        // The index object 0 of the source will get. With a base of 5, source objects 0, 1 and 2
        // become 5, 6 and 7, and a parent of 0 becomes 5.
        const int base = static_cast<int>(out_.objects.size());
        for (std::size_t i = 0; i < source->objects.size(); ++i) {
            PreparedObject copy = source->objects[i];
            // Until an override is written, a copied component has no place of its own in this
            // file, so its spot is the instance's line and the key an override would use.
            spots_.push_back(overrideSpots(*source, i, j.line, path + "/overrides"));
            // Only object 0 of the source is a root, so it alone takes the parent given here; the
            // others move along with it.
            copy.parent = i == 0 ? parent : copy.parent + base;
            for (PreparedComponent& c : copy.components) {
                for (FieldSetting& s : c.fields) {
                    for (FieldValue& v : s.values) shiftLinks(v, base);
                }
            }
            out_.objects.push_back(std::move(copy));
        }
        readObjectBody(j, path, base);
        // Comes after the body, so an override key can also reach components and children the
        // instance has just added.
        if (const JsonValue* overrides = j.find("overrides")) {
            readOverrides(*overrides, path + "/overrides", base);
        }
    }

    [[noreturn]] void failTooDeep(const JsonValue& at, const std::string& path) const {
        fail(at, path,
             "prepared objects placed inside each other more than " +
                 std::to_string(kMaxPreparedNesting) + " levels deep");
    }

    // Where overrides of the components of `source`'s object `index` go in the placing file:
    // "overrides" keys such as "Child/Grandchild:Type[1]".
    static std::vector<ComponentSpots> overrideSpots(const PreparedScene& source, std::size_t index,
                                                     int line, const std::string& overridesPath) {
        std::string inside;
        // Climbs from the object to the root and puts each name in front. The root's own name is
        // left out, as it is in override keys, so a component on the root gives ":Type".
        for (int o = static_cast<int>(index); o > 0;
             o = source.objects[static_cast<std::size_t>(o)].parent) {
            const std::string& name = source.objects[static_cast<std::size_t>(o)].name;
            inside = inside.empty() ? name : name + "/" + inside;
        }
        const auto& components = source.objects[index].components;
        std::vector<ComponentSpots> spots;
        for (std::size_t k = 0; k < components.size(); ++k) {
            // Counts as nthComponent does, derived types included, so that the key shown picks
            // this very component. Two Lamp components on the root give ":Lamp" and ":Lamp[1]".
            int same = 0;
            for (std::size_t e = 0; e < k; ++e) {
                if (components[e].type->isA(*components[k].type)) ++same;
            }
            std::string key = inside + ":" + components[k].type->name() +
                              (same ? "[" + std::to_string(same) + "]" : "");
            spots.push_back({{line, jsonPointerAppend(overridesPath, key)}, {}});
        }
        return spots;
    }

    // Adds `base` to every object index a value holds, including those in the targets and
    // arguments of calls. A negative index is an empty link and must stay so. Component indices
    // are left alone: a copy keeps its components in order, and the instance adds its own after
    // them.
    static void shiftLinks(FieldValue& v, int base) {
        auto shiftArg = [base](PreparedArg& a) {
            if (auto* o = std::get_if<ObjectLink>(&a); o && o->object >= 0) o->object += base;
            if (auto* c = std::get_if<ComponentLink>(&a); c && c->object >= 0) c->object += base;
        };
        if (auto* o = std::get_if<ObjectLink>(&v); o && o->object >= 0) o->object += base;
        if (auto* c = std::get_if<ComponentLink>(&v); c && c->object >= 0) c->object += base;
        if (auto* calls = std::get_if<std::vector<PreparedCall>>(&v)) {
            for (PreparedCall& call : *calls) {
                if (call.target.object >= 0) call.target.object += base;
                shiftArg(call.arg);
            }
        }
    }

    // Keys are "Child/Grandchild" (an object inside the instance), or "Child:Type",
    // "Child:Type[1]" and ":Type" (a component; an empty path is the instance root).
    void readOverrides(const JsonValue& j, const std::string& path, int root) {
        expectKind(j, path, Kind::Object, "an object of overrides {\"Child:Type\": {...}}");
        for (const JsonMember& m : j.members) {
            std::string at = jsonPointerAppend(path, m.key);
            // Components are found at once, by the list as it stands; only their values wait in a
            // job.
            ComponentName name = splitComponentName(m.key);
            if (!name.ok) failAt(m.line, at, "bad override target " + quoted(m.key));
            int object = name.path.empty() ? root : findInside(root, name.path);
            if (object < 0) {
                failAt(m.line, at,
                       "no object " + quoted(name.path) + " inside this prepared object");
            }
            expectKind(m.value, at, Kind::Object, "an object of values {...}");
            if (name.type.empty()) {
                // "name" is not accepted here: the keys that follow find objects by name, so a
                // rename would make them depend on their order.
                checkKeys(m.value, at,
                          {"tag", "layer", "active", "position", "rotation", "scale", "components",
                           "children"});
                // May add components and children to an inner object. The children go to the end
                // of `objects`, away from their siblings, which is why index order is not scene
                // order.
                readObjectBody(m.value, at, object);
                continue;
            }
            const TypeInfo* type = TypeRegistry::findByName(name.type);
            if (!type) failAt(m.line, at, "unknown component type " + quoted(name.type));
            int component = nthComponent(object, *type, name.index);
            if (component < 0) {
                failAt(m.line, at,
                       quoted(name.path.empty() ? "(root)" : name.path) + " has no " + name.type +
                           "[" + std::to_string(name.index) + "]");
            }
            // The block now exists, so later messages can name its real line instead of the
            // instance's.
            spots_[static_cast<std::size_t>(object)][static_cast<std::size_t>(component)].entry = {
                m.line, at};
            // The false makes a "type" key in the block an ordinary field name, as the component's
            // type was given in the override key.
            fieldJobs_.push_back({object, component, &m.value, at, false});
        }
    }

    // An exact path of child names below `root`, as the file wrote them.
    int findInside(int root, const std::string& path) const {
        // Goes down one name at a time and takes the first child that matches, without stepping
        // back: if two siblings share a name, only the first is searched further. Returns -1 when
        // a name is not found, which includes the empty name after a trailing slash.
        int at = root;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            std::string_view part(path.data() + start, end - start);
            int found = -1;
            // Children always come after their parent in `objects`, so the search can start just
            // past it. The child lists are not built yet at this point.
            for (std::size_t i = static_cast<std::size_t>(at) + 1; i < out_.objects.size(); ++i) {
                if (out_.objects[i].parent == at && out_.objects[i].name == part) {
                    found = static_cast<int>(i);
                    break;
                }
            }
            if (found < 0) return -1;
            at = found;
            start = end + 1;
        }
        return at;
    }

    // Finds the component that "Type[index]" means, counting derived types as matches. With Lamp,
    // Door, Lamp in the list, Lamp[1] passes item 0, skips the Door without counting it and
    // returns 2. Returns -1 when there are too few.
    int nthComponent(int object, const TypeInfo& type, int index) const {
        const auto& list = out_.objects[static_cast<std::size_t>(object)].components;
        int seen = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].type->isA(type) && seen++ == index) return static_cast<int>(i);
        }
        return -1;
    }

    // References: a path of names matched whole name by whole name from its last part up
    // ("Drawer" matches "Room/Drawer"); a leading '/' anchors it at a root. The first match
    // in scene order (roots in order, each depth first) wins.

    void buildChildLists() {
        children_.assign(out_.objects.size(), {});
        std::vector<int> roots;
        for (std::size_t i = 0; i < out_.objects.size(); ++i) {
            int p = out_.objects[i].parent;
            if (p < 0) roots.push_back(static_cast<int>(i));
            else children_[static_cast<std::size_t>(p)].push_back(static_cast<int>(i));
        }
        // A stack taken from its back gives depth-first order, so roots and children go on in
        // reverse for the first to come off first. If 0 has children 1 and 2, and an override
        // later adds 3 under 1, `order_` becomes 0, 1, 3, 2.
        std::vector<int> stack(roots.rbegin(), roots.rend());
        while (!stack.empty()) {
            int o = stack.back();
            stack.pop_back();
            order_.push_back(o);
            const auto& kids = children_[static_cast<std::size_t>(o)];
            stack.insert(stack.end(), kids.rbegin(), kids.rend());
        }
    }

    // Never returns a negative index: an empty name in the path or no match at all throws. An
    // empty text is refused too, so a reference cannot leave out the object as an override key
    // can.
    int findObject(const JsonValue& at, const std::string& path, const std::string& text) const {
        bool anchored = !text.empty() && text[0] == '/';
        std::vector<std::string_view> parts;
        std::string_view rest(text);
        if (anchored) rest.remove_prefix(1);
        std::size_t start = 0;
        while (start <= rest.size()) {
            std::size_t end = rest.find('/', start);
            if (end == std::string_view::npos) end = rest.size();
            parts.push_back(rest.substr(start, end - start));
            if (parts.back().empty()) fail(at, path, "bad object path " + quoted(text));
            start = end + 1;
        }
        for (int candidate : order_) {
            int o = candidate;
            bool match = true;
            // Compares from the last name up through the parents. For "Room/Drawer" the candidate
            // must be called Drawer and its parent Room; running out of parents first is a
            // mismatch.
            for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
                if (o < 0 || out_.objects[static_cast<std::size_t>(o)].name != *part) {
                    match = false;
                    break;
                }
                o = out_.objects[static_cast<std::size_t>(o)].parent;
            }
            // After the last comparison `o` is the parent of the topmost name, so a negative value
            // means that name was a root. With Drawer inside Room, "Drawer" matches but "/Drawer"
            // does not.
            if (match && (!anchored || o < 0)) return candidate;
        }
        fail(at, path,
             "no object " + quoted(text) + " in this " +
                 (kind_ == SceneFileKind::Scene ? "scene" : "prepared object"));
    }

    ObjectLink readObjectLink(const JsonValue& v, const std::string& path) const {
        // Null is a valid value and gives an empty link. Whether the field may stay empty is
        // decided later, by the check for required references.
        if (v.kind == Kind::Null) return {};
        expectKind(v, path, Kind::String, "an object path such as \"Room/Drawer\", or null");
        return {findObject(v, path, v.text)};
    }

    // `required` is the type the field or parameter needs; with no type written, the first
    // component of that type is meant (or, for a delegate target, the first that answers
    // `method`).
    ComponentLink readComponentLink(const JsonValue& v, const std::string& path,
                                    const TypeInfo* required, const Name* method) const {
        if (v.kind == Kind::Null) return {};
        expectKind(v, path, Kind::String,
                   "a component reference such as \"Room/Drawer:Lamp\", or null");
        ComponentName name = splitComponentName(v.text);
        if (!name.ok) fail(v, path, "bad component reference " + quoted(v.text));
        int object = findObject(v, path, name.path);
        const auto& list = out_.objects[static_cast<std::size_t>(object)].components;
        const TypeInfo* type = required;
        // A written type decides which component is meant, but it must be `required` or derived
        // from it, otherwise the field would receive a component it cannot hold.
        if (!name.type.empty()) {
            type = TypeRegistry::findByName(name.type);
            if (!type) fail(v, path, "unknown component type " + quoted(name.type));
            if (required && !type->isA(*required)) {
                fail(v, path,
                     quoted(v.text) + " is of type " + type->name() + ", but this field takes " +
                         required->name());
            }
        } else if (method) {
            // Goes by list order, so where two components answer the same method the earlier one
            // is called. Writing the type picks the other.
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].type->findMethod(*method)) return {object, static_cast<int>(i)};
            }
            fail(v, path,
                 "no component of " + quoted(name.path) + " answers " + quoted(method->str()));
        }
        // With no written type and no required one there is nothing to search for, and the
        // reference is refused. The link keeps an index, which stays right because no components
        // are added once fields are being set.
        int index = type ? nthComponent(object, *type, name.index) : -1;
        if (index < 0) {
            fail(v, path,
                 quoted(name.path) + " has no " + (type ? type->name() : "component") +
                     (name.index ? "[" + std::to_string(name.index) + "]" : ""));
        }
        return {object, index};
    }

    // Field values.

    void applyFields(const FieldJob& job) {
        PreparedComponent& c = out_.objects[static_cast<std::size_t>(job.object)]
                                   .components[static_cast<std::size_t>(job.component)];
        // Sets values in file order on the component the job names. "type" is skipped only in a
        // "components" entry, where readComponent has already used it.
        for (const JsonMember& m : job.json->members) {
            std::string at = jsonPointerAppend(job.path, m.key);
            if (m.key == "type" && job.componentEntry) continue;
            if (m.key == "enabled") {
                c.enabled = readBool(m.value, at);
                continue;
            }
            // "fields" holds fields by name whatever they are called, for a component whose
            // own field is named "type" or "enabled".
            if (m.key == "fields" && !c.type->findField("fields")) {
                expectKind(m.value, at, Kind::Object, "an object of fields {...}");
                for (const JsonMember& f : m.value.members) {
                    applyField(job, c, f, jsonPointerAppend(at, f.key));
                }
                continue;
            }
            applyField(job, c, m, at);
        }
    }

    // Reads one value completely before it touches the component. A field without isList is stored
    // the same way as a list, with exactly one item in `values`.
    void applyField(const FieldJob& job, PreparedComponent& c, const JsonMember& m,
                    const std::string& at) {
        const FieldInfo* field = c.type->findField(m.key);
        if (!field) {
            failAt(m.line, at,
                   "unknown field " + quoted(m.key) + " of component type " + c.type->name());
        }
        FieldSetting setting{field, {}};
        if (field->isList) {
            expectKind(m.value, at, Kind::Array, "a list [...]");
            const std::size_t count = m.value.items.size();
            // Both ends are allowed; an empty list passes only when `fewest` is 0.
            if (count < field->fewest || count > field->most) {
                fail(m.value, at,
                     "expected a list of " + std::to_string(field->fewest) + " to " +
                         std::to_string(field->most) + " items, found " + std::to_string(count));
            }
            for (std::size_t i = 0; i < m.value.items.size(); ++i) {
                setting.values.push_back(
                    readValue(*field, m.value.items[i], jsonPointerAppend(at, i)));
            }
        } else {
            setting.values.push_back(readValue(*field, m.value, at));
        }
        // A later setting of the same field (an override) replaces the earlier one.
        bool replaced = false;
        // The setting is replaced as a whole: an override giving a list of 2 items over one of 5
        // leaves 2, not a mix.
        for (FieldSetting& s : c.fields) {
            if (s.field == field) {
                s = setting;
                replaced = true;
            }
        }
        if (!replaced) c.fields.push_back(std::move(setting));
        auto& written =
            spots_[static_cast<std::size_t>(job.object)][static_cast<std::size_t>(job.component)]
                .fields;
        // Notes where this file wrote the field. Fields that came with a prepared object have no
        // such note unless they are overridden.
        written.emplace_back(field, ValueSpot{m.line, at});
    }

    // Turns one JSON value, or one item of a list, into the type the field's kind asks for. Each
    // kind is checked here, so a value that is returned has the right type; the range limits of
    // the field apply to floats and vectors.
    FieldValue readValue(const FieldInfo& f, const JsonValue& v, const std::string& at) const {
        switch (f.kind) {
            case FieldKind::Bool:
                return readBool(v, at);
            case FieldKind::Int:
                return readInt(v, at);
            case FieldKind::Float: {
                float x = readFloat(v, at);
                checkWithin(x, v, at, f.lowest, f.highest);
                return x;
            }
            case FieldKind::String:
                expectKind(v, at, Kind::String, "a string");
                // Counts bytes, so letters outside ASCII use up more than one each.
                if (v.text.size() > f.most) {
                    fail(v, at,
                         "a text of at most " + std::to_string(f.most) + " bytes, found " +
                             std::to_string(v.text.size()));
                }
                return v.text;
            case FieldKind::Enum:
                return readEnum(f, v, at);
            case FieldKind::Vec2: {
                Vec2 x = readVec2(v, at);
                // The 0 for z only fills the parameter; it is not tested, because the array in the
                // file has two items.
                checkWithin(Vec3{x.x, x.y, 0}, v, at, f.lowest, f.highest);
                return x;
            }
            case FieldKind::Vec3: {
                Vec3 x = readVec3(v, at, 0);
                checkWithin(x, v, at, f.lowest, f.highest);
                return x;
            }
            case FieldKind::Color:
                return readColor(v, at);
            case FieldKind::Color32:
                return readColor32(v, at);
            case FieldKind::Object:
                return readObjectLink(v, at);
            case FieldKind::Component:
                return readComponentLink(v, at, f.componentType ? &f.componentType() : nullptr,
                                         nullptr);
            case FieldKind::Events:
                return readEvents(v, at);
        }
        // Reached for a kind the switch does not list, so that it gives an error line instead of
        // an undefined return value.
        fail(v, at, "field kind not readable from a file");
    }

    static std::string numberText(float x) {
        std::ostringstream out;
        out << x;
        return out.str();
    }

    void checkWithin(float x, const JsonValue& v, const std::string& at, float lowest,
                     float highest) const {
        // Written as the accepted range, both ends included, so that a NaN, which fails every
        // comparison, would be refused.
        if (x >= lowest && x <= highest) return;
        fail(v, at,
             "a number from " + numberText(lowest) + " to " + numberText(highest) + ", found " +
                 numberText(x));
    }

    // Each coordinate the file wrote; a z it left out is never out of range.
    void checkWithin(Vec3 x, const JsonValue& v, const std::string& at, float lowest,
                     float highest) const {
        const float numbers[3] = {x.x, x.y, x.z};
        // Runs over the items in the file, not over the three numbers, so a default z outside the
        // limits causes no error. Each item is reported under its own path, such as
        // ".../position/1".
        for (std::size_t i = 0; i < v.items.size() && i < 3; ++i) {
            checkWithin(numbers[i], v.items[i], jsonPointerAppend(at, i), lowest, highest);
        }
    }

    bool readBool(const JsonValue& v, const std::string& at) const {
        expectKind(v, at, Kind::Bool, "true or false");
        return v.boolean;
    }

    int readInt(const JsonValue& v, const std::string& at) const {
        expectKind(v, at, Kind::Int, "an integer");
        // Compared at the full width of the parsed integer, before the cast could cut it down to
        // another number.
        if (v.integer < INT32_MIN || v.integer > INT32_MAX) {
            fail(v, at, "integer out of range");
        }
        return static_cast<int>(v.integer);
    }

    float readFloat(const JsonValue& v, const std::string& at) const {
        // Integers are accepted too, so 1 and 1.0 both work for a float.
        if (!v.isNumber()) fail(v, at, std::string("expected a number, found ") + jsonKindName(v));
        // Converting a double beyond the range of float is undefined, so the size is tested first.
        if (std::fabs(v.number) > FLT_MAX) fail(v, at, "number out of range");
        return static_cast<float>(v.number);
    }

    // Accepts a listed name or its number and returns the number. `names` grows during the search
    // and is complete when nothing matched, which is the only time it is used.
    int readEnum(const FieldInfo& f, const JsonValue& v, const std::string& at) const {
        std::string names;
        for (const auto& [name, value] : f.enumValues) {
            names += (names.empty() ? "" : ", ") + quoted(name);
            if (v.kind == Kind::String && v.text == name) return value;
            if (v.kind == Kind::Int && v.integer == value) return value;
        }
        // An enum with no listed values has nothing to compare with, so any integer that fits an
        // int is taken.
        if (v.kind == Kind::Int && f.enumValues.empty()) return readInt(v, at);
        if (v.kind == Kind::String || v.kind == Kind::Int) {
            fail(v, at,
                 "no value " +
                     (v.kind == Kind::String ? quoted(v.text) : std::to_string(v.integer)) +
                     " (expected one of: " + names + ")");
        }
        fail(v, at, "expected one of: " + names + ", found " + jsonKindName(v));
    }

    // The numbers of a vector or colour; `counts` lists the lengths accepted.
    std::vector<float> readNumbers(const JsonValue& v, const std::string& at, const char* expected,
                                   std::initializer_list<std::size_t> counts) const {
        // The length is checked before any item is read, so callers can index the result up to the
        // lengths they asked for.
        bool countOk = false;
        for (std::size_t n : counts) countOk = countOk || v.items.size() == n;
        if (v.kind != Kind::Array || !countOk) {
            std::string found = v.kind == Kind::Array
                                    ? "an array of " + std::to_string(v.items.size()) + " items"
                                    : jsonKindName(v);
            fail(v, at, std::string("expected ") + expected + ", found " + found);
        }
        std::vector<float> out;
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            out.push_back(readFloat(v.items[i], jsonPointerAppend(at, i)));
        }
        return out;
    }

    Vec2 readVec2(const JsonValue& v, const std::string& at) const {
        auto n = readNumbers(v, at, "a 2D vector [x, y]", {2});
        return {n[0], n[1]};
    }

    Vec3 readVec3(const JsonValue& v, const std::string& at, float defaultZ) const {
        auto n = readNumbers(v, at, "a 3D vector [x, y, z] or [x, y]", {2, 3});
        return {n[0], n[1], n.size() == 3 ? n[2] : defaultZ};
    }

    // "#rrggbb" or "#rrggbbaa"; false when the text is not one.
    static bool parseHex(const std::string& text, std::uint8_t out[4]) {
        // The length test comes first, so the text is not empty when its first character is read,
        // and every pair of digits below is complete.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        // Stands for the alpha when only six digits are given; with eight, the last round replaces
        // it.
        out[3] = 255;
        // Two digits make one channel. In "#ff8000", i = 1 gives 15 * 16 + 15 = 255 for out[0], i
        // = 3 gives 128 for out[1] and i = 5 gives 0 for out[2]. When it returns false, `out` may
        // be partly written.
        for (std::size_t i = 1; i < text.size(); i += 2) {
            int value = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                char c = text[k];
                int d = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0) return false;
                value = value * 16 + d;
            }
            out[(i - 1) / 2] = static_cast<std::uint8_t>(value);
        }
        return true;
    }

    Color readColor(const JsonValue& v, const std::string& at) const {
        static const char* expected = "a colour [r, g, b, a] from 0 to 1, or \"#rrggbbaa\"";
        if (v.kind == Kind::String) {
            std::uint8_t b[4];
            if (!parseHex(v.text, b))
                fail(v, at, std::string("expected ") + expected + ", found " + quoted(v.text));
            // Scales bytes to floats: "#ff8000" becomes about {1, 0.502, 0, 1}.
            return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
        }
        auto n = readNumbers(v, at, expected, {3, 4});
        // Three numbers mean a fully opaque colour.
        return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
    }

    Color32 readColor32(const JsonValue& v, const std::string& at) const {
        static const char* expected = "a colour [r, g, b, a] from 0 to 255, or \"#rrggbbaa\"";
        std::uint8_t b[4] = {0, 0, 0, 255};
        if (v.kind == Kind::String) {
            if (!parseHex(v.text, b))
                fail(v, at, std::string("expected ") + expected + ", found " + quoted(v.text));
        } else {
            // Called only for its checks of length and number; the result is dropped. Each channel
            // is then read again as an integer, so 0.5 is refused.
            readNumbers(v, at, expected, {3, 4});
            for (std::size_t i = 0; i < v.items.size(); ++i) {
                int c = readInt(v.items[i], jsonPointerAppend(at, i));
                if (c < 0 || c > 255)
                    fail(v.items[i], jsonPointerAppend(at, i), "a channel is from 0 to 255");
                b[i] = static_cast<std::uint8_t>(c);
            }
        }
        return {b[0], b[1], b[2], b[3]};
    }

    std::vector<PreparedCall> readEvents(const JsonValue& v, const std::string& at) const {
        expectKind(v, at, Kind::Array, "a list of calls [{\"target\": ..., \"method\": ...}]");
        std::vector<PreparedCall> calls;
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            const JsonValue& c = v.items[i];
            std::string cat = jsonPointerAppend(at, i);
            expectKind(c, cat, Kind::Object, "a call {\"target\": ..., \"method\": ...}");
            checkKeys(c, cat, {"target", "method", "arg"});
            const JsonValue* target = c.find("target");
            const JsonValue* method = c.find("method");
            if (!target || !method) fail(c, cat, "a call needs \"target\" and \"method\"");
            expectKind(*method, cat + "/method", Kind::String, "an operation name");
            // A null target would give an empty link, and componentAt below would index with it.
            if (target->kind == Kind::Null) fail(*target, cat + "/target", "a call needs a target");
            PreparedCall call;
            call.method = Name(method->text);
            // The method goes along so that a target without a type finds the first component that
            // answers it.
            call.target = readComponentLink(*target, cat + "/target", nullptr, &call.method);
            // Uses the type of the component found, not the one written. A target written with a
            // base type can therefore call an operation only the derived type has.
            const TypeInfo& type = *componentAt(call.target)->type;
            // Still needed when the target names its type, since that search looks at the type
            // alone and not at the method.
            const MethodInfo* info = type.findMethod(call.method);
            if (!info) {
                fail(*method, cat + "/method",
                     type.name() + " has no operation " + quoted(method->text));
            }
            call.arg = readArg(*info, c.find("arg"), c, cat);
            calls.push_back(std::move(call));
        }
        return calls;
    }

    // The link must not be empty; both indices are used unchecked.
    const PreparedComponent* componentAt(ComponentLink link) const {
        return &out_.objects[static_cast<std::size_t>(link.object)]
                    .components[static_cast<std::size_t>(link.component)];
    }

    // Reads the argument by what the operation declares, not by what the file happens to hold. An
    // argument that is missing or not wanted is an error; even "arg": null is refused for an
    // operation that takes none.
    PreparedArg readArg(const MethodInfo& m, const JsonValue* arg, const JsonValue& call,
                        const std::string& callPath) const {
        std::string at = callPath + "/arg";
        if (m.param == ArgKind::None) {
            if (arg) fail(*arg, at, quoted(m.name.str()) + " takes no argument");
            return {};
        }
        if (!arg) {
            fail(
                call, callPath,
                quoted(m.name.str()) + " takes " + argKindName(m.param) + " argument: add \"arg\"");
        }
        const JsonValue& v = *arg;
        switch (m.param) {
            case ArgKind::Vec2:
                return readVec2(v, at);
            case ArgKind::Int:
                return readInt(v, at);
            case ArgKind::Float:
                return readFloat(v, at);
            case ArgKind::String:
                expectKind(v, at, Kind::String, "a string");
                return v.text;
            case ArgKind::Bool:
                return readBool(v, at);
            case ArgKind::Object: {
                // An object may be written as a plain path or wrapped as {"object": path}. In the
                // wrapped form the error path gets "/object" added, so it still points at the text
                // that was read. Null, wrapped or not, gives an empty link.
                const JsonValue* path = v.kind == Kind::Object ? v.find("object") : &v;
                if (v.kind == Kind::Object) checkKeys(v, at, {"object"});
                if (!path) fail(v, at, "expected {\"object\": \"Room/Drawer\"}");
                return readObjectLink(*path, v.kind == Kind::Object ? at + "/object" : at);
            }
            case ArgKind::Component: {
                const JsonValue* ref = v.kind == Kind::Object ? v.find("component") : &v;
                if (v.kind == Kind::Object) checkKeys(v, at, {"component"});
                if (!ref) fail(v, at, "expected {\"component\": \"Room/Drawer:Lamp\"}");
                // If the operation names no component type, there is none to search by, so the
                // reference has to write its own.
                return readComponentLink(*ref, v.kind == Kind::Object ? at + "/component" : at,
                                         m.paramComponentType ? &m.paramComponentType() : nullptr,
                                         nullptr);
            }
            case ArgKind::None:
                break;
        }
        return {};
    }

    SceneFileKind kind_;
    std::string file_;
    const PreparedLookup& lookup_;
    PreparedScene& out_;
    std::vector<FieldJob> fieldJobs_;
    // Same indices as out_.objects and their components; code that adds to one must add to the
    // other.
    SceneSpots spots_;
    std::vector<std::vector<int>> children_;
    // All object indices in scene order, for findObject.
    std::vector<int> order_;
};

}  // namespace

// Parses the text, then lets a Reader fill a scene. Returns either a complete scene or nothing
// with one error line; `error` may be null if the caller does not want it.
std::optional<PreparedScene> readSceneFile(std::string_view text, SceneFileKind kind,
                                           std::string name, std::string file,
                                           const PreparedLookup& lookup, std::string* error) {
    JsonParseResult parsed = parseJson(text);
    if (!parsed.ok) {
        if (error) {
            *error = file + ":" + std::to_string(parsed.errorLine) + ": " +
                     displayPath(parsed.errorPath) + ": " + parsed.error;
        }
        return std::nullopt;
    }
    PreparedScene scene;
    scene.name = std::move(name);
    // Copied, because `file` itself is moved into the reader below.
    scene.file = file;
    try {
        // `parsed` lives past this call, as the reader's jobs need. Only SceneProblem is caught,
        // so other exceptions, such as running out of memory, go on to the caller.
        Reader(kind, std::move(file), lookup, scene).read(parsed.root);
    } catch (const SceneProblem& problem) {
        if (error) *error = problem.text;
        return std::nullopt;
    }
    return scene;
}

}  // namespace lk
