#pragma once
// The two name tables of the skin character, JSON data assets read by member name: which
// skeleton skin dresses each catalogue skin, and which animations are the character's
// entrance ("start"), idle loop ("stay") and exit ("end"). An asset member the table has no
// field for makes the asset unreadable.
#include "core/collections/IReflectionDictionary.h"
#include "engine/base/Object.h"
#include "engine/scene/Ref.h"
#include "platform/skeleton/SkeletonData.h"

#include <optional>
#include <string>

namespace Kestro::Skyrondel {

class CharacterDictionary : public Engine::Object, public Utility::Collections::IReflectionDictionary<std::string> {
public:
    Engine::Ref<Platform::SkeletonData> animation;

    Engine::BindingFlags Access() const override;
    bool AllowFields() const override { return true; }
    bool AllowProperties() const override { return true; }
    std::string GetItem(const std::string& key) override;
    void SetItem(const std::string& key, const std::string& value) override;
    // The text field of that name, or nothing when there is none.
    std::optional<std::string> Find(const std::string& key);

    // Fills the fields from a JSON object; "animation" names the skeleton data's path.
    void Read(const std::string& json);
};

class SkinDictionary : public CharacterDictionary {
public:
    std::string classic, ember, frost, leaf, ocean, night, sun, berry, mint;
};

class AnimationDictionary : public CharacterDictionary {
public:
    std::string start, stay, end;
};

} // namespace Kestro::Skyrondel
