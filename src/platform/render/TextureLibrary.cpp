/*
 * Looks names up in a map; unregistered names share one white texture, created at the first miss.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/log/Log.h"

namespace zr {

void TextureLibrary::Register(const std::string& name, std::shared_ptr<Texture> texture) {
    textures_[name] = std::move(texture);
}

std::shared_ptr<Texture> TextureLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    const auto found = textures_.find(name);
    // A name registered with a null pointer counts as unknown here, although Contains finds it.
    if (found != textures_.end() && found->second) return found->second;
    if (warned_.insert(name).second) LogWarning("texture \"{}\" is not registered", name);
    if (!white_) white_ = Texture::White();
    return white_;
}

}  // namespace zr
