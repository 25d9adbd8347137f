#pragma once
// What the two variable panels share: rows built afresh from the first child of the
// container each time the panel is enabled, one per integer or number, each writing its
// variable when the player changes it. The panels differ only in the variables they list.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {
class Transform;
}

namespace Kestro::Skyrondel::UI::ColorPallets {

class ValueProvider;

class VariableRowsEditor : public Engine::Behaviour {
public:
    // One editable variable: its name, its current value and how to write it.
    struct Variable {
        std::string name;
        std::variant<std::int32_t, float> value;
        std::function<void(std::variant<std::int32_t, float>)> write;
    };
    // The slider range of every row: wide, but finite so that no row holds an infinity.
    static constexpr float RowLimit = 1e9f;

    void Awake() override;
#ifdef DEBUG_BUILD
    void OnEnable() override;
    void Open();
#endif

    // Removes the old rows (at the end of the frame) and builds one per variable.
    void RebuildRows();
    const std::vector<Engine::Ref<ValueProvider>>& Rows() const { return rows; }

    // Set in the scene.
    Engine::Ref<Engine::Transform> valueProviderContainer;

protected:
    virtual std::vector<Variable> Variables() const = 0;

private:
    std::vector<Engine::Ref<ValueProvider>> rows;
};

} // namespace Kestro::Skyrondel::UI::ColorPallets
