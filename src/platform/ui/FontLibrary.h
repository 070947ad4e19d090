#pragma once
// FontLibrary: fonts by name, loaded on first use. "DejaVuSans-Bold" (the default font) is
// registered from the system's DejaVu folder; Register points a name (also the default) at
// another file. Unknown names fall back to the default font with one warning per name.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Font.h"

namespace zr {

class FontLibrary {
  public:
    static constexpr const char* kDefaultFontName = "DejaVuSans-Bold";
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontLibrary();
    // Names a font file (replacing an earlier one of that name; reloaded on next use).
    void Register(const std::string& name, const std::string& path);
    bool Contains(const std::string& name) const { return entries_.count(name) != 0; }
    // The font of that name (empty: the default), loading it now if needed. Never fails:
    // a font file that cannot be read gives a font without glyphs.
    const Font& Get(const std::string& name);
    // Fonts loaded so far (for a renderer to upload their atlases).
    std::vector<const Font*> LoadedFonts() const;

  private:
    struct Entry {
        std::string path;
        std::unique_ptr<Font> font;
    };
    std::map<std::string, Entry> entries_;
    std::set<std::string> warnedNames_;
};

}  // namespace zr
