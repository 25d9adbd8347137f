#pragma once
// Fonts opened once per file and point size. A font that cannot be opened is reported
// once; text in it is then drawn as nothing.
#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the file cannot be opened or the size is below one point.
    TTF_Font* Get(const std::string& path, int pointSize);

    static const std::string& DefaultFontPath();

private:
    bool ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> unreadable;
};

} // namespace Engine
