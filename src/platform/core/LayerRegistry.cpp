/*
 * Keeps 32 name slots indexed by layer number, where an empty string marks an unnamed slot; Define
 * and GetMask both resolve names through NameToLayer.
 */
#include "platform/core/LayerRegistry.h"

namespace zr {

LayerRegistry::LayerRegistry() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerRegistry::NameToLayer(const std::string& name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

std::string LayerRegistry::LayerToName(int layer) const {
    return layer >= 0 && layer < 32 ? names_[layer] : std::string();
}

int LayerRegistry::Define(const std::string& name, int layer) {
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    // A number outside 0..31, such as the default -1, falls through to the search.
    if (layer >= 0 && layer < 32) {
        names_[layer] = name;
        return layer;
    }
    for (int i = 8; i < 32; ++i) {
        if (names_[i].empty()) {
            names_[i] = name;
            return i;
        }
    }
    return -1;
}

std::uint32_t LayerRegistry::GetMask(std::initializer_list<const char*> names) const {
    std::uint32_t mask = 0;
    for (const char* name : names) {
        // "Water" and "UI" give 16 | 32 = 48.
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace zr
