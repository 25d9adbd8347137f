/*
 * Edits palette colours in place through a set of slider rows. Awake collects the palettes and
 * rows, and Start ties each row to its position in the list. Selecting a colour copies it from the
 * current ColorGroup into CurrentColor and from there to the rows. A changed row travels the other
 * way: ValueChanged updates CurrentColor, SetColor stores it in the palette, and UpdateFormValues
 * refreshes all the rows. Stepping and export work on the stored palette list, while selecting and
 * editing use ColorGroup::Current().
 */
#include "screens/developer/ColorPalletEditor.h"

#include "config/moduleManagement/ConfigManager.h"
#include "config/sheets/ColorTemplate.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/ColorHsv.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/palettes/ColorGroup.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "screens/developer/ValueProvider.h"

#include <nlohmann/json.hpp>

#include <array>

using Kestro::Skyrondel::UI::ColorPallets::ColorPalletEditor;

// Open and Export are registered under the same condition that declares them, since their member
// pointers do not exist in other builds.
ENGINE_REFLECT(ColorPalletEditor, "Kestro.Skyrondel.UI.ColorPallets.ColorPalletEditor", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("colorPreview", &ColorPalletEditor::colorPreview)
        .Method("Next", &ColorPalletEditor::Next)
        .Method("Previous", &ColorPalletEditor::Previous)
        .Method("SelectColor", &ColorPalletEditor::SelectColor)
#ifdef DEBUG_BUILD
        .Method("Open", &ColorPalletEditor::Open)
        .Method("Export", &ColorPalletEditor::Export)
#endif
        ;
}

namespace Kestro::Skyrondel::UI::ColorPallets {

namespace {
// The position is the row number k, so this order must match the values in UpdateFormValues and
// the cases in ValueChanged.
constexpr std::array<const char*, 6> RowLabels{"R", "G", "B", "H", "S", "V"};

// Narrows a colour to its three byte channels; alpha is dropped, so it never reaches the export.
Config::ColorTemplate::Rgb Rgb(const Engine::Color& color) {
    const Engine::Color32 bytes = Engine::ToColor32(color);
    return {bytes.r, bytes.g, bytes.b};
}
} // namespace

void ColorPalletEditor::Awake() {
    colorpallets = ModuleManagement::ConfigManager::GetColorpallets();
    // The order in which the search returns the rows becomes their numbering, so rearranging them
    // changes which channel each one edits.
    for (ValueProvider* row : GetComponentsInChildren<ValueProvider>(false)) valueProviders.emplace_back(row);
}

void ColorPalletEditor::Start() {
    GetGameObject()->SetActive(false);
    for (std::size_t k = 0; k < valueProviders.size(); ++k) {
        ValueProvider* row = valueProviders[k].Get();
        if (!row) continue;
        if (k < RowLabels.size())
            if (Engine::Text* label = row->Label()) label->SetText(RowLabels[k]);
        // The listener holds a Ref instead of a bare `this`, so a row that outlives the editor
        // calls nothing. The row number is captured by value because k moves on with the loop.
        row->OnValueChanged.Add([self = Engine::Ref<ColorPalletEditor>(this), k] {
            if (self) self->ValueChanged(static_cast<int>(k));
        });
    }
}

#ifdef DEBUG_BUILD
void ColorPalletEditor::OnEnable() {
    // The palette is activated first because SelectColor reads its colour from the current
    // palette.
    if (!colorpallets.empty()) colorpallets.front()->BecomeActive();
    SelectColor(0);
}

void ColorPalletEditor::Open() { GetGameObject()->SetActive(true); }

void ColorPalletEditor::Export() {
    try {
        const auto path = Platform::DataDirectory::Get() / ExportFileName;
        // The rows and their JSON text are complete before the write begins, so an error while
        // building them leaves the file untouched.
        Platform::WriteFileAtomically(path, RowsToJson(ExportRows()));
        Engine::Console::Report(Engine::ConsoleSeverity::Info, "exported the palettes to " + path.string(), this);
    } catch (const std::exception& error) {
        Engine::Console::Report(Engine::ConsoleSeverity::Error, std::string("The palettes were not exported: ") + error.what(), this);
    }
}
#endif

void ColorPalletEditor::Next() {
    if (colorpallets.empty()) return;
    // Wraps past the end: with 3 palettes, index 2 becomes 3 % 3 = 0. The empty check above also
    // prevents a division by zero.
    palletIndex = (palletIndex + 1) % static_cast<int>(colorpallets.size());
    SelectColorPallet();
}

void ColorPalletEditor::Previous() {
    if (colorpallets.empty()) return;
    // Wraps below zero: with 3 palettes, index 0 becomes 2. A plain remainder would not do, since
    // -1 % 3 is -1 in C++.
    palletIndex = palletIndex - 1 < 0 ? static_cast<int>(colorpallets.size()) - 1 : palletIndex - 1;
    SelectColorPallet();
}

void ColorPalletEditor::SelectColorPallet() {
    if (palletIndex >= 0 && palletIndex < static_cast<int>(colorpallets.size())) colorpallets[static_cast<std::size_t>(palletIndex)]->BecomeActive();
}

void ColorPalletEditor::SelectColor(int index) {
    // The index is kept even when there is no current palette to read from.
    colorIndex = index;
    const auto& palette = ColorGroup::Current();
    if (!palette) return;
    // Palette colours count from 1 and follow the two frame colours, so index 2 reads colour 1 and
    // index 7 reads colour 6. SetColor must keep the same mapping, or an edit would land in
    // another colour.
    const Engine::Color color = index == 0 ? palette->FrameTop() : index == 1 ? palette->FrameBottom() : palette->GetColor(index - 1);
    CurrentColor.SetValue(Engine::ToColor32(color));
    UpdateFormValues();
}

// Derives all six row values from CurrentColor, so the RGB and HSV rows describe the same colour.
// The rows are set without notification; otherwise each one would call ValueChanged, which ends by
// calling this method again.
void ColorPalletEditor::UpdateFormValues() {
    const Engine::Color32 bytes = CurrentColor.Value();
    const Engine::Hsv hsv = Engine::RgbToHsv(Engine::ToColor(bytes));
    const std::array<float, 6> values{static_cast<float>(bytes.r), static_cast<float>(bytes.g), static_cast<float>(bytes.b),
                                      hsv.h, hsv.s, hsv.v};
    // Stops at the shorter of the two lists, so a panel with fewer than six rows still works.
    for (std::size_t k = 0; k < valueProviders.size() && k < values.size(); ++k)
        if (ValueProvider* row = valueProviders[k].Get()) row->SetValueWithoutNotify(values[k]);
    if (Engine::Image* preview = colorPreview.Get()) preview->SetColor(Engine::ToColor(bytes));
}

// Applies one moved row to the current colour. An RGB row replaces its byte directly, while an HSV
// row goes through a conversion there and back.
void ColorPalletEditor::ValueChanged(int k) {
    if (k < 0 || k > 5) throw Engine::Exception("No colour row " + std::to_string(k));
    const ValueProvider* row = static_cast<std::size_t>(k) < valueProviders.size() ? valueProviders[static_cast<std::size_t>(k)].Get() : nullptr;
    if (!row) return;
    Engine::Color32 bytes = CurrentColor.Value();
    if (k < 3) {
        // Only the low eight bits are kept, so 255 stays 255 but 256 would become 0.
        const auto value = static_cast<std::uint8_t>(row->IntValue() & 0xFF);
        (k == 0 ? bytes.r : k == 1 ? bytes.g : bytes.b) = value;
    } else {
        // HSV is not stored but computed from the bytes each time, so after rounding a moved HSV
        // row may settle on a slightly different value.
        Engine::Hsv hsv = Engine::RgbToHsv(Engine::ToColor(bytes));
        // A row without a slider counts as 0.
        const float value = row->Slider() ? row->Slider()->Value() : 0.0f;
        (k == 3 ? hsv.h : k == 4 ? hsv.s : hsv.v) = value;
        bytes = Engine::ToColor32(Engine::HsvToRgb(hsv));
    }
    // CurrentColor must be set first, because both SetColor and UpdateFormValues read it.
    CurrentColor.SetValue(bytes);
    SetColor(colorIndex);
    UpdateFormValues();
}

void ColorPalletEditor::SetColor(int index) {
    const auto& palette = ColorGroup::Current();
    if (!palette) return;
    const Engine::Color color = Engine::ToColor(CurrentColor.Value());
    if (index == 0)
        palette->SetFrameTop(color);
    else if (index == 1)
        palette->SetFrameBottom(color);
    else
        palette->SetColor(index - 1, color);
    // Sent after the colour is stored, so listeners that read the palette find the new value.
    ColorGroup::NotifyChange();
}

// Builds fresh rows from the palettes' present colours, including unsaved edits. The id is the
// position in the list, so the order of the palettes decides the ids.
std::vector<std::shared_ptr<Config::ColorTemplate>> ColorPalletEditor::ExportRows() const {
    std::vector<std::shared_ptr<Config::ColorTemplate>> rows;
    for (std::size_t i = 0; i < colorpallets.size(); ++i) {
        const ColorGroup& palette = *colorpallets[i];
        auto row = std::make_shared<Config::ColorTemplate>();
        row->SetId(static_cast<std::int32_t>(i));
        row->frame_top = Rgb(palette.FrameTop());
        row->frame_bottom = Rgb(palette.FrameBottom());
        // Slots count from 0 and palette colours from 1, so slot 0 takes colour 1.
        for (std::size_t slot = 0; slot < Config::ColorTemplate::ElementColorCount; ++slot)
            row->SetElementColor(slot, Rgb(palette.GetColor(static_cast<int>(slot) + 1)));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Turns the rows into an indented JSON array ending in a newline. The JSON library sorts object
// keys by default, so the columns appear in key order, not in the order they are added here.
std::string ColorPalletEditor::RowsToJson(const std::vector<std::shared_ptr<Config::ColorTemplate>>& rows) {
    static constexpr std::array<const char*, 6> Columns{"Element_a1", "Element_a2", "Element_a3",
                                                        "Element_b1", "Element_b2", "Element_b3"};
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json entry{{"id", row->Id()}, {"frame_top", row->frame_top}, {"frame_bottom", row->frame_bottom}};
        // The position in Columns is the slot number, so slot 3 is written as Element_b1.
        for (std::size_t slot = 0; slot < Columns.size(); ++slot) entry[Columns[slot]] = row->ElementColor(slot);
        list.push_back(std::move(entry));
    }
    return list.dump(2) + "\n";
}

} // namespace Kestro::Skyrondel::UI::ColorPallets
