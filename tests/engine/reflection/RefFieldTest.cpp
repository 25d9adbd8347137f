// A Ref field registered the way game code registers one, seeing only the registration
// header and Ref itself. What a Ref field means may not hang on which other headers a
// translation unit happens to include: where it did, an optimised build could inline the
// unspecialised meaning, and scenes failed to read asset fields that debug builds read.
#include <gtest/gtest.h>

#include "engine/reflection/ReflectionExceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <typeindex>

using namespace Engine;

namespace {

class Chime : public Object {};
class Bell : public Object {
public:
    Ref<Chime> chime;
};

} // namespace

static_assert(std::is_same_v<HandleTarget<Ref<Chime>>::type, Chime>,
              "Ref's reflection must be seen wherever TypeOf can be instantiated");

ENGINE_REFLECT(Bell, "Tests.RefField.Bell", "Tests") { type.Field("chime", &Bell::chime); }

TEST(RefFields, ARefFieldHasItsTargetAsValueTypeAndTakesOnlyThatTarget) {
    const FieldInfo* field = TypeOf<Bell>()->GetField("chime", BindingFlags::Public | BindingFlags::Instance);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->ValueType(), TypeOf<Chime>());
    EXPECT_EQ(field->ValueType()->CppType(), std::type_index(typeid(Chime)));
    EXPECT_EQ(TypeOf<Ref<Chime>>(), TypeOf<Chime>());

    auto bell = std::make_shared<Bell>();
    auto chime = std::make_shared<Chime>();
    const Box target = Box::EngineObject(bell);
    field->SetValue(target, Box::EngineObject(chime));
    EXPECT_EQ(bell->chime.Get(), chime.get());
    EXPECT_EQ(field->GetValue(target), Box::EngineObject(chime));
    EXPECT_THROW(field->SetValue(target, Box::EngineObject(bell)), InvalidCastException);
    field->SetValue(target, Box());
    EXPECT_FALSE(bell->chime.Exists());
}
