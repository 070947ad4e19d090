#pragma once
// UiDrawListBuilder: turns the world's UI canvases into the UI phase of a DrawList, in the UI
// system's draw order. Images become their fill geometry (rounded corners in the shader),
// texts their glyph quads from their font's own atlas texture, and Shadow / Outline effects copies
// drawn before their graphic. Neighbouring quads that share textures and a canvas share a batch.

#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/DrawList.h"
#include "platform/ui/ImageMesh.h"

namespace zr {

class Graphic;
class World;

class UiDrawListBuilder {
  public:
    // Appends the UI seen on a screen of `screenSize` pixels to `list`.
    void Build(World& world, glm::vec2 screenSize, DrawList& list);

  private:
    struct Target {
        glm::mat4 viewProjection;
        bool depthTest;
    };
    void AddGraphic(World& world, Graphic& graphic, const Target& target, DrawList& list);
    // Starts or continues a batch for quads needing `texture` (images) or `atlas` (text).
    void UseBatch(DrawList& list, const Target& target,
                  const std::shared_ptr<const Texture>* texture,
                  const std::shared_ptr<const Texture>* atlas);

    std::vector<Graphic*> graphics_;                   // scratch, kept between frames
    std::vector<std::pair<glm::vec2, Color>> copies_;  // scratch: effect copies of a graphic
    ImageMesh image_;
    bool batchTextureSet_ = false;
};

}  // namespace zr
