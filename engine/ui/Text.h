#pragma once
// A UI label: rich text (see RichText) in DejaVu Sans, or in the letter font (bold with an
// outline), wrapped at the rectangle's width unless wrapping is off and placed in it by
// its alignment. The font size is in canvas units. Inline sprite glyphs come from the
// sprite sheet, cut into equal cells counted row by row from the top left.
// GetTextInfo gives every character's quad (in the rectangle's local space), line and
// visibility; mesh modifiers may move, scale and recolour the glyph quads of each drawing.
// The layout is made again only when something it depends on changed.
#include "engine/render/Sprite.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/QuadBatch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct TextureHandle;

// The glyph quads of one drawing, in the rectangle's local space.
struct TextMesh {
    struct Quad {
        int character = 0; // index into TextInfo::characters
        Vector2 topLeft, topRight, bottomRight, bottomLeft;
        Engine::Color color;
    };
    std::vector<Quad> quads;
};

class Text : public Graphic, public ILayoutElement {
public:
    using MeshModifier = std::function<void(const TextInfo&, TextMesh&)>;

    Text() { SetColor(Engine::Color::Black()); }

    // GetText, since a member may not share its class's name.
    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value);
    bool RichText() const { return richText; }
    void SetRichText(bool value);
    bool Wrap() const { return wrap; }
    void SetWrap(bool value);
    FontFace Font() const { return font; }
    void SetFont(FontFace value);
    const Ref<Engine::Sprite>& SpriteSheet() const { return spriteSheet; }
    void SetSpriteSheet(Ref<Engine::Sprite> sheet, int columns, int rows);
    const std::string& SpriteSheetPath() const { return spriteSheetPath; }
    void SetSpriteSheetPath(std::string path);
    int SpriteSheetColumns() const { return sheetColumns; }
    void SetSpriteSheetColumns(int value);
    int SpriteSheetRows() const { return sheetRows; }
    void SetSpriteSheetRows(int value);

    // The layout of the text in its rectangle as it is now.
    const TextInfo& GetTextInfo() const;
    // The size the text needs: unwrapped width, height at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Called, in the order added, on the glyph quads before each drawing.
    void AddMeshModifier(MeshModifier modifier) { modifiers.push_back(std::move(modifier)); }
    void ClearMeshModifiers() { modifiers.clear(); }

    LayoutSizes GetLayoutSizes(int axis) const override;
    void Draw(Renderer& renderer, const OverlayItem& item) const override;

private:
    struct Cached {
        TextSettings settings;
        std::string text;
        bool richText = true;
        bool valid = false;
        TextInfo info;
    };
    TextSettings CurrentSettings(float pixelsPerUnit) const;
    float CanvasScale() const;
    const TextInfo& LayOut(Cached& cache, const TextSettings& settings) const;
    void Changed();

    std::string text;
    float fontSize = 14; // fractional while animated; drawing rounds it to whole pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    FontFace font = FontFace::Regular;
    Ref<Engine::Sprite> spriteSheet;
    std::shared_ptr<Engine::Sprite> loadedSheet;
    std::string spriteSheetPath;
    int sheetColumns = 1;
    int sheetRows = 1;
    std::vector<MeshModifier> modifiers;
    mutable Cached shown;
    mutable Cached measured;
    mutable std::vector<RichItem> items;
    mutable TextMesh mesh;
    mutable QuadBatch glyphBatch, spriteBatch; // reused between drawings
};

} // namespace Engine
