#pragma once
// JSON text of the translation records: the server's replies and the stored texts.
#include <string>
#include <string_view>
#include <vector>

#include "modules/translation/TranslationRecords.h"

namespace Kestro::Modules::Translation {

class TranslationJson {
public:
    TranslationJson() = delete;

    // Throw Engine::FormatException naming what is wrong for text that is not the record.
    // A text member may also hold a number (written as its JSON text) or null (empty).
    static AllLanguageData ReadAllLanguageData(std::string_view text);
    static std::vector<TranslationVersion> ReadVersions(std::string_view text);

    // Compact, members in declaration order; a missing last_modified is null.
    static std::string Write(const AllLanguageData& data);
};

} // namespace Kestro::Modules::Translation
