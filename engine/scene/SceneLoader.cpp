/*
 * Turns JSON descriptions into game objects in two passes. The first walks the tree depth first,
 * creating objects and components and setting plain fields at once, while object references and
 * event listeners go into queues. The second, ResolveReferences, works through the queues once
 * every object exists, so a path may name an object described later. Both public build functions
 * run the passes in this order with a Builder of their own. Problems end the build with an
 * exception whose text is put together from the path handed down the recursion.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/base/Exceptions.h"
#include "engine/math/MathReflection.h"
#include "engine/reflection/BoxJson.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>
#include <typeindex>

namespace Engine {
namespace {
using Json = nlohmann::json;

// A function-local static exists from its first use, whatever order the program's other statics
// start in. While it holds no function, ReadValue treats all values as plain JSON.
SceneLoader::AssetLookup& InstalledAssetLookup() {
    static SceneLoader::AssetLookup lookup;
    return lookup;
}

// A reference field waiting for every object to exist.
struct PendingReference {
    Box component;
    const MemberInfo* member;
    std::string targetPath;
    // Location text for Fail, already holding the object path, component and field.
    std::string where;
};

// Listeners of a component's event, bound once every object exists.
struct PendingEvent {
    Box component;
    const TypeInfo* type;
    std::string name;
    // A copy of the description's value, whose shape is checked only when BindEvent reads it.
    Json listeners;
    std::string where;
};

// Serves one description. ResolveReferences reads the queues without emptying them, so a second
// call would bind the listeners twice. The scene is held by reference and must outlive the
// builder.
class Builder {
public:
    Builder(Scene& scene, std::string source) : scene(scene), source(std::move(source)) {}

    // Objects nested deeper than this are refused: each level is a call here.
    static constexpr int MaxDepth = 256;

    // Roots count as depth 1, so level 256 is still built and level 257 is refused.
    GameObject* Build(const Json& description, GameObject* parent) { return Build(description, parent, "", 1); }

    // parentPath is the parent's path, passed down rather than walked up
    // from each object, which would take time with the square of the depth.
    GameObject* Build(const Json& description, GameObject* parent, const std::string& parentPath, int depth) {
        // Read before the description is known to be an object, since ReadString answers other
        // values with the fallback and the check below then has a path to report. If the name
        // itself is wrong, "?" takes its place: a bad child of Root is reported as Root/?.
        std::string name = ReadString(description, "name", "New Game Object", PathOf(parent, parentPath, "?"));
        std::string path = PathOf(parent, parentPath, name);
        if (depth > MaxDepth) Fail(path, "objects nest deeper than " + std::to_string(MaxDepth) + " levels");
        if (!description.is_object()) Fail(path, "an object description must be a JSON object");
        bool rect = description.contains("rectTransform");
        // The presence of the key fixes the transform kind at creation; ReadTransform later picks
        // its key from the object made here.
        GameObject* object = GameObject::CreateIn(scene, name, rect ? GameObject::TransformKind::Rect
                                                                  : GameObject::TransformKind::Plain);
        // Parented before the transform is read, because a rectangle's position and size are
        // worked out against its parent's rectangle.
        if (parent) object->SetParent(parent, false);
        object->SetTag(ReadString(description, "tag", "Untagged", path));
        if (description.contains("layer")) {
            try {
                object->SetLayer(description.at("layer").get<int>());
            } catch (const std::exception& error) {
                Fail(path + "', field 'layer", error.what());
            }
        }
        ReadTransform(description, *object, path);
        if (auto components = description.find("components"); components != description.end()) {
            if (!components->is_array()) Fail(path, "'components' must be a list");
            for (const Json& entry : *components) AddComponent(entry, *object, path);
        }
        if (auto children = description.find("children"); children != description.end()) {
            if (!children->is_array()) Fail(path, "'children' must be a list");
            for (const Json& child : *children) Build(child, object, path, depth + 1);
        }
        // Deactivated last, so building the children saw an active parent.
        if (description.contains("active") && !ReadBool(description, "active", path)) object->SetActive(false);
        return object;
    }

    // Needs every Build call of the description to have returned. Fields are resolved before
    // events, and the first failure ends both.
    void ResolveReferences() {
        // The range is evaluated before the loop variable comes into scope, so the name on the
        // right is still the member vector.
        for (const PendingReference& pending : pending) {
            GameObject* target = FindByPath(pending.targetPath);
            if (!target) Fail(pending.where, "no object at '" + pending.targetPath + "'");
            if (!AssignReference(pending, *target))
                Fail(pending.where, "'" + pending.targetPath + "' has no " + pending.member->ValueType()->FullName());
        }
        for (const PendingEvent& event : events) BindEvent(event);
    }

private:
    // Wraps the location in one pair of quotes, which is why callers pass text with the inner
    // quotes left open: "Ball', field 'layer" comes out as object 'Ball', field 'layer'.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw FormatException(source + ": object '" + where + "': " + problem);
    }

    // Builds the form FindByPath splits again: "Canvas" and "Audio" give "Canvas/Audio". Without a
    // parent the bare name is the path.
    static std::string PathOf(const GameObject* parent, const std::string& parentPath, const std::string& name) {
        return parent ? parentPath + "/" + name : name;
    }

    // Only a missing key gives the fallback; a key holding null or a number fails.
    std::string ReadString(const Json& description, const char* key, const char* fallback, const std::string& path) {
        auto it = description.is_object() ? description.find(key) : description.end();
        if (it == description.end()) return fallback;
        if (!it->is_string()) Fail(path + "', field '" + key, "must be a text");
        return it->get<std::string>();
    }

    // The key must exist, as at() would otherwise throw a JSON exception without the object's
    // path; the caller tests with contains first.
    bool ReadBool(const Json& description, const char* key, const std::string& path) {
        const Json& value = description.at(key);
        if (!value.is_boolean()) Fail(path + "', field '" + key, "must be true or false");
        return value.get<bool>();
    }

    // A lone number replaces z and keeps the fallback's x and y, so a rotation of 90 becomes (0,
    // 0, 90). A list of two takes z from the fallback: the scale [2, 3] becomes (2, 3, 1).
    Vector3 ReadVector(const Json& value, Vector3 fallback, const std::string& where) {
        if (value.is_number()) return {fallback.x, fallback.y, value.get<float>()};
        if (!value.is_array() || value.size() < 2 || value.size() > 3)
            Fail(where, "must be a list of two or three numbers");
        for (const Json& item : value)
            if (!item.is_number()) Fail(where, "must be a list of two or three numbers");
        return {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : fallback.z};
    }

    void ReadTransform(const Json& description, GameObject& object, const std::string& path) {
        const char* key = object.GetRectTransform() ? "rectTransform" : "transform";
        auto it = description.find(key);
        if (it == description.end()) return;
        if (!it->is_object()) Fail(path + "', field '" + key, "must be a JSON object");
        // Position goes through the virtual SetLocalPosition, so a rectangle handles it in its own
        // override.
        Transform& transform = object.GetTransform();
        // Call it only with a key that is present: operator[] on a constant JSON object has no
        // defined result for an absent one.
        auto read = [&](const char* field, Vector3 fallback) {
            return ReadVector((*it)[field], fallback, path + "', field '" + key + "." + field);
        };
        // The library's default object type iterates in key order, so the order in the file has no
        // effect: the anchors are set before anchoredPosition, and the pivot before position and
        // sizeDelta.
        for (const auto& [field, value] : it->items()) {
            if (field == "position") transform.SetLocalPosition(read("position", {}));
            else if (field == "rotation") transform.SetLocalEulerAngles(read("rotation", {}));
            else if (field == "scale") transform.SetLocalScale(read("scale", Vector3::One()));
            else if (!SetRectField(object.GetRectTransform(), field, (Vector2)read(field.c_str(), {})))
                Fail(path + "', field '" + key + "." + field, "unknown field");
        }
    }

    // False means either an unknown name or an object with a plain transform; the caller reports
    // both as an unknown field.
    static bool SetRectField(RectTransform* rect, const std::string& field, Vector2 value) {
        if (!rect) return false;
        if (field == "anchorMin") rect->SetAnchorMin(value);
        else if (field == "anchorMax") rect->SetAnchorMax(value);
        else if (field == "pivot") rect->SetPivot(value);
        else if (field == "anchoredPosition") rect->SetAnchoredPosition(value);
        else if (field == "sizeDelta") rect->SetSizeDelta(value);
        else return false;
        return true;
    }

    // Plain fields are set before the component is attached, so code run by attaching sees them
    // filled. References and listeners are still open at that point and follow in
    // ResolveReferences.
    void AddComponent(const Json& entry, GameObject& object, const std::string& path) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            Fail(path, "a component entry needs a \"type\" text");
        std::string typeName = entry["type"].get<std::string>();
        std::string where = path + "', component '" + typeName;
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || !type->IsRegistered()) Fail(where, "unknown component type");
        if (!type->IsEngineObject() || !type->CanCreate()) Fail(where, "not a component type that can be made");
        Box box = type->CreateInstance();
        // The checks above admit any engine object that can be created; this cast is what rejects
        // one that is not a component.
        auto component = std::dynamic_pointer_cast<Component>(box.As<std::shared_ptr<Object>>());
        if (!component) Fail(where, "not a component type");
        if (auto fields = entry.find("fields"); fields != entry.end()) {
            if (!fields->is_object()) Fail(where, "'fields' must be a JSON object");
            for (const auto& [name, value] : fields->items()) SetField(*type, box, name, value, where);
        }
        if (auto listed = entry.find("events"); listed != entry.end()) {
            if (!listed->is_object()) Fail(where, "'events' must be a JSON object");
            // The event's name is not looked up yet, so a misspelt one fails only in the second
            // pass.
            for (const auto& [name, listeners] : listed->items())
                events.push_back({box, type, name, listeners, where + "', event '" + name});
        }
        object.AddComponent(component);
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) Fail(where + "', field 'enabled", "must be true or false");
            // On a component that is not a Behaviour, the value is checked for its type and then
            // has no effect.
            if (auto behaviour = dynamic_cast<Behaviour*>(component.get())) behaviour->SetEnabled(enabled->get<bool>());
        }
    }

    void SetField(const TypeInfo& type, const Box& component, const std::string& name, const Json& value,
                  const std::string& componentWhere) {
        std::string where = componentWhere + "', field '" + name;
        const MemberInfo* member = type.FindSettableMember(name);
        if (!member) Fail(where, "unknown field");
        // Recognised by the "ref" key alone, whatever the member's type; whether the target fits
        // is found out in AssignReference.
        if (value.is_object() && value.contains("ref")) {
            if (!value["ref"].is_string()) Fail(where, "a reference names a path as text");
            pending.push_back({component, member, value["ref"].get<std::string>(), where});
            return;
        }
        // A failed conversion and a refusing setter both come out as one error naming the field.
        try {
            member->SetValue(component, ReadValue(value, member->ValueType()));
        } catch (const std::exception& error) {
            Fail(where, error.what());
        }
    }

    // Asset types read resource paths; everything else reads as JSON.
    static Box ReadValue(const Json& value, const TypeInfo* type) {
        const auto& lookup = InstalledAssetLookup();
        if (type && lookup) {
            if (value.is_string()) {
                // Two layers of answer: an empty optional lets the text fall through to
                // BoxFromJson, as for an ordinary string field, while a null inside it means the
                // resource is missing and stops the build.
                if (auto asset = lookup(value.get<std::string>(), type->CppType())) {
                    if (!*asset) throw IOException("no resource '" + value.get<std::string>() + "'");
                    // The lookup gives a bare pointer; shared_from_this joins the asset's existing
                    // ownership instead of starting a second one.
                    return Box::EngineObject((*asset)->shared_from_this());
                }
            } else if (value.is_array() && type->Kind() == TypeKind::List && type->ElementType()) {
                // Each item goes through the same choice with the element type, so a list of two
                // resource paths becomes a list of two assets.
                std::vector<Box> items;
                for (const Json& item : value) items.push_back(ReadValue(item, type->ElementType()));
                return Box::List(std::move(items), type);
            }
        }
        return BoxFromJson(value, type);
    }

    // Each listener names an object by path and a method of one of its components:
    // [{"ref": "Canvas/Audio", "method": "SetAllowMusic"}]. The method takes the event's
    // arguments or none; a static one is called without its object.
    void BindEvent(const PendingEvent& pending) {
        // The event itself may be non-public, whereas FindListener accepts public methods only.
        const auto any = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;
        const EventInfo* event = pending.type->GetEvent(pending.name, any);
        if (!event || event->IsStatic()) Fail(pending.where, "unknown event");
        if (!pending.listeners.is_array()) Fail(pending.where, "the listeners must be a list");
        for (const Json& listener : pending.listeners) {
            if (!listener.is_object() || !listener.contains("ref") || !listener["ref"].is_string() ||
                !listener.contains("method") || !listener["method"].is_string())
                Fail(pending.where, "a listener names an object by \"ref\" and its \"method\"");
            const std::string path = listener["ref"].get<std::string>();
            const std::string name = listener["method"].get<std::string>();
            GameObject* target = FindByPath(path);
            if (!target) Fail(pending.where, "no object at '" + path + "'");
            auto [component, method] = FindListener(*target, name, event->ParameterTypes(), pending.where);
            if (!method) Fail(pending.where, "'" + path + "' has no component with a method '" + name + "' for it");
            // Held weakly, so the binding does not prolong the component's life.
            Ref<Component> alive(component);
            // FindListener admits methods with no parameters or exactly the event's, so for an
            // event with one argument this is 0 or 1. The handler passes that many leading
            // arguments, capped at the number raised because first() must not run past the span.
            const std::size_t count = method->ParameterCount();
            event->AddHandler(pending.component, [alive, method, count](std::span<const Box> arguments) {
                Component* listening = alive.Get();
                // Applies to static methods too: they are called without an object, yet stop with
                // the component they were found on.
                if (!listening) return;
                method->Invoke(method->IsStatic() ? Box() : Box::EngineObject(listening->shared_from_this()),
                               arguments.first(std::min(count, arguments.size())));
            });
        }
    }

    std::pair<Component*, const MethodInfo*> FindListener(GameObject& target, const std::string& name,
                                                          const std::vector<const TypeInfo*>& arguments,
                                                          const std::string& where) const {
        const auto flags = BindingFlags::Instance | BindingFlags::Static | BindingFlags::Public;
        for (const auto& component : target.Components()) {
            // The dereferenced component gives its dynamic type, so methods of the concrete class
            // are found.
            const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*component)));
            if (!type) continue;
            const MethodInfo* method = nullptr;
            try {
                // An exception from this lookup ends the build with the event's location; the next
                // component is not tried.
                method = type->GetMethod(name, flags);
            } catch (const std::exception& error) {
                Fail(where, error.what());
            }
            if (!method) continue;
            const auto& parameters = method->ParameterTypes();
            // Types must be identical, without conversion. A method of the right name with other
            // parameters is passed over, and a later component may still match.
            if (parameters.empty() || parameters == arguments) return {component.get(), method};
        }
        return {nullptr, nullptr};
    }

    GameObject* FindByPath(const std::string& path) const {
        // "Canvas/Audio/Click" is split into the root "Canvas" and the rest "Audio/Click" for
        // FindChild. If several roots share the name, each is tried until one has the child;
        // without a slash the first such root is the answer.
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (root->Name() != first) continue;
            if (slash == std::string::npos) return root;
            if (GameObject* found = root->FindChild(std::string_view(path).substr(slash + 1))) return found;
        }
        return nullptr;
    }

    // The object itself, else its first component the field accepts.
    static bool AssignReference(const PendingReference& pending, GameObject& target) {
        std::vector<std::shared_ptr<Object>> candidates{std::static_pointer_cast<Object>(target.shared_from_this())};
        for (const auto& component : target.Components()) candidates.push_back(component);
        for (const auto& candidate : candidates) {
            // The setter decides the fit: InvalidCastException means try the next candidate, while
            // any other exception passes through and ends the build.
            try {
                pending.member->SetValue(pending.component, Box::EngineObject(candidate));
                return true;
            } catch (const InvalidCastException&) {
            }
        }
        return false;
    }

    Scene& scene;
    std::string source;
    std::vector<PendingReference> pending;
    std::vector<PendingEvent> events;
};

// The value is not read anywhere; the initialiser is here for the call it makes.
[[maybe_unused]] const bool mathTypes = MathTypesRegistered();
} // namespace

// Replaces an earlier lookup and affects only values read afterwards.
void SceneLoader::SetAssetLookup(AssetLookup lookup) { InstalledAssetLookup() = std::move(lookup); }

Json SceneLoader::ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw IOException("Could not find file '" + file.string() + "'.");
    std::stringstream text;
    // An empty file leaves the text empty, which parse refuses like other malformed input.
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::exception& error) { // a syntax error, or a number beyond a double
        throw FormatException(file.string() + ": not valid JSON: " + error.what());
    }
}

std::unique_ptr<Scene> SceneLoader::BuildScene(const std::string& name, const std::filesystem::path& file) {
    Json description = ReadJsonFile(file);
    // Owned locally until the return, so an exception from either pass drops the scene with the
    // objects built so far.
    auto scene = std::make_unique<Scene>(name);
    Builder builder(*scene, file.string());
    auto objects = description.find("objects");
    // find gives end() for a value that is not an object, so these tests can follow it; the
    // iterator is dereferenced only after the end() test.
    if (!description.is_object() || objects == description.end() || !objects->is_array())
        throw FormatException(file.string() + ": a scene description needs an \"objects\" list");
    for (const Json& object : *objects) builder.Build(object, nullptr);
    builder.ResolveReferences();
    return scene;
}

// Paths start at the root's own name, as in "Ball/Trail", and are searched among all roots of the
// given scene. The scene owns the result; the returned pointer does not.
GameObject* SceneLoader::BuildObjectTree(const Json& description, Scene& scene, const std::string& source) {
    Builder builder(scene, source);
    GameObject* root = builder.Build(description, nullptr);
    builder.ResolveReferences();
    return root;
}

} // namespace Engine
