#pragma once
// The records of the translation server's replies and of the stored texts.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Kestro::Modules::Translation {

// One language's texts by key, in the order the server sent them.
using LanguageTexts = std::vector<std::pair<std::string, std::string>>;

// A modification time as the server writes it; only `date` is read.
struct LastMod {
    std::string date;
    std::string timezone;
    std::string timezone_type;
};

// The texts of every language.
struct AllLanguageData {
    // Language code to its texts, in the order the server sent them.
    std::vector<std::pair<std::string, LanguageTexts>> content;
    std::optional<LastMod> last_modified;
    // The language last built into a table; written to the stored file, not read back.
    std::string lastLanguageCode;

    const LanguageTexts* Find(std::string_view languageCode) const {
        for (const auto& [code, texts] : content)
            if (code == languageCode) return &texts;
        return nullptr;
    }
};

// One entry of the server's version list.
struct TranslationVersion {
    std::string id;
    std::string version;
    bool active = false;
    LastMod last_translation_modification;
};

class TranslationException : public Engine::Exception {
public:
    using Engine::Exception::Exception;
    const char* KindName() const override { return "TranslationException"; }
};

} // namespace Kestro::Modules::Translation
