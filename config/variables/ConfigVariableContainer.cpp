/*
 * Keeps the variables in one list, finds them by name, and hooks SaveAll to the events that call
 * for saving. Instance creates the container on first use, and its constructor adds the hooks.
 * Destroy, run by the static reset, removes the win hook and deletes the container, so the next
 * Instance call starts with an empty list.
 */
#include "config/variables/ConfigVariableContainer.h"

#include "config/variables/ISecurePreferenceStore.h"
#include "config/variables/MissingVariableException.h"
#include "engine/base/StaticReset.h"
#include "engine/base/WhiteSpace.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/GameManager.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

namespace {

// Kept alive until the process ends: the static events it listens to may be destroyed first.
ConfigVariableContainer*& Slot() {
    static ConfigVariableContainer* instance = nullptr;
    return instance;
}

} // namespace

ConfigVariableContainer& ConfigVariableContainer::Instance() {
    // A local static is initialised once, so Destroy is registered a single time even when the
    // container is destroyed and made again.
    static const bool registered = Engine::StaticReset::Register(&ConfigVariableContainer::Destroy);
    (void)registered;
    if (!Slot()) Slot() = new ConfigVariableContainer();
    return *Slot();
}

void ConfigVariableContainer::Destroy() {
    ConfigVariableContainer* instance = Slot();
    if (!instance) return;
    // The win delegate holds a raw pointer to this object, so it has to go before the delete.
    // WinListener builds an equal delegate from the same object and method, which is why no copy
    // is kept.
    GameManager::OnWin = GameManager::OnWin - instance->WinListener();
    Slot() = nullptr;
    delete instance;
}

ConfigVariableContainer::ConfigVariableContainer()
    : gameOver(GameManager::OnGameOver.Subscribe([this] { SaveAll(); })),
      quitting(Engine::Runtime::Quitting().Subscribe([this] { SaveAll(); })) {
    // The win's listeners run one per frame; this one writes the counters in its frame.
    GameManager::OnWin = GameManager::OnWin + WinListener();
}

Skyrondel::Extensions::Delegate ConfigVariableContainer::WinListener() {
    return Skyrondel::Extensions::Delegate(ENGINE_BIND(this, ConfigVariableContainer, SaveAll));
}

const std::shared_ptr<ConfigVariable>& ConfigVariableContainer::GetVariable(std::string_view name) const {
    // Trimming applies to the requested name alone, and case counts: " Speed " finds "Speed" but
    // not "speed".
    const std::string_view trimmed = Engine::TrimWhiteSpace(name);
    for (const auto& variable : variables)
        if (variable->Name() == trimmed) return variable;
    throw Exceptions::MissingVariableException(trimmed, *this);
}

// A name already in the list is not refused; lookup keeps returning the earlier variable, while
// SaveAll visits both.
void ConfigVariableContainer::Add(std::shared_ptr<ConfigVariable> variable) {
    variables.push_back(std::move(variable));
}

InstructionValue ConfigVariableContainer::GetVariable(const std::string& name, bool& requireParsing) {
    requireParsing = true;
    return GetVariable(std::string_view(name))->Value();
}

void ConfigVariableContainer::SetVariable(const std::string& name, const InstructionValue& value) {
    GetVariable(std::string_view(name))->SetValue(value);
}

void ConfigVariableContainer::SaveAll() {
    // An exception from one variable's Save leaves the loop and skips the file write below.
    for (const auto& variable : variables)
        if (variable->IsSerialized()) variable->Save();
    ISecurePreferenceStore::Current().Save();
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers

namespace ConfigHelpers = Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers;

ENGINE_REFLECT(ConfigHelpers::ConfigVariableContainer,
               "Kestro.Skyrondel.Utility.ConfigInstructions.ConfigHelpers.ConfigVariableContainer",
               Engine::ModuleNames::Game) {
    type.Implements<Kestro::Skyrondel::Utility::ConfigInstructions::IInstructionValueProvider>();
}
