/*
 * Walks the canvases in the UI system's order and appends vertices, indices and batches to a
 * DrawList. Build picks a projection for each canvas, AddGraphic turns one graphic and its effect
 * copies into geometry, and UseBatch chooses the batch that receives it. UseBatch must run before
 * the indices are appended, because it compares the batch's end with the end of the index list,
 * and AddGraphic must then raise indexCount by what it added. Order in the list is paint order, so
 * only the last batch can grow.
 */
#include "platform/window/UiDrawListBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEffect.h"
#include "platform/ui/UISystem.h"

namespace zr {

// A null pointer argument means the caller does not use that slot. A pointer to an empty
// shared_ptr is a real request: an image without a sprite needs the texture slot to stay empty.
void UiDrawListBuilder::UseBatch(DrawList& list, const Target& target,
                                 const std::shared_ptr<const Texture>* texture,
                                 const std::shared_ptr<const Texture>* atlas) {
    const int index = static_cast<int>(list.uiIndices.size());
    if (!list.ui.empty()) {
        UiBatch& last = list.ui.back();
        // A batch is one unbroken run of indices. One that starts at 12 and holds 6 can grow only
        // while the list ends at 18.
        const bool sameTarget = last.depthTest == target.depthTest &&
                                last.viewProjection == target.viewProjection &&
                                last.firstIndex + last.indexCount == index;
        // An empty last.texture is ambiguous, so batchTextureSet_ tells whether an image has
        // already claimed the slot. A batch holding only text can still take a sprite; one begun
        // by a plain image cannot.
        const bool textureFits = !texture || !batchTextureSet_ || last.texture == *texture;
        const bool atlasFits = !atlas || !last.atlas || last.atlas == *atlas;
        if (sameTarget && textureFits && atlasFits) {
            if (texture && !batchTextureSet_) {
                last.texture = *texture;
                batchTextureSet_ = true;
            }
            if (atlas && !last.atlas) last.atlas = *atlas;
            return;
        }
    }
    UiBatch batch;
    batch.viewProjection = target.viewProjection;
    batch.depthTest = target.depthTest;
    batch.firstIndex = index;
    batchTextureSet_ = texture != nullptr;
    if (texture) batch.texture = *texture;
    if (atlas) batch.atlas = *atlas;
    list.ui.push_back(std::move(batch));
}

void UiDrawListBuilder::Build(World& world, glm::vec2 screenSize, DrawList& list) {
    UISystem* ui = world.FindSystem<UISystem>();
    if (!ui) return;
    // Layout must be current before any rect or text quad is read below.
    ui->UpdateLayout();
    // Maps pixels with the origin at the bottom left to clip space: on a 720 by 1280 screen, (360,
    // 640) lands at (0, 0). The deep z range keeps elements with a z offset from being clipped.
    const glm::mat4 overlay =
        glm::orthoLH_NO(0.0f, screenSize.x, 0.0f, screenSize.y, -10000.0f, 10000.0f);
    for (Canvas* canvas : ui->Canvases()) {
        Target target{overlay, false};
        if (canvas->renderMode == RenderMode::WorldSpace) {
            Camera* camera = canvas->EventCamera();
            // Without a camera a world-space canvas has no projection, so it is left out.
            if (!camera) continue;
            target = {camera->ProjectionMatrix() * camera->ViewMatrix(), true};
        }
        UISystem::CollectGraphics(*canvas, graphics_);
        for (Graphic* graphic : graphics_)
            AddGraphic(world, *graphic, target, list);
    }
}

void UiDrawListBuilder::AddGraphic(World& world, Graphic& graphic, const Target& target,
                                   DrawList& list) {
    const glm::mat4& model = graphic.GetTransform().LocalToWorldMatrix();
    const RectTransform* rect = graphic.GetRectTransform();
    if (!rect) return;
    const Color color = graphic.GetColor();

    // Each copy: (offset in canvas units, colour); the graphic itself comes last.
    std::vector<std::pair<glm::vec2, Color>>& copies = copies_;
    copies.clear();
    for (const auto& component : graphic.GetGameObject().Components()) {
        const UIEffect* effect = GameObject::As<UIEffect>(*component);
        // Dead or disabled effects add no copies.
        if (!effect || !component->IsAlive() || !effect->IsEnabled()) continue;
        const Color tint = effect->ColorFor(color);
        for (const glm::vec2& offset : effect->Offsets())
            copies.emplace_back(offset, tint);
    }
    // Last in the list means painted over its effects. An effect with four offsets and another
    // with one give six copies in all.
    copies.emplace_back(glm::vec2(0.0f), color);

    if (auto* image = dynamic_cast<Image*>(&graphic)) {
        BuildImageMesh(*image, rect->GetRect(), image_);
        if (image_.indices.empty()) return;
        const std::shared_ptr<const Texture> texture =
            image->sprite.empty() ? nullptr
                                  : RenderRegistry::Of(world).textures.Find(image->sprite);
        const glm::vec2 size = image_.rect.Size();
        for (const auto& [offset, tint] : copies) {
            // Skipped before UseBatch, so an invisible copy does not start an empty batch.
            if (tint.a <= 0.0f) continue;
            UseBatch(list, target, &texture, nullptr);
            // Mesh indices count from the mesh's own first vertex. Adding base makes them
            // positions in the shared list: with 40 vertices already there, index 3 becomes 43.
            const auto base = static_cast<std::uint32_t>(list.uiVertices.size());
            for (const ImageVertex& v : image_.vertices) {
                UiVertex out;
                // The offset is added before the model matrix, so effect copies rotate and scale
                // with the graphic.
                out.position = glm::vec3(model * glm::vec4(v.position + offset, 0.0f, 1.0f));
                out.uv = v.uv;
                out.color = tint.ToVec4();
                out.rectSize = size;
                out.cornerRadius = image->cornerRadius;
                list.uiVertices.push_back(out);
            }
            for (std::uint16_t i : image_.indices)
                list.uiIndices.push_back(base + i);
            list.ui.back().indexCount += static_cast<int>(image_.indices.size());
        }
        return;
    }

    if (auto* text = dynamic_cast<Text*>(&graphic)) {
        const TextLayout& layout = text->GetLayout();
        if (layout.quads.empty()) return;
        const std::shared_ptr<const Texture>& atlas = text->GetFontAsset().Atlas();
        if (!atlas) return;
        for (const auto& [offset, tint] : copies) {
            if (tint.a <= 0.0f) continue;
            UseBatch(list, target, nullptr, &atlas);
            const glm::vec4 rgba = tint.ToVec4();
            for (const GlyphQuad& q : layout.quads) {
                const auto base = static_cast<std::uint32_t>(list.uiVertices.size());
                // Corners and uvs run around the quad in the same order, so each corner gets its
                // matching atlas point.
                const glm::vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
                const glm::vec2 uvs[4] = {
                    q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
                for (int c = 0; c < 4; ++c) {
                    UiVertex out;
                    out.position = glm::vec3(model * glm::vec4(corners[c] + offset, 0.0f, 1.0f));
                    out.uv = uvs[c];
                    out.color = rgba;
                    // Marks text vertices, since one batch may hold both images and text.
                    out.fromAtlas = 1.0f;
                    list.uiVertices.push_back(out);
                }
                // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9,
                // 10 and 8, 10, 11.
                list.uiIndices.insert(list.uiIndices.end(),
                                      {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            // Six indices per glyph, so three glyphs add 18.
            list.ui.back().indexCount += static_cast<int>(layout.quads.size() * 6);
        }
    }
}

}  // namespace zr
