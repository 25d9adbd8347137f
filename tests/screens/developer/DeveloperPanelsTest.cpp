// The developer panels: the editable row, the palette editor and the two variable editors,
// and their presence in the game scene by kind of build.
#include "config/moduleManagement/ConfigManager.h"
#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariable.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/palettes/ColorGroup.h"
#include "platform/DataDirectory.h"
#include "screens/developer/ColorPalletEditor.h"
#include "screens/developer/ConfigEditor.h"
#include "screens/developer/PrefEditor.h"
#include "screens/developer/ValueProvider.h"
#include "support/ConfigSheets.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::GameObject;
using Kestro::Skyrondel::ColorGroup;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::UI::ColorPallets::ColorPalletEditor;
using Kestro::Skyrondel::UI::ColorPallets::ConfigEditor;
using Kestro::Skyrondel::UI::ColorPallets::PrefEditor;
using Kestro::Skyrondel::UI::ColorPallets::ValueProvider;
using TestSupport::StepFrames;

// A row as the panels' template builds it: label first, then slider, then field.
ValueProvider* MakeRow(GameObject* parent, const std::string& name, float min, float max, bool whole) {
    // The parts are built first and the ValueProvider is added last, when its label, slider and
    // field are already there for it to find.
    GameObject* row = TestSupport::UiBox(parent, name, {100, 20}, {200, 26});
    TestSupport::UiBox(row, "Label", {40, 13}, {80, 26})->AddComponent<Engine::Text>();
    auto* slider = TestSupport::UiBox(row, "Slider", {110, 13}, {60, 10})->AddComponent<Engine::Slider>();
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(whole);
    GameObject* input = TestSupport::UiBox(row, "Input", {170, 13}, {60, 26});
    auto* field = input->AddComponent<Engine::InputField>();
    field->textComponent = TestSupport::UiBox(input, "Text", {30, 13}, {60, 26})->AddComponent<Engine::Text>();
    return row->AddComponent<ValueProvider>();
}

// Gives each test its own data directory, three known palettes and a canvas. The panels are built
// by the tests themselves, because the palette editor and the variable editors need different
// rows.
class DeveloperPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps exported files inside the temporary directory.
        Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
        ConfigManager::ConvertColors(TestSupport::ThreePalettes());
        canvas = TestSupport::CanvasRoot();
    }
    // The option is shared by the whole process. Left in place, it would point later tests at a
    // directory that no longer exists.
    void TearDown() override { Platform::DataDirectory::Reset(); }

    // Needs the palettes that SetUp installs. The first three rows hold whole numbers from 0 to
    // 255 for red, green and blue, the last three fractions from 0 to 1 for hue, saturation and
    // value.
    ColorPalletEditor& MakePaletteEditor() {
        GameObject* panel = TestSupport::UiBox(canvas, "ColorPalletEditor", {270, 480}, {500, 600});
        for (int k = 0; k < 6; ++k) MakeRow(panel, "Row" + std::to_string(k), 0, k < 3 ? 255.0f : 1.0f, k < 3);
        auto* editor = panel->AddComponent<ColorPalletEditor>();
        StepFrames(1); // the first frame labels the rows and hides the panel
        return *editor;
    }

    TestSupport::TemporaryDirectory directory;
    TestSupport::LogCapture log;
    GameObject* canvas = nullptr;
};

// Follows one row through every way of changing it: typing, the slider, a silent set and a set by
// code. A change is counted only when the value really moves and the caller did not ask for
// silence.
TEST_F(DeveloperPanelsTest, ARowKeepsSliderAndFieldInStepAndReportsEveryChange) {
    ValueProvider* row = MakeRow(canvas, "Row", -10, 10, true);
    int changes = 0;
    row->OnValueChanged.Add([&] { ++changes; });
    struct Case {
        const char* typed;
        float slider;
        int changes;
    };
    // The cases run in order on the same row, and the last column is a running total. Halves round
    // to the even number, so 2.5 gives 2 and 3.5 gives 4. Text that is no number keeps the old
    // value and reports nothing, and -40 stops at the lower end, -10.
    const Case cases[] = {{"2.5", 2, 1}, {"3.5", 4, 2}, {"x", 4, 2}, {"", 4, 2}, {"-40", -10, 3}};
    for (const Case& c : cases) {
        row->InputField()->SetText(c.typed);
        EXPECT_EQ(row->Slider()->Value(), c.slider) << c.typed;
        EXPECT_EQ(changes, c.changes) << c.typed;
    }
    // A move of the slider writes the field with two decimals, even on a row of whole numbers,
    // while the sets by code below write the plain number.
    row->Slider()->SetValue(2);
    EXPECT_EQ(row->InputField()->GetText(), "2.00");
    EXPECT_EQ(changes, 4);

    // Both halves of the row follow, but the count stays at 4.
    row->SetValueWithoutNotify(3);
    EXPECT_EQ(row->InputField()->GetText(), "3");
    EXPECT_EQ(changes, 4);
    row->SetIntValue(25); // kept in the slider's range
    EXPECT_EQ(row->IntValue(), 10);
    EXPECT_EQ(row->InputField()->GetText(), "10");
    EXPECT_EQ(changes, 5);
}

// With three palettes, going back from index 0 leads to 2, and going on from 2 leads to 0. Each
// step also makes the chosen palette the current one of the game.
TEST_F(DeveloperPanelsTest, ThePaletteEditorWrapsThroughThePalettesAndLabelsItsRows) {
    ColorPalletEditor& editor = MakePaletteEditor();
    EXPECT_FALSE(editor.GetGameObject()->ActiveSelf());
    std::string labels;
    // Joined into one string, so a single comparison checks the text and the order of all six
    // labels.
    for (const auto& row : editor.ValueProviders()) labels += row->Label()->GetText();
    EXPECT_EQ(labels, "RGBHSV");
    const auto& palettes = ConfigManager::GetColorpallets();
    editor.Previous();
    EXPECT_EQ(editor.PalletIndex(), 2);
    EXPECT_EQ(ColorGroup::Current(), palettes[2]);
    editor.Next();
    EXPECT_EQ(editor.PalletIndex(), 0);
    EXPECT_EQ(ColorGroup::Current(), palettes[0]);
}

// Rows are set silently and ValueChanged is then called by hand with the row's index. That way
// each edit is handled exactly once and the repaints can be counted.
TEST_F(DeveloperPanelsTest, AHueChangeRecoloursThePaletteAtFullAlphaAndTellsTheGame) {
    ColorPalletEditor& editor = MakePaletteEditor();
    editor.SelectColorPallet();
    // The editor counts the frame colours first: index 0 is the frame's top, as the end of this
    // test shows, so index 3 is the palette's colour 2.
    editor.SelectColor(3); // palette colour 2
    EXPECT_EQ(editor.ValueProviders()[0]->IntValue(), 0);
    int repaints = 0;
    ColorGroup::AddOnPalletChanged([&] { ++repaints; });
    // Reset after subscribing, so that a call made during the subscription itself would not count
    // as a repaint.
    repaints = 0;

    // Starts from pure red at half alpha. A hue of one third of the circle turns red into green,
    // and the result has alpha 255 whatever it was before.
    editor.CurrentColor.SetValue({255, 0, 0, 128});
    editor.ValueProviders()[3]->SetValueWithoutNotify(1.0f / 3);
    editor.ValueChanged(3);
    EXPECT_EQ(editor.CurrentColor.Value(), (Engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(ColorGroup::Current()->GetColor(2), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(editor.ValueProviders()[1]->IntValue(), 255); // the form shows the new colour

    // A change in one of the first three rows replaces that channel alone: (0, 255, 0) becomes (0,
    // 255, 200).
    editor.ValueProviders()[2]->SetValueWithoutNotify(200);
    editor.ValueChanged(2);
    EXPECT_EQ(editor.CurrentColor.Value(), (Engine::Color32{0, 255, 200, 255}));
    // Selecting another colour loads its values into the rows, so the edit of red that follows
    // keeps that colour's own green and blue.
    editor.SelectColor(0);
    editor.ValueProviders()[0]->SetValueWithoutNotify(17);
    editor.ValueChanged(0);
    EXPECT_EQ(Engine::ToColor32(ColorGroup::Current()->FrameTop()), (Engine::Color32{17, 0, 0, 255}));

    // Valid rows are 0 to 5. An index just outside either end throws and is not pulled back into
    // the range.
    EXPECT_THROW(editor.ValueChanged(6), Engine::Exception);
    EXPECT_THROW(editor.ValueChanged(-1), Engine::Exception);
}

// Exports the palettes to JSON and compares each colour byte for byte with the palette it came
// from, so a swapped column or a rounding error shows up.
TEST_F(DeveloperPanelsTest, ExportedPalettesReadBackEqual) {
    ColorPalletEditor& editor = MakePaletteEditor();
    const nlohmann::json rows = nlohmann::json::parse(ColorPalletEditor::RowsToJson(editor.ExportRows()));
    const auto& palettes = ConfigManager::GetColorpallets();
    // Asserted, because the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), palettes.size());
    const char* columns[] = {"Element_a1", "Element_a2", "Element_a3", "Element_b1", "Element_b2", "Element_b3"};
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        EXPECT_EQ(rows[i]["id"], i);
        const auto bytes = [](const nlohmann::json& rgb) {
            // The export holds three numbers for a colour and no alpha, so full alpha is filled in
            // to match the palette's colours.
            return Engine::Color32{rgb[0].get<std::uint8_t>(), rgb[1].get<std::uint8_t>(), rgb[2].get<std::uint8_t>(), 255};
        };
        EXPECT_EQ(bytes(rows[i]["frame_top"]), Engine::ToColor32(palettes[i]->FrameTop()));
        EXPECT_EQ(bytes(rows[i]["frame_bottom"]), Engine::ToColor32(palettes[i]->FrameBottom()));
        // The columns are counted from 0 and the palette's colours from 1: slot 0, Element_a1, is
        // colour 1 and slot 5, Element_b3, is colour 6.
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(bytes(rows[i][columns[slot]]), Engine::ToColor32(palettes[i]->GetColor(slot + 1))) << i << columns[slot];
    }
}

// Adds what the two variable editors share: a panel with a container that holds one template row,
// from which the editor makes a row for each variable.
class VariableEditorTest : public DeveloperPanelsTest {
protected:
    template <class Editor>
    Editor& MakeEditor() {
        GameObject* panel = TestSupport::UiBox(canvas, "Editor", {270, 480}, {500, 600});
        GameObject* rows = TestSupport::UiBox(panel, "Rows", {250, 300}, {500, 600});
        MakeRow(rows, "Template", 0, 1, false);
        auto* editor = panel->AddComponent<Editor>();
        // Set once the component exists, and before anything opens the panel or builds its rows,
        // since the rows go into this container.
        editor->valueProviderContainer = &rows->GetTransform();
        // Checked without stepping a frame: this panel hides as soon as it is made, while the
        // palette editor takes its first frame to do so.
        EXPECT_FALSE(panel->ActiveSelf()); // hidden from the start
        return *editor;
    }
    // Shown, as its rows are built for the player to see.
    template <class Editor>
    Editor& MakeShownEditor() {
        Editor& editor = MakeEditor<Editor>();
        editor.GetGameObject()->SetActive(true);
        return editor;
    }
    // Each row's object bears the name of its variable, so the names show which variables got a
    // row and in what order.
    static std::vector<std::string> RowNames(const Kestro::Skyrondel::UI::ColorPallets::VariableRowsEditor& editor) {
        std::vector<std::string> names;
        for (const auto& row : editor.Rows()) names.push_back(row->GetGameObject()->Name());
        return names;
    }
};

TEST_F(VariableEditorTest, OneRowPerIntegerOrNumberVariableWritingTheVariable) {
    using Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariable;
    // The text decides the type: "2.5" makes a number, "true" a truth value and "3" an integer.
    // The truth value stands between the other two to show that it is passed over and their order
    // is kept.
    const auto speed = ConfigVariable::Create("speed", "", "2.5");
    ConfigVariable::Create("always", "", "true");
    const auto count = ConfigVariable::Create("count", "", "3");
    ConfigEditor& editor = MakeShownEditor<ConfigEditor>();
    // Built twice on purpose, as a second build must replace the rows of the first and not add to
    // them.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        editor.RebuildRows();
        StepFrames(1); // the old rows go at the end of the frame
    }
    EXPECT_EQ(RowNames(editor), (std::vector<std::string>{"speed", "count"}));
    // Two children in all, so the old rows are gone and the template does not remain beside the
    // new ones.
    EXPECT_EQ(editor.valueProviderContainer->ChildCount(), 2u);
    ValueProvider& speedRow = *editor.Rows()[0];
    ValueProvider& countRow = *editor.Rows()[1];
    EXPECT_EQ(speedRow.Label()->GetText(), "speed");
    // The limits are this wide because a variable carries no range of its own here, and a narrow
    // slider would cut off typed values.
    EXPECT_EQ(speedRow.Slider()->MinValue(), -1e9f);
    EXPECT_EQ(speedRow.Slider()->MaxValue(), 1e9f);
    EXPECT_EQ(countRow.FloatValue(), 3);

    countRow.InputField()->SetText("7.5");
    // The field's 7.5 is rounded to 8 and stored as an integer. The box is compared with its type,
    // so a float of 8 would fail.
    EXPECT_EQ(count->Value(), Engine::Box(std::int32_t{8}));
    speedRow.InputField()->SetText("0.75");
    EXPECT_EQ(speed->Value(), Engine::Box(0.75f));
    // Text that is no number leaves the variable at its last good value.
    speedRow.InputField()->SetText("fast");
    EXPECT_EQ(speed->Value(), Engine::Box(0.75f));
}

// Here the rows come from the mapping's own properties and not from created variables. The test
// picks a few names instead of the full list, so new properties do not break it.
TEST_F(VariableEditorTest, TheMappingEditorListsTheMappingsIntegerAndNumberProperties) {
    PrefEditor& editor = MakeShownEditor<PrefEditor>();
    editor.RebuildRows();
    const std::vector<std::string> names = RowNames(editor);
    const auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(has("AdditionalTurns"));
    EXPECT_TRUE(has("MovementMultiplier"));
    // A truth value, which a slider cannot show, so it gets no row.
    EXPECT_FALSE(has("AlwaysCrushThrough"));
    auto& mapping = *Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance();
    for (const auto& row : editor.Rows())
        if (row->GetGameObject()->Name() == "AdditionalTurns") row->SetIntValue(4);
    // The edit of the row reached the shared mapping itself, with no step to save or apply it.
    EXPECT_EQ(mapping.AdditionalTurns(), 4);
}

#ifdef DEBUG_BUILD
TEST_F(DeveloperPanelsTest, OpeningThePaletteEditorActivatesTheFirstPalette) {
    ColorPalletEditor& editor = MakePaletteEditor();
    // Moves to the second palette first. Otherwise the first would be current already, and the
    // check after Open would prove nothing.
    editor.Next();
    editor.Open();
    EXPECT_TRUE(editor.GetGameObject()->ActiveSelf());
    EXPECT_EQ(ColorGroup::Current(), ConfigManager::GetColorpallets()[0]);
    EXPECT_EQ(editor.ColorIndex(), 0);
}

// Writes once to a good directory and once to an impossible one. The second export must end in a
// logged error and not in an exception.
TEST_F(DeveloperPanelsTest, ExportWritesTheRowsToTheDataDirectoryAndLogsAFailedWrite) {
    ColorPalletEditor& editor = MakePaletteEditor();
    const auto path = directory.Path() / ColorPalletEditor::ExportFileName;
    editor.Export();
    std::ifstream written(path);
    // Both sides are parsed before they are compared, so spacing and layout do not matter.
    EXPECT_EQ(nlohmann::json::parse(written), nlohmann::json::parse(ColorPalletEditor::RowsToJson(editor.ExportRows())));

    Platform::DataDirectory::SetCommandLineOption((directory.Path() / "missing" / "deeper").string());
    // The parent has to exist before the file can be made in it. A plain file then stands at the
    // path meant for the data directory, so no export can be written beneath it.
    std::filesystem::create_directories(directory.Path() / "missing");
    std::ofstream(directory.Path() / "missing" / "deeper") << "a file where the directory should be";
    editor.Export();
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "The palettes were not exported"));
}

// Opens, hides and opens again. The second opening must keep the rows of the first and not put
// another set beside them.
TEST_F(VariableEditorTest, EnablingAVariableEditorTwiceBuildsItsRowsOnce) {
    using Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariable;
    ConfigVariable::Create("count", "", "3");
    // The hidden variant is used, so that the first Open is what shows the panel and builds the
    // rows.
    ConfigEditor& editor = MakeEditor<ConfigEditor>();
    editor.Open();
    StepFrames(1);
    editor.GetGameObject()->SetActive(false);
    editor.Open();
    StepFrames(1);
    EXPECT_EQ(RowNames(editor), std::vector<std::string>{"count"});
    // One child proves that there is no second row and that the template is gone as well.
    EXPECT_EQ(editor.valueProviderContainer->ChildCount(), 1u);
    // Built while the panel was being shown, the row still shows its name and value.
    EXPECT_EQ(editor.Rows()[0]->Label()->GetText(), "count");
    EXPECT_EQ(editor.Rows()[0]->InputField()->GetText(), "3");
}
#endif

} // namespace
