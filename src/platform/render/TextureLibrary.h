#pragma once
// TextureLibrary: textures by name, for what names its texture in data (UI sprites, particle
// and trail textures). Procedural textures are registered in code; an unknown name draws as
// plain white with one warning per name.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render/Texture.h"

namespace zr {

class TextureLibrary {
  public:
    // Names a texture (replacing an earlier one of that name).
    void Register(const std::string& name, std::shared_ptr<Texture> texture);
    bool Contains(const std::string& name) const { return textures_.count(name) != 0; }
    // The texture of that name; null for an empty name; white (and a warning) when unknown.
    std::shared_ptr<Texture> Find(const std::string& name);

  private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::set<std::string> warned_;
    std::shared_ptr<Texture> white_;
};

}  // namespace zr
