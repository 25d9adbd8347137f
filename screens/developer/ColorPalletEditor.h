#pragma once
// The developer panel that edits the colour palettes live: six rows (R, G, B as 0..255 and
// H, S, V as 0..1) for one colour of the active palette, a preview, and the export of every
// palette as rows of the colours sheet. Opening, activation and export exist only in
// development builds.
#include "engine/render/Color32.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "core/utility/RefWrapper.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
}
namespace Kestro::Skyrondel {
class ColorGroup;
}
namespace Kestro::Skyrondel::Config {
class ColorTemplate;
}

namespace Kestro::Skyrondel::UI::ColorPallets {

class ValueProvider;

class ColorPalletEditor : public Engine::Behaviour {
public:
    // The file that Export writes in the data directory.
    static constexpr const char* ExportFileName = "colors.json";

    void Awake() override;
    void Start() override;
#ifdef DEBUG_BUILD
    // Palette 0 becomes the active one, its first colour selected.
    void OnEnable() override;
    void Open();
    // Writes the palettes as colour sheet rows, atomically; a failure is logged and the
    // old file stays.
    void Export();
#endif

    void Next();
    void Previous();
    void SelectColorPallet();
    // 0: the top frame colour, 1: the bottom one, 2 to 7: palette colours 1 to 6.
    void SelectColor(int index);
    void UpdateFormValues();
    // Row k (0 to 5) changed; another k fails.
    void ValueChanged(int k);
    void SetColor(int index);

    // One colours-sheet row per palette, in list order.
    std::vector<std::shared_ptr<Config::ColorTemplate>> ExportRows() const;
    static std::string RowsToJson(const std::vector<std::shared_ptr<Config::ColorTemplate>>& rows);

    int PalletIndex() const { return palletIndex; }
    int ColorIndex() const { return colorIndex; }
    const std::vector<std::shared_ptr<ColorGroup>>& Colorpallets() const { return colorpallets; }
    const std::vector<Engine::Ref<ValueProvider>>& ValueProviders() const { return valueProviders; }
    Utility::RefWrapper<Engine::Color32> CurrentColor{Engine::Color32{}};

    // Set in the scene.
    Engine::Ref<Engine::Image> colorPreview;

private:
    std::vector<std::shared_ptr<ColorGroup>> colorpallets;
    std::vector<Engine::Ref<ValueProvider>> valueProviders;
    int palletIndex = 0;
    int colorIndex = 0;
};

} // namespace Kestro::Skyrondel::UI::ColorPallets
