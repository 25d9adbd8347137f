/*
 * Checks a dictionary whose keys are the names of an object's own members. SkinTexts passes reads
 * and writes to ReflectionDictionaryExtensions, and its Access, AllowFields and AllowProperties
 * answers decide which registered members a key can reach. The tests go through that path with
 * good keys, unreachable keys and members of the wrong kind, and call the finder functions
 * directly at the end.
 */
#include <gtest/gtest.h>

#include "core/collections/ReflectionDictionaryExtensions.h"
#include "engine/reflection/ReflectionExceptions.h"
#include "engine/reflection/TypeBuilder.h"

#include <optional>
#include <string>

using namespace Kestro::Skyrondel::Utility::Collections;
using Engine::BindingFlags;

namespace {

// Texts per skin name, addressed as a dictionary.
class SkinTexts : public IReflectionDictionary<std::string> {
public:
    std::string Classic = "round";
    std::optional<std::string> Missing;
    // An int in a dictionary of strings: the key is found, but reading it fails with a cast error.
    int Count = 3;
    // The name is registered for a field and for a property with different texts, so a read shows
    // which of the two was chosen.
    std::string Shared = "field";
    bool allowFields = true;

    std::string Title() const { return title; }
    void SetTitle(std::string value) { title = std::move(value); }
    // Registered without a setter, so writing to this key is an argument error and not a missing
    // field.
    std::string Shown() const { return "shown"; }
    std::string SharedProperty() const { return "property"; }

    // Without the non-public flag, "secret" can't be addressed although it is registered.
    BindingFlags Access() const override { return BindingFlags::Instance | BindingFlags::Public; }
    bool AllowFields() const override { return allowFields; }
    bool AllowProperties() const override { return true; }
    std::string GetItem(const std::string& key) override { return ReflectionDictionaryExtensions::Get(*this, key); }
    void SetItem(const std::string& key, const std::string& value) override {
        ReflectionDictionaryExtensions::Set(*this, key, value);
    }

private:
    // Lets the registration below take the address of the private field.
    ENGINE_REFLECTION_ACCESS(SkinTexts);
    std::string secret = "hidden";
    std::string title = "t";
};

} // namespace

ENGINE_REFLECT(SkinTexts, "Tests.SkinTexts", "Tests") {
    // These strings are the keys, matched with case. NonPublic applies to the field registered
    // just before it.
    type.Field("Classic", &SkinTexts::Classic)
        .Field("Missing", &SkinTexts::Missing)
        .Field("Count", &SkinTexts::Count)
        .Field("Shared", &SkinTexts::Shared)
        .Field("secret", &SkinTexts::secret).NonPublic()
        .Property("Title", &SkinTexts::Title, &SkinTexts::SetTitle)
        .Property("Shown", &SkinTexts::Shown)
        .Property("Shared", &SkinTexts::SharedProperty);
}

TEST(ReflectionDictionary, ReadsAndWritesMembersByExactName) {
    SkinTexts texts;
    EXPECT_EQ(texts.GetItem("Classic"), "round");
    EXPECT_EQ(texts.GetItem("Title"), "t");
    texts.SetItem("Classic", "square");
    texts.SetItem("Title", "new");
    EXPECT_EQ(texts.GetItem("Classic"), "square");
    EXPECT_EQ(texts.GetItem("Title"), "new");
    EXPECT_EQ(texts.GetItem("Missing"), ""); // an empty optional reads as the text default
    EXPECT_EQ(texts.GetItem("Shared"), "field");
}

TEST(ReflectionDictionary, UnaddressableKeysAreMissingFields) {
    SkinTexts texts;
    struct Case {
        const char* key;
        bool allowFields;
    };
    // Wrong case, a non-public field, a field while fields are off and an unknown name all end in
    // the same error, so callers can't tell them apart.
    for (const Case& c : {Case{"classic", true}, Case{"secret", true}, Case{"Classic", false}, Case{"Nope", true}}) {
        texts.allowFields = c.allowFields;
        try {
            texts.GetItem(c.key);
            ADD_FAILURE() << c.key;
        } catch (const Engine::MissingFieldException& error) {
            EXPECT_EQ(error.Message(), std::string("Field not found: 'Tests.SkinTexts.") + c.key + "'.");
        }
    }
    // The field wins while fields are allowed; with them off, the same key falls through to the
    // property.
    texts.allowFields = false;
    EXPECT_EQ(texts.GetItem("Shared"), "property");
}

TEST(ReflectionDictionary, WrongTypesAndMissingSettersFail) {
    SkinTexts texts;
    EXPECT_THROW(texts.GetItem("Count"), Engine::InvalidCastException);
    EXPECT_THROW(texts.SetItem("Shown", "x"), Engine::ArgumentException);
    // The last argument chooses between a null result and an exception when nothing matches.
    EXPECT_EQ(ReflectionDictionaryExtensions::FindField(texts, "Nope", false), nullptr);
    EXPECT_THROW(ReflectionDictionaryExtensions::FindProperty(texts, "Nope", true), Engine::MissingFieldException);
    EXPECT_EQ(ReflectionDictionaryExtensions::FindMember(texts, "Title").Name(), "Title");
}
