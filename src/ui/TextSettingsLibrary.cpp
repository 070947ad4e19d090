/*
 * Answers from its map and goes to the world's assets only for a name without an entry, so a sheet
 * handed to Put beforehand is used without any load.
 */
#include "ui/TextSettingsLibrary.h"

#include "platform/core/World.h"

namespace zr {

TextSettingsLibrary& TextSettingsLibrary::Of(World& world) {
    if (auto* library = world.FindSystem<TextSettingsLibrary>()) return *library;
    return world.AddSystem<TextSettingsLibrary>(world);
}

const TextSettingsData* TextSettingsLibrary::Get(const std::string& name) {
    auto found = sheets_.find(name);
    if (found == sheets_.end()) {
        found = sheets_.emplace(name, TextSettingsData::Load(world_->assets, name)).first;
    }
    // Loading further sheets leaves this pointer valid, as a std::map does not move its entries.
    return found->second ? &*found->second : nullptr;
}

void TextSettingsLibrary::Put(const std::string& name, TextSettingsData sheet) {
    sheets_[name] = std::move(sheet);
}

}  // namespace zr
