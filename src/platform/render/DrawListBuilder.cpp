// Sections: frustum helpers; the view, light and settings; mesh renderers (culling, opaque
// batches by counting sort, transparent back to front); blob shadows; particles; trails.

#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/TrailRenderer.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace zr {

namespace {

// Room taken up front, so that play never grows the kept buffers: about twice what level 14 with
// its horde copied to 600 zombies needs at most (70 looks, 1300 instances, 12300 bone rows, 3700
// sprite vertices).
constexpr std::size_t kBatchRoom = 256;
constexpr std::size_t kInstanceRoom = 4096;
// Counted in matrix rows, three to a bone, so this holds 10922 bones.
constexpr std::size_t kBoneRoom = 1 << 15;
constexpr std::size_t kSpriteVertexRoom = 8192;

// a < b as a strict weak order even with NaN (after every number), so that std::sort stays
// safe. With an index as the tie-break it orders as std::stable_sort would, without the
// buffer stable_sort allocates on every call.
bool Below(float a, float b) {
    // Below(1, NaN) is true, while Below(NaN, 1) and Below(NaN, NaN) are false.
    return std::isnan(b) ? !std::isnan(a) : a < b;
}

// Frustum planes (inward normals, xyz·p + w >= 0 inside) of a GL-style clip matrix.
void ExtractPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    // glm indexes by column first, so each row is gathered across the four columns. Clip space
    // keeps -w <= x, y, z <= w, and each inequality gives one plane, such as w + x >= 0 for the
    // left side. The near plane, row3 + row2, relies on the -1 to 1 depth range that the camera's
    // projection uses.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
    // Dividing by the normal's length makes the plane test a true distance, which SphereVisible
    // needs to compare it with a radius.
    for (int i = 0; i < 6; ++i)
        planes[i] /= glm::length(glm::vec3(planes[i]));
}

// Rejects a sphere only when it lies wholly behind one plane. A sphere near a corner of the
// frustum can pass while being outside, which costs a draw but never loses a visible object.
bool SphereVisible(const glm::vec4 planes[6], const glm::vec3& centre, float radius) {
    for (int i = 0; i < 6; ++i) {
        if (glm::dot(glm::vec3(planes[i]), centre) + planes[i].w < -radius) return false;
    }
    return true;
}

float MaxScale(const glm::mat4& m) {
    // Compares squared column lengths and takes one root at the end. The largest axis is used so
    // that a bounding radius still encloses a mesh scaled unevenly: scales 1, 3 and 2 give 3.
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                               glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

std::size_t DrawListBuilder::KeyHash::operator()(const Key& key) const {
    // Meshes and textures are hashed by address, so two equal copies count as different looks. The
    // hash only picks where probing starts; BatchSlot decides a match by comparing whole keys.
    std::size_t h = std::hash<const void*>()(key.mesh);
    h ^= std::hash<const void*>()(key.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(key.blend) * 31u + (key.unlit ? 7u : 0u) +
         (key.doubleSided ? 13u : 0u) + (key.vertexColors ? 17u : 0u) + (key.skinned ? 19u : 0u);
    return h;
}

DrawListBuilder::DrawListBuilder()
    : shadowMesh_(std::make_shared<Mesh>(MeshBuilder::Quad())),
      softDot_(Texture::RadialBlob(64, 0.15f)) {
    // The slot count must be a power of two, because BatchSlot wraps with a bit mask. It starts at
    // 512 and GrowBatchSlots doubles it, which keeps the rule.
    batchSlots_.resize(kBatchRoom * 2);
    batchLooks_.reserve(kBatchRoom);
    batchReach_.reserve(kBatchRoom);
    counts_.reserve(kBatchRoom + 1);
    order_.reserve(kBatchRoom);
    itemBatch_.reserve(kInstanceRoom);
    items_.reserve(kInstanceRoom);
    transparent_.reserve(kBatchRoom);
    trailPoints_.reserve(kBatchRoom);
}

void DrawListBuilder::MakeRoom(DrawList& list) {
    // The instance buffer's capacity stands for the whole list. Clear keeps allocations, so a list
    // that has been through here once returns at this test.
    if (list.instances.capacity() >= kInstanceRoom) return;
    list.instances.reserve(kInstanceRoom);
    list.bones.reserve(kBoneRoom);
    list.opaque.reserve(kBatchRoom);
    list.shadows.reserve(1);
    list.transparent.reserve(kBatchRoom);
    list.spriteVertices.reserve(kSpriteVertexRoom);
    // A particle quad has four vertices and six indices, hence one and a half times the vertex
    // room: 8192 vertices go with 12288 indices.
    list.spriteIndices.reserve(kSpriteVertexRoom * 3 / 2);
    list.particles.reserve(kBatchRoom);
    list.trails.reserve(kBatchRoom);
    list.uiVertices.reserve(kSpriteVertexRoom * 2);  // the UI's share is filled after this
    list.uiIndices.reserve(kSpriteVertexRoom * 3);
    list.ui.reserve(kBatchRoom);
}

// Finds the slot for a look, or claims one with batch -1, which tells the caller to create the
// batch. Slots from earlier frames count as free because their frame number differs, so the table
// needs no clearing. The reference lasts only until the next call, which may grow the table.
DrawListBuilder::Slot& DrawListBuilder::BatchSlot(const Key& key) {
    // Growing before the search keeps the table at most half full, so probing is sure to reach a
    // free slot. With 512 slots, the table doubles on the first call after 256 looks are in use.
    if ((batchesThisFrame_ + 1) * 2 > batchSlots_.size()) GrowBatchSlots();
    const std::size_t mask = batchSlots_.size() - 1;
    for (std::size_t i = KeyHash()(key) & mask;; i = (i + 1) & mask) {
        Slot& slot = batchSlots_[i];
        if (slot.frame != frame_) {
            slot = {key, -1, frame_};
            ++batchesThisFrame_;
            return slot;
        }
        if (slot.key == key) return slot;
    }
}

void DrawListBuilder::GrowBatchSlots() {
    std::vector<Slot> old(batchSlots_.size() * 2);
    old.swap(batchSlots_);
    // Reinserting goes through BatchSlot, which counts each look again, so the count must restart
    // at zero. The doubled table has room for them all, so these calls do not grow it further.
    batchesThisFrame_ = 0;
    for (const Slot& slot : old) {
        if (slot.frame == frame_) BatchSlot(slot.key).batch = slot.batch;
    }
}

// Fills the list in dependent steps: the camera, light and fog values come first because the
// culling tests in the Add methods read them. AddRenderers must finish before the bones are
// padded, since bone indices are taken from the list's length. The list is cleared first, so
// nothing carries over from its previous frame.
void DrawListBuilder::Build(World& world, const Camera& camera, glm::vec2 viewportSize,
                            DrawList& list) {
    list.Clear();
    MakeRoom(list);
    list.hasCamera = true;
    list.viewportSize = viewportSize;
    list.view = camera.ViewMatrix();
    list.projection = camera.ProjectionMatrix();
    list.viewProjection = list.projection * list.view;
    list.cameraPosition = camera.GetTransform().Position();
    RenderRegistry& registry = RenderRegistry::Of(world);
    // This is a copy, so the sun direction settled below changes the frame's settings and not the
    // registry's.
    list.settings = registry.settings;
    if (Light* light = Light::Main(world)) {
        list.lightDirection = glm::normalize(light->GetTransform().Forward());
        list.lightColor =
            glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    } else {
        list.lightDirection = glm::vec3(0.0f, -1.0f, 0.0f);
        list.lightColor = glm::vec3(0.0f);
    }
    // A zero sun direction means the sun follows the light and sits opposite to its travel. With
    // no light either, the default downward direction puts the sun straight overhead. The test
    // also keeps normalize from dividing by zero.
    if (glm::length(list.settings.skybox.sunDirection) < 1e-6f) {
        list.settings.skybox.sunDirection = -list.lightDirection;
    } else {
        list.settings.skybox.sunDirection = glm::normalize(list.settings.skybox.sunDirection);
    }
    ExtractPlanes(list.viewProjection, planes_);
    const RenderSettings& look = list.settings;
    eye_ = list.cameraPosition;
    // The third column of the inverse view is the camera's forward axis in world space, used to
    // measure depth for fog and sorting.
    viewAxis_ = glm::vec3(glm::inverse(list.view)[2]);
    fogEnd_ = look.fogEndDistance;
    floorHeight_ = look.floorHeight;
    const glm::vec2 edge =
        look.floorHalfSize - glm::abs(glm::vec2(eye_.x, eye_.z) - look.floorCentre);
    // The shortest way from the eye to a floor edge, capped by the far plane. With half size 50,
    // centre 0 and the eye at x 20, z 0, the edges are 30 and 50 away, so the reach is at most 30.
    // It turns negative when the eye is off the floor, and fogHides_ is then false.
    floorReach_ = std::min({edge.x, edge.y, camera.farClipPlane});
    fogOn_ = look.fog && look.fogEndDistance >= look.fogStartDistance;
    fogHides_ = fogOn_ && floorReach_ > 0.0f && eye_.y > floorHeight_;

    AddRenderers(world, list);
    // The GPU reads the bones in whole rows of texels.
    const std::size_t width = DrawList::kBoneTextureWidth;
    // Rounds up to full rows: 300 bones take 900 texels and are padded to 1536, two rows of 768.
    if (!list.bones.empty())
        list.bones.resize((list.bones.size() + width - 1) / width * width, glm::vec4(0.0f));
    AddShadows(world, list);
    AddParticles(world, list);
    AddTrails(world, list);
}

// Gathers visible renderers in one pass, then writes their instances in two runs: opaque ones
// grouped by look, then transparent ones by depth. Both kinds share batchLooks_, so a look's index
// means the same in either run.
void DrawListBuilder::AddRenderers(World& world, DrawList& list) {
    // A new frame number frees all the slots claimed in the last frame; the count of used slots
    // must restart with it.
    ++frame_;
    batchesThisFrame_ = 0;
    batchLooks_.clear();
    batchReach_.clear();
    itemBatch_.clear();
    items_.clear();
    transparent_.clear();

    for (MeshRenderer* renderer : RenderRegistry::Of(world).Renderers()) {
        const Mesh* mesh = renderer->mesh.get();
        const Material* material = renderer->material.get();
        if (!mesh || !material || mesh->TriangleCount() == 0) continue;
        const SkinnedMeshRenderer* body =
            renderer->IsSkinned() ? static_cast<const SkinnedMeshRenderer*>(renderer) : nullptr;
        const Transform* placed = &renderer->GetTransform();
        // A skinned body is placed by its first bone, not by its own transform. With no bones, or
        // with the first one gone, it is skipped.
        if (body) placed = body->bones.empty() ? nullptr : body->bones.front().Get();
        if (!placed) continue;
        const glm::mat4& model = placed->LocalToWorldMatrix();
        const glm::vec3 centre =
            glm::vec3(model * glm::vec4(body ? glm::vec3(0.0f) : mesh->boundsCenter, 1.0f));
        const float worldRadius = (body ? body->reach : mesh->boundsRadius) * MaxScale(model);
        if (!SphereVisible(planes_, centre, worldRadius) || HiddenInFog(centre, worldRadius)) {
            ++list.culledRenderers;
            continue;
        }
        const std::shared_ptr<const Mesh>* drawn = &renderer->mesh;
        // Once the whole sphere is past the fog's end, a mesh may supply a replacement for that
        // case. An empty replacement means that nothing is drawn, and the culled count does not
        // include it.
        if (mesh->inFog && fogHides_ && FullyFogged(centre, worldRadius)) {
            drawn = &mesh->inFog;
            mesh = drawn->get();
            if (mesh->TriangleCount() == 0) continue;
        } else if (!mesh->fartherDetail.empty()) {
            const float distance = glm::length(centre - eye_);
            // Stops at the first level that is still too near, so levels must be listed by rising
            // distance. With levels at 20 and 40, a distance of 30 picks the first. A level with
            // no mesh or no triangles hides the object from there on.
            for (const MeshDetail& detail : mesh->fartherDetail) {
                if (distance < detail.distance) break;
                drawn = &detail.mesh;
            }
            mesh = drawn->get();
            if (!mesh || mesh->TriangleCount() == 0) continue;
        }
        const Key key{mesh,
                      material->texture.get(),
                      material->blend,
                      material->unlit,
                      material->doubleSided,
                      material->vertexColors,
                      body != nullptr};
        Slot& slot = BatchSlot(key);
        // The first renderer with this look creates the batch. The key holds raw pointers, while
        // the batch takes shared ownership, which keeps the mesh and texture alive as long as the
        // list needs them.
        if (slot.batch < 0) {
            slot.batch = static_cast<int>(batchLooks_.size());
            MeshBatch look;
            look.mesh = *drawn;
            look.texture = material->texture;
            look.blend = material->blend;
            look.unlit = material->unlit;
            look.doubleSided = material->doubleSided;
            look.vertexColors = material->vertexColors;
            look.skinned = body != nullptr;
            batchLooks_.push_back(std::move(look));
            batchReach_.push_back(0.0f);
        }
        // Bones are added only after culling and detail choice, so skipped bodies take no room.
        // The index travels as a float in emission.w.
        const float firstBone = body ? static_cast<float>(AddBones(*body, list)) : 0.0f;
        const InstanceData data{
            model, material->color.ToVec4(),
            glm::vec4(material->emission.r, material->emission.g, material->emission.b, firstBone)};
        if (material->blend == BlendMode::Opaque) {
            // A look's reach is its largest opaque instance, and it decides the drawing order
            // further down.
            float& reach = batchReach_[static_cast<std::size_t>(slot.batch)];
            reach = std::max(reach, worldRadius);
            itemBatch_.push_back(slot.batch);
            items_.push_back(data);
        } else {
            // Depth is measured along the view axis, not as straight distance. The running index
            // breaks ties, so that equal depths keep the registry's order from frame to frame.
            transparent_.push_back({glm::dot(centre - eye_, viewAxis_), slot.batch, data,
                                    static_cast<int>(transparent_.size())});
        }
    }

    // Opaque: counting sort of the instances by batch, so each batch is one contiguous run.
    counts_.assign(batchLooks_.size() + 1, 0);
    // Counts go one place up so that the running sum turns them into start positions. Items in
    // batches 1, 0, 1 give 0, 1, 2 and then 0, 1, 3: batch 1 starts at 1 and holds 3 - 1 = 2
    // instances.
    for (int b : itemBatch_)
        ++counts_[b + 1];
    for (std::size_t b = 1; b < counts_.size(); ++b)
        counts_[b] += counts_[b - 1];
    const int first = static_cast<int>(list.instances.size());
    list.instances.resize(first + items_.size());
    // Small things first, the ground last: what lies in front hides what is drawn later, and
    // hidden fragments are never shaded.
    order_.clear();
    for (std::size_t b = 0; b < batchLooks_.size(); ++b) {
        // Looks used only by transparent items have no opaque instances and would make empty
        // batches.
        if (counts_[b + 1] > counts_[b]) order_.push_back(static_cast<int>(b));
    }
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        const float reachA = batchReach_[static_cast<std::size_t>(a)];
        const float reachB = batchReach_[static_cast<std::size_t>(b)];
        return Below(reachA, reachB) || (!Below(reachB, reachA) && a < b);
    });
    // The ranges must be read here, before the copy below moves the start positions in counts_.
    for (int b : order_) {
        MeshBatch batch = batchLooks_[static_cast<std::size_t>(b)];
        batch.firstInstance = first + counts_[b];
        batch.instanceCount = counts_[b + 1] - counts_[b];
        list.opaque.push_back(std::move(batch));
    }
    // Each write advances its batch's start, so the next item of that batch lands beside it and
    // keeps the order in which renderers were visited.
    for (std::size_t i = 0; i < items_.size(); ++i)
        list.instances[first + counts_[itemBatch_[i]]++] = items_[i];

    // Transparent: far to near; neighbours with the same look share a batch.
    std::sort(transparent_.begin(), transparent_.end(), [](const Sorted& a, const Sorted& b) {
        return Below(b.depth, a.depth) || (!Below(a.depth, b.depth) && a.order < b.order);
    });
    for (const Sorted& item : transparent_) {
        const int index = static_cast<int>(list.instances.size());
        list.instances.push_back(item.data);
        const MeshBatch& look = batchLooks_[item.batch];
        // Only the last batch can take the item: joining an earlier one would break both the
        // far-to-near order and the unbroken run of instances. Looks A, A, B, A therefore make
        // three batches.
        if (!list.transparent.empty()) {
            MeshBatch& last = list.transparent.back();
            if (last.mesh == look.mesh && last.texture == look.texture &&
                last.blend == look.blend && last.unlit == look.unlit &&
                last.doubleSided == look.doubleSided && last.vertexColors == look.vertexColors &&
                last.skinned == look.skinned) {
                ++last.instanceCount;
                continue;
            }
        }
        MeshBatch batch = look;
        batch.firstInstance = index;
        batch.instanceCount = 1;
        list.transparent.push_back(std::move(batch));
    }
}

bool DrawListBuilder::FullyFogged(const glm::vec3& centre, float radius) const {
    // Tests the sphere's nearest depth: with the fog ending at 95, a sphere at depth 100 with
    // radius 5 just qualifies.
    return fogOn_ && glm::dot(centre - eye_, viewAxis_) - radius >= fogEnd_;
}

// Being fully fogged is not enough to skip an object, since its outline could still show against
// the sky. This also asks that fogged floor lies behind all of it.
bool DrawListBuilder::HiddenInFog(const glm::vec3& centre, float radius) const {
    if (!fogHides_ || !FullyFogged(centre, radius)) return false;
    const glm::vec3 toCentre = centre - eye_;
    const float below = eye_.y - (centre.y + radius);  // its top under the eye line
    if (!(below > 0.0f)) return false;                 // it may stand against the sky
    // Every ray through it runs on down to the floor within this distance (its far side,
    // scaled by how much farther the floor lies below the eye than its top), where the floor
    // is as fogged; past the floor's edge or the far plane the sky would show instead.
    const float floorAt = (glm::length(toCentre) + radius) * (eye_.y - floorHeight_) / below;
    return floorAt < floorReach_;
}

int DrawListBuilder::AddBones(const SkinnedMeshRenderer& body, DrawList& list) {
    const int first = static_cast<int>(list.bones.size() / 3);
    for (const Ref<Transform>& ref : body.bones) {
        const Transform* bone = ref.Get();
        // A missing bone still writes an identity matrix, so the bones after it keep their places
        // in the run.
        const glm::mat4 m = bone ? bone->LocalToWorldMatrix() : glm::mat4(1.0f);
        // Only three rows are stored, as the fourth row of such a matrix is always 0, 0, 0, 1. The
        // returned index counts bones, not rows.
        for (int row = 0; row < 3; ++row)
            list.bones.emplace_back(m[0][row], m[1][row], m[2][row], m[3][row]);
    }
    return first;
}

// Lays one flat quad per visible shadow and draws them all as a single batch. That works because
// they share mesh and texture, and each one's opacity goes in its instance colour.
void DrawListBuilder::AddShadows(World& world, DrawList& list) {
    const int first = static_cast<int>(list.instances.size());
    for (BlobShadow* shadow : RenderRegistry::Of(world).Shadows()) {
        const float opacity = shadow->CurrentOpacity();
        if (opacity <= 0.0f) continue;
        const Transform& t = shadow->GetTransform();
        const glm::vec3 p = t.Position();
        glm::vec3 forward = t.Forward();
        forward.y = 0.0f;
        // An object facing straight up or down has no heading left once y is dropped, so a fixed
        // one avoids normalizing a zero vector.
        if (glm::length(forward) < 1e-4f) forward = glm::vec3(0, 0, 1);
        forward = glm::normalize(forward);
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        // The small lift keeps the disc from sharing its depth with a ground surface at
        // groundHeight.
        const glm::vec3 centre(p.x, shadow->groundHeight + 0.03f, p.z);
        const float radius = std::max(shadow->size.x, shadow->size.y) * 0.5f;
        if (!SphereVisible(planes_, centre, radius) || HiddenInFog(centre, radius)) continue;
        glm::mat4 model(1.0f);
        model[0] = glm::vec4(right * shadow->size.x, 0.0f);
        model[1] = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
        model[2] = glm::vec4(forward * shadow->size.y, 0.0f);
        model[3] = glm::vec4(centre, 1.0f);
        list.instances.push_back({model, glm::vec4(0.0f, 0.0f, 0.0f, opacity), glm::vec4(0.0f)});
    }
    const int count = static_cast<int>(list.instances.size()) - first;
    if (count == 0) return;
    MeshBatch batch;
    batch.mesh = shadowMesh_;
    batch.texture = softDot_;
    batch.blend = BlendMode::Alpha;
    batch.unlit = true;
    batch.firstInstance = first;
    batch.instanceCount = count;
    list.shadows.push_back(std::move(batch));
}

// Adds an index range, or extends the last batch when the look matches and the ranges touch. Only
// the last batch is tried, so the drawing order stays as given. An empty range adds nothing, as
// when all of an effect's particles were culled.
void DrawListBuilder::AddSpriteBatch(std::vector<SpriteBatch>& batches,
                                     std::shared_ptr<const Texture> texture, BlendMode blend,
                                     int firstIndex, int indexCount) {
    if (indexCount == 0) return;
    if (!batches.empty()) {
        SpriteBatch& last = batches.back();
        if (last.texture == texture && last.blend == blend &&
            last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += indexCount;
            return;
        }
    }
    batches.push_back({std::move(texture), blend, firstIndex, indexCount});
}

void DrawListBuilder::AddParticles(World& world, DrawList& list) {
    const glm::mat4 toWorld = glm::inverse(list.view);
    // The quads are spanned by the camera's own right and up axes, so they face the view wherever
    // they are.
    const glm::vec3 right = glm::normalize(glm::vec3(toWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(toWorld[1]));
    TextureLibrary& textures = RenderRegistry::Of(world).textures;
    for (ParticleEffect* effect : ComponentList<ParticleEffect>::Of(world).Items()) {
        if (!effect->IsEnabled() || effect->Particles().empty()) continue;
        const glm::mat4 simToWorld = effect->SimulationToWorld();
        const int firstIndex = static_cast<int>(list.spriteIndices.size());
        for (const Particle& p : effect->Particles()) {
            const glm::vec3 centre = glm::vec3(simToWorld * glm::vec4(p.position, 1.0f));
            const float half = p.size * 0.5f;
            // A quad's corner lies about 1.414 half sizes from its centre, so 1.5 covers the whole
            // sprite at any angle.
            if (!SphereVisible(planes_, centre, half * 1.5f)) continue;
            const glm::vec4 color = p.color.ToVec4();
            const auto base = static_cast<std::uint32_t>(list.spriteVertices.size());
            const glm::vec3 r = right * half;
            const glm::vec3 u = up * half;
            list.spriteVertices.push_back({centre - r - u, {0, 1}, color});
            list.spriteVertices.push_back({centre - r + u, {0, 0}, color});
            list.spriteVertices.push_back({centre + r + u, {1, 0}, color});
            list.spriteVertices.push_back({centre + r - u, {1, 1}, color});
            // Two triangles share the diagonal from base to base + 2.
            list.spriteIndices.insert(list.spriteIndices.end(),
                                      {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        std::shared_ptr<const Texture> texture =
            effect->texture.empty() ? softDot_ : textures.Find(effect->texture);
        AddSpriteBatch(list.particles, std::move(texture),
                       effect->additive ? BlendMode::Additive : BlendMode::Alpha, firstIndex,
                       static_cast<int>(list.spriteIndices.size()) - firstIndex);
    }
}

// Builds a ribbon for each trail from a pair of vertices at each point, widened across the line of
// sight so that its flat side faces the camera.
void DrawListBuilder::AddTrails(World& world, DrawList& list) {
    TextureLibrary& textures = RenderRegistry::Of(world).textures;
    std::vector<TrailPoint>& points = trailPoints_;
    for (TrailRenderer* trail : ComponentList<TrailRenderer>::Of(world).Items()) {
        if (!trail->IsEnabled()) continue;
        points.assign(trail->Points().begin(), trail->Points().end());
        // While emitting, the object's present position is added as a last point of age zero, so
        // the ribbon reaches the object. The points are copied to a scratch list first, which
        // leaves the trail's own untouched.
        if (trail->IsEmitting()) points.push_back({trail->GetTransform().Position(), 0.0f});
        // Two points make the shortest ribbon, and n - 1 below must not be zero.
        if (points.size() < 2) continue;
        const glm::vec4 color = trail->GetColor().ToVec4();
        const int firstIndex = static_cast<int>(list.spriteIndices.size());
        const auto n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 p = points[i].position;
            // The direction runs from the previous point to the next, which smooths bends; at the
            // ends the point itself stands in for the missing neighbour.
            const glm::vec3 along =
                points[std::min(i + 1, n - 1)].position - points[i == 0 ? 0 : i - 1].position;
            glm::vec3 side = glm::cross(along, list.cameraPosition - p);
            // The cross product vanishes when points coincide or the trail runs straight at the
            // camera, so a fixed side replaces it.
            side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(1, 0, 0);
            const float half = trail->WidthAt(points[i].age) * 0.5f;
            const float u = static_cast<float>(i) / static_cast<float>(n - 1);
            const auto base = static_cast<std::uint32_t>(list.spriteVertices.size());
            list.spriteVertices.push_back({p - side * half, {u, 0.0f}, color});
            list.spriteVertices.push_back({p + side * half, {u, 1.0f}, color});
            // The last two indices used here belong to the next point's pair, so the final point
            // adds vertices but no triangles.
            if (i + 1 < n) {
                list.spriteIndices.insert(list.spriteIndices.end(),
                                          {base, base + 1, base + 3, base, base + 3, base + 2});
            }
        }
        std::shared_ptr<const Texture> texture =
            trail->texture.empty() ? nullptr : textures.Find(trail->texture);
        AddSpriteBatch(list.trails, std::move(texture),
                       trail->additive ? BlendMode::Additive : BlendMode::Alpha, firstIndex,
                       static_cast<int>(list.spriteIndices.size()) - firstIndex);
    }
}

}  // namespace zr
