// Sections: shader compile helpers; GPU copies of meshes and textures (upload, re-upload on a
// new version, pruning); set-up and shutdown; one frame (opaque, sky, blob shadows,
// transparent, particles and trails, UI); read-back.

#include "platform/render/GlRenderer.h"

#include "platform/render/Gl.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/GlShaders.h"

namespace zr {

namespace {

// Turns a finished DrawList into OpenGL calls and keeps the GPU copies of the meshes and textures
// it refers to. Initialize builds the shader programs, shared buffers and small textures into a
// State, and Draw issues nothing until that has succeeded. During Draw, batches ask the State for
// a vertex array or texture by source pointer, which uploads the data on first use or when its
// version has changed. The passes lean on GL state left by the ones before them, such as the depth
// mask, active texture unit and bound vertex array, so their order matters. Shutdown must run
// while the context is still current.
constexpr int kPruneEveryFrames = 120;
// Caps the log lines, not the count: a GL error repeated each frame would otherwise flood the log,
// while stats_.glErrors goes on counting.
constexpr int kMaxLoggedErrors = 8;

// Joins four strings into one shader: the version comes first because GLSL wants #version ahead of
// other code, then the defines that pick a variant, then the stage's library so the body can use
// it. Returns 0 on failure, which cannot clash with a real shader name.
GLuint Compile(GLenum kind, const char* body, const char* label, const char* defines) {
    const GLuint shader = glCreateShader(kind);
    const char* library = kind == GL_VERTEX_SHADER ? glsl::kVertexLibrary : glsl::kFragmentLibrary;
    const char* sources[4] = {glsl::kGlslVersion, defines, library, body};
    glShaderSource(shader, 4, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        LogError("renderer: {} shader does not compile: {}", label, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages before checking either, so one run logs the errors of both. Returns 0 on
// failure with nothing left allocated; on success the caller owns the program.
GLuint Link(const char* vertex, const char* fragment, const char* label, const char* defines = "") {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, label, defines);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, label, defines);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The attached shaders are only marked for deletion here; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        LogError("renderer: {} program does not link: {}", label, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Sets only the blend state; the depth mask is up to the caller.
void SetBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Colour is mixed by source alpha: 0.4 at alpha 0.25 over 0.8 gives 0.1 + 0.6 = 0.7.
            // Alpha has its own factors so that an opaque target stays opaque: 0.25 + 1 * 0.75 =
            // 1.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// With a buffer bound, GL reads these pointer arguments as byte offsets into it.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// The one way data reaches a GL buffer: meshes once (static), the frame's instances, sprites
// and UI every frame (stream).
template <class T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data, GLenum usage) {
    // An element array binding is stored in the bound vertex array, so callers uploading indices
    // must bind the right vertex array first. The buffer stays bound afterwards.
    glBindBuffer(target, buffer);
    // Replaces the whole store, so the buffer follows the vector's size up or down and no earlier
    // contents survive.
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), usage);
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// All the GL names the renderer owns. It has no destructor that frees them, so FreeAll must run
// before a State is dropped.
struct GlRenderer::State {
    struct Program {
        GLuint id = 0;
        // By the literal's address: a look-up per uniform per frame allocates nothing.
        std::unordered_map<const char*, GLint> locations;
        // Asks GL once per name and then serves the cached answer, including -1 for a uniform the
        // program lacks, which glUniform calls ignore. Pass string literals only, since the key is
        // the pointer and not the text.
        GLint At(const char* name) {
            auto found = locations.find(name);
            if (found != locations.end()) return found->second;
            const GLint location = glGetUniformLocation(id, name);
            locations.emplace(name, location);
            return location;
        }
    };
    // GPU copy of one mesh. The weak pointer notices the mesh's end without prolonging its life,
    // and version is the source's version at the last upload.
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        std::uint32_t version = 0;
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> source;
        std::uint32_t version = 0;
        GLuint id = 0;
    };

    Program mesh;
    Program texturedMesh;
    Program skinnedMesh;
    Program skinnedTexturedMesh;
    Program sky;
    Program sprite;
    Program ui;
    GLuint instanceBuffer = 0;
    GLuint skyVao = 0;
    GLuint spriteVao = 0, spriteVertices = 0, spriteIndices = 0;
    GLuint uiVao = 0, uiVertices = 0, uiIndices = 0;
    GLuint white = 0;
    GLuint bones = 0;  // the frame's bone matrices (RGBA32F, unit 1 while the world draws)
    // Keyed by raw address, which may be reused after a free; each entry's weak source tells
    // whether it still belongs to the same object.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    int framesSincePrune = 0;
    int loggedErrors = 0;

    GLuint MeshVao(const std::shared_ptr<const Mesh>& source, GLsizei& indexCount);
    GLuint TextureId(const std::shared_ptr<const Texture>& source);
    void Prune();
    void FreeAll();
};

// Finds or makes the mesh's vertex array, uploads when needed and leaves it bound, which Draw
// relies on. The index count comes from the cached entry, not from the mesh's arrays.
GLuint GlRenderer::State::MeshVao(const std::shared_ptr<const Mesh>& source, GLsizei& indexCount) {
    // A first look-up inserts an entry of zeros, which is what marks it as fresh.
    GpuMesh& gpu = meshes[source.get()];
    const bool fresh = gpu.vao == 0;
    // A different mesh may have been made at the address of a freed one.
    const bool stale = gpu.source.expired() || gpu.source.lock() != source;
    if (fresh) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              Offset(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              Offset(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              Offset(offsetof(Vertex, color)));
        // Slot 10, because 4 to 9 are taken by the per-instance attributes.
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              Offset(offsetof(Vertex, bone)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        // Slots 4 to 9 advance once per instance. Only the enable and divisor are fixed here; Draw
        // points them into the instance buffer for each batch.
        for (GLuint a = 4; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    } else {
        glBindVertexArray(gpu.vao);
    }
    // The version test catches a living mesh that was edited; stale catches a new mesh at an old
    // address, whose version might happen to match.
    if (fresh || stale || gpu.version != source->version) {
        Upload(GL_ARRAY_BUFFER, gpu.vertexBuffer, source->vertices, GL_STATIC_DRAW);
        Upload(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer, source->indices, GL_STATIC_DRAW);
        gpu.source = source;
        gpu.version = source->version;
        gpu.indexCount = static_cast<GLsizei>(source->indices.size());
        // Comes last, after both uploads and the index count have read the arrays.
        source->ReleaseArrays();
    }
    indexCount = gpu.indexCount;
    return gpu.vao;
}

// Gives the GL texture for a source, uploading when it is new or changed. A null or zero-sized
// source gives the white texel, which is returned without being bound, so callers bind the result
// themselves.
GLuint GlRenderer::State::TextureId(const std::shared_ptr<const Texture>& source) {
    if (!source || source->Width() == 0 || source->Height() == 0) return white;
    GpuTexture& gpu = textures[source.get()];
    const bool stale = gpu.source.expired() || gpu.source.lock() != source;
    if (gpu.id == 0) glGenTextures(1, &gpu.id);
    // Binds on whichever unit is active, replacing what was there; callers must select the
    // intended unit first.
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (stale || gpu.version != source->version) {
        // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel row 5
        // wide would be read as 8 bytes and the image would skew.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool mask = source->Format() == TextureFormat::R8;  // GL_R8 + GL_RED: GLES 3.0 too
        glTexImage2D(GL_TEXTURE_2D, 0, mask ? GL_R8 : GL_RGBA8, source->Width(), source->Height(),
                     0, mask ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, source->Pixels().data());
        const GLint wrap = source->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (source->filterLinear) {
            // Trilinear filtering costs a software renderer dearly; only where asked for.
            if (source->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
            // The mipmap filter is set only when the levels exist; a texture that lacks them would
            // be incomplete and not sample properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            source->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        } else {
            // Nearest filtering uses the base level alone, so the mipmaps flag has no effect on
            // this path.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        gpu.source = source;
        gpu.version = source->version;
        source->ReleasePixels();
    }
    return gpu.id;
}

// Frees GPU copies whose source object is gone. An entry can outlive its source until the next
// pass, which is why look-ups test for staleness too.
void GlRenderer::State::Prune() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            // erase returns the next entry, so the loop must not advance again here.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Also works on a half-built State, since GL's delete calls ignore 0. The names are not reset, so
// the State has to be discarded afterwards, as Initialize and Shutdown do.
void GlRenderer::State::FreeAll() {
    for (auto& [key, gpu] : meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    meshes.clear();
    for (auto& [key, gpu] : textures)
        glDeleteTextures(1, &gpu.id);
    textures.clear();
    for (GLuint program : {mesh.id, texturedMesh.id, skinnedMesh.id, skinnedTexturedMesh.id, sky.id,
                           sprite.id, ui.id}) {
        if (program) glDeleteProgram(program);
    }
    const GLuint buffers[] = {instanceBuffer, spriteVertices, spriteIndices, uiVertices, uiIndices};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {skyVao, spriteVao, uiVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &bones);
}

// Defined here because State is a complete type only in this file.
GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // GL objects must go while the context lives; the owner calls Shutdown before that.
    if (state_) LogWarning("renderer destroyed without Shutdown; GPU objects leaked");
}

// Builds everything in a local State and hands it to state_ only once all steps have worked, so a
// failed attempt leaves the renderer uninitialised. Needs a current context; a repeated call
// returns true without rebuilding.
bool GlRenderer::Initialize() {
    if (state_) return true;
    // Versions are packed as major * 10 + minor, so 33 prints as 3.3 through the division and
    // remainder below.
    if (const int version = GlContextVersion(); version < kGlNeededVersion) {
        LogError("renderer: OpenGL {}.{} is needed, the context offers {}.{}",
                 kGlNeededVersion / 10, kGlNeededVersion % 10, version / 10, version % 10);
        return false;
    }
    auto state = std::make_unique<State>();
    state->mesh.id = Link(glsl::kMeshVertex, glsl::kMeshFragment, "mesh");
    state->texturedMesh.id =
        Link(glsl::kMeshVertex, glsl::kMeshFragment, "textured mesh", glsl::kTexturedDefine);
    state->skinnedMesh.id =
        Link(glsl::kMeshVertex, glsl::kMeshFragment, "skinned mesh", glsl::kSkinnedDefine);
    state->skinnedTexturedMesh.id = Link(glsl::kMeshVertex, glsl::kMeshFragment,
                                         "skinned textured mesh", glsl::kSkinnedTexturedDefine);
    state->sky.id = Link(glsl::kSkyVertex, glsl::kSkyFragment, "sky");
    state->sprite.id = Link(glsl::kSpriteVertex, glsl::kSpriteFragment, "sprite");
    state->ui.id = Link(glsl::kUiVertex, glsl::kUiFragment, "ui");
    if (!state->mesh.id || !state->texturedMesh.id || !state->skinnedMesh.id ||
        !state->skinnedTexturedMesh.id || !state->sky.id || !state->sprite.id || !state->ui.id) {
        state->FreeAll();
        return false;
    }
    glGenBuffers(1, &state->instanceBuffer);
    // Holds no attributes: the sky draws without vertex buffers, but a core profile still needs a
    // vertex array bound.
    glGenVertexArrays(1, &state->skyVao);

    glGenVertexArrays(1, &state->spriteVao);
    glGenBuffers(1, &state->spriteVertices);
    glGenBuffers(1, &state->spriteIndices);
    // Bound before the buffers so that it records the index buffer and the attribute layout; later
    // draws then need only this one bind.
    glBindVertexArray(state->spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, state->spriteVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->spriteIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, color)));

    glGenVertexArrays(1, &state->uiVao);
    glGenBuffers(1, &state->uiVertices);
    glGenBuffers(1, &state->uiIndices);
    glBindVertexArray(state->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, state->uiVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->uiIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, rectSize)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, cornerRadius)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, fromAtlas)));
    // Unbinds so that later index buffer binds cannot alter the UI's vertex array.
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // One opaque white texel, standing in wherever TextureId has no image to give.
    glGenTextures(1, &state->white);
    glBindTexture(GL_TEXTURE_2D, state->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &state->bones);
    glBindTexture(GL_TEXTURE_2D, state->bones);
    // Nearest is needed: the default minifying filter expects mipmaps, and OpenGL ES 3.0 does not
    // filter 32-bit float textures. The storage itself is made in Draw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        LogError("renderer: GL error {:#x} while setting up", error);
        state->FreeAll();
        return false;
    }
    state_ = std::move(state);
    stats_ = {};
    LogInfo("renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// A second call does nothing, and Initialize may be called again afterwards.
void GlRenderer::Shutdown() {
    if (!state_) return;
    state_->FreeAll();
    state_.reset();
}

// Draws the world if the list has a camera, then the UI in either case. Needs a current context
// and draws into the framebuffer bound by the caller.
void GlRenderer::Draw(const DrawList& list, glm::ivec2 viewport) {
    // The other statistics cover one Draw; the error count carries on from call to call.
    const int errorsBefore = stats_.glErrors;
    stats_ = {};
    stats_.glErrors = errorsBefore;
    if (!state_) return;
    State& s = *state_;
    const RenderSettings& env = list.settings;
    // Packs start, end and an on/off flag into one vector for the shaders.
    const glm::vec3 fog(env.fogStartDistance, env.fogEndDistance, env.fog ? 1.0f : 0.0f);
    const Color clear = env.fog ? env.fogColor : env.skybox.horizonColor;

    glViewport(0, 0, viewport.x, viewport.y);
    // glClear obeys the depth mask, so with writes off the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);  // left-handed world: front faces wind clockwise on screen
    glActiveTexture(GL_TEXTURE0);

    if (list.hasCamera) {
        const glm::vec3 ambient = Rgb(env.ambientLight);
        // Depth along the view: the view matrix's third row.
        const glm::vec4 viewDepth(list.view[0][2], list.view[1][2], list.view[2][2],
                                  list.view[3][2]);
        const glm::vec3 fogColor = Rgb(env.fogColor);
        // Uniform values belong to a program, so the frame's shared ones are set on all four
        // variants up front and batches set only what differs.
        for (State::Program* program :
             {&s.mesh, &s.texturedMesh, &s.skinnedMesh, &s.skinnedTexturedMesh}) {
            glUseProgram(program->id);
            glUniformMatrix4fv(program->At("uViewProjection"), 1, GL_FALSE,
                               &list.viewProjection[0][0]);
            glUniform3fv(program->At("uLightDirection"), 1, &list.lightDirection[0]);
            glUniform3fv(program->At("uLightColor"), 1, &list.lightColor[0]);
            glUniform3fv(program->At("uAmbient"), 1, &ambient[0]);
            // The dot product of this row with a world position (w = 1) is its view-space z, which
            // spares a full matrix product.
            glUniform4fv(program->At("uViewDepth"), 1, &viewDepth[0]);
            glUniform3fv(program->At("uFogColor"), 1, &fogColor[0]);
            glUniform3fv(program->At("uFog"), 1, &fog[0]);
            glUniform1i(program->At("uTexture"), 0);
            glUniform1i(program->At("uBones"), 1);
        }
        if (!list.bones.empty()) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, s.bones);
            // One list element per texel. The bones must fill whole rows, because the integer
            // division drops a partial last one.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, DrawList::kBoneTextureWidth,
                         static_cast<GLsizei>(list.bones.size() / DrawList::kBoneTextureWidth), 0,
                         GL_RGBA, GL_FLOAT, list.bones.data());
            // Back to unit 0 before batches draw: TextureId binds on the active unit and would
            // otherwise replace the bone texture.
            glActiveTexture(GL_TEXTURE0);
        }
        GLuint current = 0;

        // Every instance of the frame goes up once; batches point into it.
        Upload(GL_ARRAY_BUFFER, s.instanceBuffer, list.instances, GL_STREAM_DRAW);

        // Shared by the opaque, shadow and transparent passes. Despite its name, writeDepth only
        // forces opaque blending; the depth mask is whatever the pass has set.
        const auto drawBatches = [&](const std::vector<MeshBatch>& batches, bool writeDepth) {
            for (const MeshBatch& batch : batches) {
                if (!batch.mesh || batch.instanceCount == 0) continue;
                GLsizei indexCount = 0;
                s.MeshVao(batch.mesh, indexCount);  // binds the vertex array
                if (indexCount == 0) continue;
                // MeshVao may have left the mesh's vertex buffer bound, and the pointers below
                // capture whichever buffer is bound now.
                glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
                // The batch's start is applied by moving the attribute pointers, since neither
                // OpenGL 3.3 nor ES 3.0 has a base-instance draw call.
                const std::size_t base =
                    static_cast<std::size_t>(batch.firstInstance) * sizeof(InstanceData);
                // A matrix attribute takes four slots, one per column of 16 bytes; column 2 goes
                // to slot 6, 32 bytes past the start of the model matrix.
                for (GLuint c = 0; c < 4; ++c) {
                    glVertexAttribPointer(
                        4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        Offset(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
                }
                glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                      Offset(base + offsetof(InstanceData, color)));
                glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                      Offset(base + offsetof(InstanceData, emission)));
                State::Program& program =
                    batch.skinned ? (batch.texture ? s.skinnedTexturedMesh : s.skinnedMesh)
                                  : (batch.texture ? s.texturedMesh : s.mesh);
                // Skips the switch when neighbouring batches share a program. The uniforms below
                // must follow it, as they go to the program in use.
                if (current != program.id) {
                    current = program.id;
                    glUseProgram(current);
                }
                if (batch.texture) glBindTexture(GL_TEXTURE_2D, s.TextureId(batch.texture));
                glUniform1i(program.At("uUnlit"), batch.unlit ? 1 : 0);
                glUniform1i(program.At("uDoubleSided"), batch.doubleSided ? 1 : 0);
                glUniform1i(program.At("uVertexColors"), batch.vertexColors ? 1 : 0);
                glUniform1i(program.At("uAdditive"), batch.blend == BlendMode::Additive ? 1 : 0);
                SetBlend(writeDepth ? BlendMode::Opaque : batch.blend);
                if (batch.doubleSided) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                }
                glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                        batch.instanceCount);
                ++stats_.drawCalls;
                stats_.instances += batch.instanceCount;
                // A mesh of 36 indices drawn 50 times counts 36 / 3 * 50 = 600 triangles.
                stats_.triangles += indexCount / 3 * batch.instanceCount;
            }
        };

        glEnable(GL_DEPTH_TEST);
        // Unlike GL_LESS, this passes a fragment at exactly the stored depth, such as one at 1.0
        // over a cleared pixel.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        drawBatches(list.opaque, true);

        // Sky after the opaque world, only where nothing was drawn.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        // Depth writes stay off from here to the end of the frame; later passes are still tested
        // against the opaque world but do not hide one another.
        glDepthMask(GL_FALSE);
        glUseProgram(s.sky.id);
        const glm::mat4 inverse = glm::inverse(list.viewProjection);
        const SkyMaterial& sky = env.skybox;
        glUniformMatrix4fv(s.sky.At("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
        const glm::vec3 top = Rgb(sky.topColor), horizon = Rgb(sky.horizonColor),
                        ground = Rgb(sky.groundColor), sun = Rgb(sky.sunColor);
        glUniform3fv(s.sky.At("uTop"), 1, &top[0]);
        glUniform3fv(s.sky.At("uHorizon"), 1, &horizon[0]);
        glUniform3fv(s.sky.At("uGround"), 1, &ground[0]);
        glUniform3fv(s.sky.At("uSunColor"), 1, &sun[0]);
        glUniform3fv(s.sky.At("uSunDirection"), 1, &sky.sunDirection[0]);
        // The sun's size in degrees is sent as a cosine, so a bigger sun gives a smaller number: 0
        // gives 1, 60 gives 0.5.
        const glm::vec2 shape(std::cos(glm::radians(sky.sunSize)), sky.sunGlow);
        glUniform2fv(s.sky.At("uSunShape"), 1, &shape[0]);
        // Zero and negative settings are raised to 0.01, as is the exponent below.
        glUniform1f(s.sky.At("uTopHeight"), std::max(sky.topHeight, 0.01f));
        glUniform1f(s.sky.At("uExponent"), std::max(sky.exponent, 0.01f));
        glBindVertexArray(s.skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;

        // The sky's program was set without going through current; 0 matches no program, so the
        // next batch is sure to bind its own.
        current = 0;
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls blob shadows slightly towards the viewer in depth, so they win against the surface
        // they lie on instead of flickering.
        glPolygonOffset(-1.0f, -2.0f);
        drawBatches(list.shadows, false);
        // Switched off before the transparent meshes, which would otherwise be shifted as well.
        glDisable(GL_POLYGON_OFFSET_FILL);
        drawBatches(list.transparent, false);

        if (!list.particles.empty() || !list.trails.empty()) {
            glDisable(GL_CULL_FACE);
            glUseProgram(s.sprite.id);
            glUniformMatrix4fv(s.sprite.At("uViewProjection"), 1, GL_FALSE,
                               &list.viewProjection[0][0]);
            glUniform4fv(s.sprite.At("uViewDepth"), 1, &viewDepth[0]);
            const glm::vec3 fogColor = Rgb(env.fogColor);
            glUniform3fv(s.sprite.At("uFogColor"), 1, &fogColor[0]);
            glUniform3fv(s.sprite.At("uFog"), 1, &fog[0]);
            glUniform1i(s.sprite.At("uTexture"), 0);
            // Must precede the uploads, because the index buffer bind is recorded in the bound
            // vertex array.
            glBindVertexArray(s.spriteVao);
            Upload(GL_ARRAY_BUFFER, s.spriteVertices, list.spriteVertices, GL_STREAM_DRAW);
            Upload(GL_ELEMENT_ARRAY_BUFFER, s.spriteIndices, list.spriteIndices, GL_STREAM_DRAW);
            // Both lists index the same vertex and index buffers, so one upload serves them;
            // particles are drawn first and trails over them.
            for (const auto* batches : {&list.particles, &list.trails}) {
                for (const SpriteBatch& batch : *batches) {
                    glBindTexture(GL_TEXTURE_2D, s.TextureId(batch.texture));
                    glUniform1i(s.sprite.At("uAdditive"),
                                batch.blend == BlendMode::Additive ? 1 : 0);
                    SetBlend(batch.blend);
                    // GL wants a byte offset: a batch starting at index 600 begins at byte 2400.
                    glDrawElements(
                        GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                        Offset(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
                    ++stats_.drawCalls;
                    stats_.triangles += batch.indexCount / 3;
                }
            }
        }
    }

    if (!list.ui.empty()) {
        glDisable(GL_CULL_FACE);
        // Set again here because without a camera the sky pass, which turns depth writes off, has
        // not run.
        glDepthMask(GL_FALSE);
        SetBlend(BlendMode::Alpha);
        glUseProgram(s.ui.id);
        glUniform1i(s.ui.At("uImage"), 0);
        glUniform1i(s.ui.At("uAtlas"), 1);
        glBindVertexArray(s.uiVao);
        Upload(GL_ARRAY_BUFFER, s.uiVertices, list.uiVertices, GL_STREAM_DRAW);
        Upload(GL_ELEMENT_ARRAY_BUFFER, s.uiIndices, list.uiIndices, GL_STREAM_DRAW);
        for (const UiBatch& batch : list.ui) {
            // Tested batches can be hidden by the opaque world; the others cover whatever was
            // drawn before them. The state is set per batch, as the two kinds may alternate.
            if (batch.depthTest) {
                glEnable(GL_DEPTH_TEST);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            glUniformMatrix4fv(s.ui.At("uViewProjection"), 1, GL_FALSE,
                               &batch.viewProjection[0][0]);
            // Each unit is selected before TextureId runs, since an upload binds there too. Ending
            // on unit 0 leaves it as the next batch and frame expect.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, s.TextureId(batch.atlas));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, s.TextureId(batch.texture));
            // A missing image and a white one look alike to the sampler, so the shader is told
            // which it is.
            glUniform1i(s.ui.At("uImageTextured"), batch.texture ? 1 : 0);
            glDrawElements(
                GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                Offset(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
            ++stats_.drawCalls;
            stats_.triangles += batch.indexCount / 3;
        }
    }

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // GL can hold several error flags and returns one per call, so it is read until empty.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++stats_.glErrors;
        // The counter lives in State, so a Shutdown followed by Initialize allows the messages
        // again.
        if (s.loggedErrors++ < kMaxLoggedErrors) LogError("renderer: GL error {:#x}", error);
    }
    // Runs on every 120th Draw, about two seconds at 60 frames a second, after the batches are
    // done and the vertex array is unbound.
    if (++s.framesSincePrune >= kPruneEveryFrames) {
        s.framesSincePrune = 0;
        s.Prune();
    }
}

// Reads the lower-left size.x by size.y pixels of the current framebuffer as RGBA bytes, top row
// first. On failure it returns false and leaves rgba unchanged.
bool GlRenderer::ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0) return false;
    // Widened before multiplying, so the product is not computed in int.
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // An error flag still pending from an earlier GL call also counts as a failure here.
    if (glGetError() != GL_NO_ERROR) return false;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y) {
        // GL's first row is the bottom one, so rows are copied in reverse: with a height of 3,
        // output row 0 comes from row 2 and row 2 from row 0.
        std::copy_n(bottomUp.data() + (static_cast<std::size_t>(size.y - 1 - y) * row), row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    }
    return true;
}

}  // namespace zr
