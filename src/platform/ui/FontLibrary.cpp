/*
 * Maps names to font files and creates a Font the first time its name is requested. Register and
 * Get share the entries, and the constructor registers the default name that Get falls back on.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/log/Log.h"

namespace zr {

FontLibrary::FontLibrary() {
    Register(kDefaultFontName, kDefaultFontPath);
}

void FontLibrary::Register(const std::string& name, const std::string& path) {
    Entry& entry = entries_[name];
    entry.path = path;
    // Destroys the loaded font, so references that Get returned for this name end here.
    entry.font.reset();
}

const Font& FontLibrary::Get(const std::string& name) {
    auto it = entries_.find(name.empty() ? std::string(kDefaultFontName) : name);
    if (it == entries_.end()) {
        if (warnedNames_.insert(name).second) {
            LogWarning("Font: no font named {}; using {}", name, kDefaultFontName);
        }
        // Found in every case, since the constructor adds the default entry and no method removes
        // entries.
        it = entries_.find(kDefaultFontName);
    }
    Entry& entry = it->second;
    if (!entry.font) {
        // The Font is kept even when Load fails, so a bad file is not read again until Register
        // replaces the entry.
        entry.font = std::make_unique<Font>();
        entry.font->Load(entry.path);
    }
    return *entry.font;
}

std::vector<const Font*> FontLibrary::LoadedFonts() const {
    std::vector<const Font*> fonts;
    for (const auto& [name, entry] : entries_) {
        if (entry.font && entry.font->IsLoaded()) fonts.push_back(entry.font.get());
    }
    return fonts;
}

}  // namespace zr
