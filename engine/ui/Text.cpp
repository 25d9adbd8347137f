/*
 * Lays out a label's text, measures it and draws it as textured quads. The setters drop two cached
 * layouts, one for display and one for measuring, and LayOut refills a cache when its inputs
 * differ. Draw turns the displayed layout into local quads, lets the modifiers change them, maps
 * them to output pixels and batches them by texture. The caches, parsed items, mesh and batches
 * are mutable members reused by const methods, so one label must not be measured or drawn from two
 * threads at once.
 */
#include "engine/ui/Text.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OverlayList.h"
#include "engine/ui/QuadBatch.h"
#include "engine/ui/SpritePath.h"

#include <algorithm>
#include <cmath>

ENGINE_REFLECT(Engine::FontFace, "Engine.FontFace", Engine::ModuleNames::Engine) {
    type.Value("Regular", Engine::FontFace::Regular)
        .Value("Bold", Engine::FontFace::Bold)
        .Value("BoldOutline", Engine::FontFace::BoldOutline);
}

ENGINE_REFLECT(Engine::Text, "Engine.Text", Engine::ModuleNames::Engine) {
    using Engine::Text;
    type.Base<Engine::Graphic>()
        .Property("text", &Text::GetText, &Text::SetText)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
        .Property("alignment", &Text::Alignment, &Text::SetAlignment)
        .Property("richText", &Text::RichText, &Text::SetRichText)
        .Property("wrap", &Text::Wrap, &Text::SetWrap)
        .Property("font", &Text::Font, &Text::SetFont)
        .Property("spriteSheet", &Text::SpriteSheetPath, &Text::SetSpriteSheetPath)
        .Property("spriteSheetColumns", &Text::SpriteSheetColumns, &Text::SetSpriteSheetColumns)
        .Property("spriteSheetRows", &Text::SpriteSheetRows, &Text::SetSpriteSheetRows);
}

namespace Engine {

void Text::Changed() {
    shown.valid = measured.valid = false;
    MarkLayout();
}

void Text::SetText(const std::string& value) {
    // Setting the same text every frame keeps both layouts valid.
    if (value == text) return;
    text = value; // into the room the last text had
    Changed();
}

void Text::SetFontSize(float value) {
    if (value == fontSize) return;
    fontSize = value;
    Changed();
}

void Text::SetAlignment(TextAnchor value) {
    alignment = value;
    Changed();
}

void Text::SetRichText(bool value) {
    richText = value;
    Changed();
}

void Text::SetWrap(bool value) {
    wrap = value;
    Changed();
}

void Text::SetFont(FontFace value) {
    font = value;
    Changed();
}

void Text::SetSpriteSheet(Ref<Engine::Sprite> sheet, int columns, int rows) {
    spriteSheet = std::move(sheet);
    // Both counts are divisors in CurrentSettings and Draw, so they are held at 1 or more.
    sheetColumns = std::max(1, columns);
    sheetRows = std::max(1, rows);
    Changed();
}

void Text::SetSpriteSheetPath(std::string path) {
    spriteSheetPath = std::move(path);
    // loadedSheet keeps a sprite read from a file alive while spriteSheet refers to it; for a
    // resource path it is left null.
    SetSpriteSheet(SpriteAtPath(spriteSheetPath, loadedSheet), sheetColumns, sheetRows);
}

void Text::SetSpriteSheetColumns(int value) { SetSpriteSheet(spriteSheet, value, sheetRows); }

void Text::SetSpriteSheetRows(int value) { SetSpriteSheet(spriteSheet, sheetColumns, value); }

float Text::CanvasScale() const {
    const Canvas* outer = nullptr;
    // The walk goes on to the root instead of stopping at the first canvas, so the outermost one
    // gives the scale.
    for (const GameObject* object = GetGameObject(); object; object = object->Parent())
        if (const Canvas* canvas = object->GetComponent<Canvas>()) outer = canvas;
    return outer ? outer->ScaleFactor() : 1;
}

TextSettings Text::CurrentSettings(float pixelsPerUnit) const {
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.face = font;
    settings.color = Color();
    settings.alignment = alignment;
    settings.wrap = wrap;
    // Without a rectangle the box keeps its default values. With one, the box is part of the
    // settings, so a resize makes the cached layout mismatch by itself.
    if (const RectTransform* rect = GetGameObject() ? GetGameObject()->GetRectTransform() : nullptr) {
        const Rect box = rect->GetRect();
        settings.boxMin = box.Min();
        settings.boxSize = box.Size();
    }
    if (const Engine::Sprite* sheet = spriteSheet.Get()) {
        const Vector2 native = sheet->NativeSize();
        // Width over height of one cell, not of the sheet: 256 by 128 in 4 columns and 1 row gives
        // 64 / 128 = 0.5. The test avoids dividing by a zero height.
        if (native.y > 0)
            settings.spriteAspect = (native.x / static_cast<float>(sheetColumns)) / (native.y / static_cast<float>(sheetRows));
    }
    return settings;
}

const TextInfo& Text::LayOut(Cached& cache, const TextSettings& settings) const {
    // The valid flag alone is not enough: the box, canvas scale and colour can change without a
    // call to Changed, so the settings are compared too.
    if (cache.valid && cache.settings == settings && cache.richText == richText && cache.text == text) return cache.info;
    // items is scratch shared by both caches. The returned reference points into the cache, so the
    // next miss on the same cache overwrites what it shows.
    RichText::Parse(text, richText, items);
    TextLayout::LayOut(items, settings, cache.info);
    cache.settings = settings;
    cache.text = text;
    cache.richText = richText;
    cache.valid = true;
    return cache.info;
}

// Shares its cache with Draw, so the layout is reused as long as the canvas scale equals the drawn
// item's scale factor.
const TextInfo& Text::GetTextInfo() const { return LayOut(shown, CurrentSettings(CanvasScale())); }

float Text::PreferredWidth() const {
    // Wrapping is turned off to get the natural width. These settings differ from the displayed
    // ones, and a cache of their own stops the two from evicting each other.
    TextSettings settings = CurrentSettings(CanvasScale());
    settings.wrap = false;
    settings.alignment = TextAnchor::UpperLeft;
    return LayOut(measured, settings).size.x;
}

float Text::PreferredHeight() const { return GetTextInfo().size.y; }

LayoutSizes Text::GetLayoutSizes(int axis) const {
    // The preferred height is that of the text wrapped at the present width, so the width must be
    // settled before axis 1 is asked for.
    return {0, axis == 0 ? PreferredWidth() : PreferredHeight(), -1};
}

void Text::Draw(Renderer& renderer, const OverlayItem& item) const {
    const TextInfo& info = LayOut(shown, CurrentSettings(item.scaleFactor));
    // Glyph sizes are divided by this, so a scale factor of zero or less counts as 1.
    const float ppu = item.scaleFactor > 0 ? item.scaleFactor : 1;
    GlyphAtlas& atlas = renderer.Glyphs();
    const Engine::Sprite* sheet = spriteSheet.Get();
    // Rebuilt for every drawing, so what a modifier does to the quads does not add up from frame
    // to frame.
    mesh.quads.clear();
    for (std::size_t i = 0; i < info.characters.size(); ++i) {
        const CharacterInfo& c = info.characters[i];
        if (!c.visible) continue;
        TextMesh::Quad quad;
        // Skipped characters get no quad, so a quad's position in the list differs from its
        // character index; this is the link back to the layout.
        quad.character = static_cast<int>(i);
        quad.color = c.color;
        if (c.isSprite) {
            quad.topLeft = c.topLeft, quad.topRight = c.topRight, quad.bottomRight = c.bottomRight, quad.bottomLeft = c.bottomLeft;
            // White keeps the text colour off the sheet's own colours; only the tint below applies
            // to it.
            quad.color = Engine::Color::White();
        } else {
            const GlyphAtlas::Glyph* glyph = atlas.Get(c.face, c.pixelSize, c.character);
            if (!glyph) continue;
            // Glyph metrics are in pixels with y downwards, local space has y upwards. At 2 pixels
            // per unit and origin.y 0, an offsetY of -20 puts the top at 10, and a height of 24
            // puts the bottom at -2.
            const Vector2 topLeft(c.origin.x + static_cast<float>(glyph->offsetX) / ppu,
                                  c.origin.y - static_cast<float>(glyph->offsetY) / ppu);
            const Vector2 size(static_cast<float>(glyph->width) / ppu, static_cast<float>(glyph->height) / ppu);
            quad.topLeft = topLeft;
            quad.topRight = {topLeft.x + size.x, topLeft.y};
            quad.bottomRight = {topLeft.x + size.x, topLeft.y - size.y};
            quad.bottomLeft = {topLeft.x, topLeft.y - size.y};
        }
        mesh.quads.push_back(quad);
    }
    // Modifiers run before the mapping to output pixels, so they work in local units whatever the
    // scale of the canvas.
    for (const auto& modifier : modifiers) modifier(info, mesh);

    // Local units to output pixels: the rectangle's local box maps onto the item's.
    const Rect local = GetGameObject()->GetRectTransform()->GetRect();
    const auto toOutput = [&](Vector2 p) { return OverlayList::LocalToOutput(item, local, p); };
    const Engine::Color tint = DrawColor(item.alpha);
    QuadBatch& glyphs = glyphBatch;
    QuadBatch& sprites = spriteBatch;
    glyphs.Clear();
    sprites.Clear();
    // Without a sheet the handle stays empty, which leaves out the sprite quads and the last draw
    // call below.
    const TextureHandle sheetTexture =
        sheet ? renderer.Textures().Get(*sheet, std::max(1, static_cast<int>(sheet->NativeSize().x)),
                                         std::max(1, static_cast<int>(sheet->NativeSize().y)))
              : TextureHandle{};
    TextureHandle page;
    for (const TextMesh::Quad& quad : mesh.quads) {
        // Modifiers can edit the quad list freely, so an index that no longer points at a
        // character is dropped.
        if (quad.character < 0 || static_cast<std::size_t>(quad.character) >= info.characters.size()) continue;
        const CharacterInfo& c = info.characters[static_cast<std::size_t>(quad.character)];
        const Vector2 corners[4] = {toOutput(quad.topLeft), toOutput(quad.topRight), toOutput(quad.bottomRight),
                                    toOutput(quad.bottomLeft)};
        const Engine::Color color = quad.color * tint;
        if (c.isSprite) {
            if (!sheetTexture) continue;
            const float w = 1.0f / static_cast<float>(sheetColumns), h = 1.0f / static_cast<float>(sheetRows);
            // Cells are counted row by row: with 4 columns and 2 rows, index 5 is column 1 of row
            // 1, so u is 0.25 and v is 0.5.
            const float u = static_cast<float>(c.spriteIndex % sheetColumns) * w;
            const float v = static_cast<float>(c.spriteIndex / sheetColumns) * h;
            // An index past the last cell starts at or below the sheet's lower edge, as index 8
            // does in that 4 by 2 sheet with v = 1, and draws nothing.
            if (v >= 1) continue;
            const Vector2 uvs[4] = {{u, v}, {u + w, v}, {u + w, v + h}, {u, v + h}};
            sprites.AddQuad(corners, uvs, color);
            continue;
        }
        // Looked up again because the quad carries only its character index, while the page and
        // texture coordinates belong to the glyph.
        const GlyphAtlas::Glyph* glyph = atlas.Get(c.face, c.pixelSize, c.character);
        if (!glyph) continue;
        // One page holds a text's glyphs unless it overflowed; then each page draws apart.
        if (page.texture && glyph->page.texture != page.texture) {
            renderer.DrawGeometry(page, glyphs.vertices, glyphs.indices);
            glyphs.Clear();
        }
        page = glyph->page;
        const float size = static_cast<float>(GlyphAtlas::PageSize);
        const float u0 = static_cast<float>(glyph->x) / size, v0 = static_cast<float>(glyph->y) / size;
        const float u1 = static_cast<float>(glyph->x + glyph->width) / size, v1 = static_cast<float>(glyph->y + glyph->height) / size;
        const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        glyphs.AddQuad(corners, uvs, color);
    }
    // Draws the glyphs collected since the last page change; page is still empty if no glyph was
    // batched. The sprites follow in a draw call of their own, after all the glyphs.
    if (page.texture) renderer.DrawGeometry(page, glyphs.vertices, glyphs.indices);
    if (sheetTexture) renderer.DrawGeometry(sheetTexture, sprites.vertices, sprites.indices);
}

} // namespace Engine
