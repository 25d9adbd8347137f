/*
 * Rewrites a text every frame so that each character carries the tags of the animators on the same
 * object. Update turns the text's parsed characters back into strings, lets every animator fill
 * its tag list, and has Rebuild weave both into one string that goes back to the text. The buffers
 * are members, reused from frame to frame.
 */
#include "screens/texttags/TextTagAnimatorManager.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/texttags/AbstractAnimator.h"

#include <fmt/format.h>
#include <utf8.h>

#include <cstdint>
#include <iterator>
#include <regex>

using Kestro::Skyrondel::UI::TextTagAnimators::TextTagAnimatorManager;

ENGINE_REFLECT(TextTagAnimatorManager, "Kestro.Skyrondel.UI.TextTagAnimators.TextTagAnimatorManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::TextTagAnimators {

void TextTagAnimatorManager::Awake() {
    richText = GetComponent<Engine::Text>();
    const std::size_t count = richText ? static_cast<std::size_t>(richText->GetTextInfo().CharacterCount()) : 0;
    // Gathered once, so animators added later are not picked up. Their order here is the order in
    // which tags open.
    for (AbstractAnimator* animator : GetGameObject()->GetComponents<AbstractAnimator>())
        animatorData.push_back({animator, std::vector<std::string>(count), true});
}

namespace {

// The ASCII characters that \w matches, so the direct read and the pattern in ClosingTag cut the
// same name.
bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

} // namespace

std::string TextTagAnimatorManager::ClosingTag(const std::string& tag) {
    // Rebuild asks this for every character every frame: a tag that opens the text as
    // "<name>" or "<name=...>" on one line is read directly, any other goes to the pattern.
    if (!tag.empty() && tag[0] == '<') {
        std::size_t end = 1;
        while (end < tag.size() && IsWordChar(tag[end])) ++end;
        // In "<color=#ff0000>" the name ends at index 6 and the bracket is found at 14, giving
        // "</color>". A line break before the bracket ends the direct read, because the pattern's
        // dot does not match one.
        const std::size_t close = end < tag.size() && tag[end] == '=' ? tag.find_first_of(">\r\n", end) : end;
        if (close < tag.size() && tag[close] == '>') return "</" + tag.substr(1, end - 1) + ">";
    }
    static const std::regex opening(R"(<(\w*)(\s*=\s*.*?)?>)");
    std::smatch match;
    // Text without a tag, such as an empty entry, gets no closing tag.
    if (!std::regex_search(tag, match, opening)) return {};
    return "</" + match[1].str() + ">";
}

void TextTagAnimatorManager::Rebuild(const std::vector<std::string>& characters, const std::vector<AnimatorData>& data,
                                     std::string& text) {
    text.clear();
    // With the tags "<b>" and "<i>" the character x becomes "<b><i>x</i></b>".
    for (std::size_t i = 0; i < characters.size(); ++i) {
        for (const AnimatorData& entry : data)
            if (i < entry.tags.size()) text += entry.tags[i];
        text += characters[i];
        // Closed innermost first: the reverse of the opening order.
        for (auto entry = data.rbegin(); entry != data.rend(); ++entry)
            if (entry->requireClosing && i < entry->tags.size()) text += ClosingTag(entry->tags[i]);
    }
}

void TextTagAnimatorManager::Update() {
    Engine::Text* text = richText.Get();
    if (!text || animatorData.empty()) return;
    // Starts from the parsed characters and not from the text's string, which already holds the
    // tags of the last frame.
    const Engine::TextInfo& info = text->GetTextInfo();
    characters.resize(info.characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Engine::CharacterInfo& character = info.characters[i];
        std::string& encoded = characters[i];
        encoded.clear();
        // A sprite is written back as a tag by its index, 3 giving "<sprite=3>"; other characters
        // are encoded as UTF-8.
        if (character.isSprite) fmt::format_to(std::back_inserter(encoded), "<sprite={}>", character.spriteIndex);
        else utf8::append(static_cast<std::uint32_t>(character.character), std::back_inserter(encoded));
    }
    for (AnimatorData& entry : animatorData) {
        // Resizing keeps the strings of the last frame, so an animator has to overwrite each
        // entry.
        entry.tags.resize(characters.size());
        if (AbstractAnimator* animator = entry.Animator.Get()) animator->UpdateTags(entry.tags, entry.requireClosing);
    }
    Rebuild(characters, animatorData, rebuilt);
    text->SetText(rebuilt);
}

} // namespace Kestro::Skyrondel::UI::TextTagAnimators
