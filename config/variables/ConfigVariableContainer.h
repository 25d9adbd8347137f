#pragma once
// Every game variable, in creation order. Made with the first variable; from then on it
// writes the saved variables to the secure preferences after each win and game over and
// when the application quits.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/instructions/IInstructionValueProvider.h"
#include "config/variables/ConfigVariable.h"
#include "core/extensions/Delegate.h"
#include "engine/base/Event.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

class ConfigVariableContainer : public IInstructionValueProvider {
public:
    using VariableList = std::vector<std::shared_ptr<ConfigVariable>>;

    static ConfigVariableContainer& Instance();

    // The first variable whose name equals the trimmed name exactly; MissingVariableException
    // naming this container otherwise.
    const std::shared_ptr<ConfigVariable>& GetVariable(std::string_view name) const;
    void Add(std::shared_ptr<ConfigVariable> variable);
    // Forgets every variable, so a conversion that failed part-way can be made again.
    void RemoveAll() { variables.clear(); }

    VariableList::const_iterator begin() const { return variables.begin(); }
    VariableList::const_iterator end() const { return variables.end(); }

    // Asks the caller to read the value again from its text form.
    InstructionValue GetVariable(const std::string& name, bool& requireParsing) override;
    void SetVariable(const std::string& name, const InstructionValue& value) override;

private:
    ConfigVariableContainer();
    ~ConfigVariableContainer() override = default;
    static void Destroy();
    // Stores every saved variable, then writes the preference file once.
    void SaveAll();
    Skyrondel::Extensions::Delegate WinListener();

    VariableList variables;
    Engine::Subscription gameOver;
    Engine::Subscription quitting;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
