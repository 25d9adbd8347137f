#include "screens/Diamond.h"

#include "config/playerdata/User.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "framework/tasks/Task.h"

using Kestro::Skyrondel::UI::Diamonds::Diamond;

ENGINE_REFLECT(Diamond, "Kestro.Skyrondel.UI.Diamonds.Diamond", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
Engine::Routine Land(Engine::Ref<Diamond> diamond, float delay) {
    co_yield Engine::WaitForSeconds{delay};
    User::Current().SetShownCount(User::Current().ShownCount() + 1);
    if (diamond) Engine::Object::Destroy(diamond->GetGameObject());
}
} // namespace

std::shared_ptr<Utility::Tasks::Task> Diamond::MoveToCounter(float delay, bool) {
    return Utility::Tasks::Task::Start(Land(this, delay), this);
}

} // namespace Kestro::Skyrondel::UI::Diamonds
