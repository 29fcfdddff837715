/*
 * Draws a prepared frame with OpenGL: camera passes of instanced cubes and quads first, then the
 * interface on top. Init has to succeed before Draw, as it creates the buffers, vertex arrays and
 * interface program that drawing relies on, whereas the scene programs wait for their first batch
 * or PrepareScenePrograms. Draw uploads the frame's instances once into a buffer shared by both
 * meshes, and each batch points its attributes at its own part of it. The interface quads are
 * flattened into one vertex buffer and drawn in ranges. GL state carries over between these steps,
 * so each sets or restores what the next depends on.
 */
#include "platform/gfx/gl/GlDevice.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Log.h"
#include "platform/gfx/gl/GlShaders.h"

namespace {

// The 24 floats are 16 for the model matrix, 4 for the texture rectangle and 4 for the tint.
// DrawPasses hard-codes these offsets, so a new or reordered field must be matched there.
static_assert(sizeof(DrawInstance) == 24 * sizeof(float), "instances are uploaded as-is");

// A matrix attribute takes one location per column, so the next free one is 7.
constexpr GLuint kInstanceModel = 3;  // takes 3, 4, 5, 6
constexpr GLuint kInstanceUv = 7;
constexpr GLuint kInstanceTint = 8;
// Two floats of position, two of texture coordinates and four of colour; the attribute offsets in
// Init and the packing in DrawInterface must agree with it.
constexpr int kUiFloatsPerVertex = 8;

// Towards the light: mostly from the viewer, a little from above and the left.
const Vector3 kLightDirection = glm::normalize(Vector3(-0.3f, 0.5f, -0.8f));

// One side of the cube as three unit axes, from which CubeGeometry derives the corners.
struct Face {
    Vector3 normal;
    Vector3 right;  // the picture's x axis seen from outside
    Vector3 up;     // the picture's top
};

// Seen from outside each face shows its picture upright and unmirrored: in left-handed axes
// the picture's right is normal x up.
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, towards a camera looking along +z
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

void PushVertex(std::vector<float>& out, const Vector3& p, const Vector3& n, float u, float v) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

// Appends a cube of side 1 centred on the origin. Faces do not share corners, since each needs its
// own normal and texture coordinates: 24 vertices and 36 indices in total.
void CubeGeometry(std::vector<float>& vertices, std::vector<uint16_t>& indices) {
    for (const Face& face : kFaces) {
        // Index of the face's first vertex, taken before its corners are pushed: the third face
        // starts after 64 floats, so at vertex 8.
        auto base = static_cast<uint16_t>(vertices.size() / 8);
        Vector3 centre = face.normal * 0.5f;
        Vector3 r = face.right * 0.5f;
        Vector3 u = face.up * 0.5f;
        // For the front face this is (0, 0, -0.5) - (0.5, 0, 0) + (0, 0.5, 0), which gives (-0.5,
        // 0.5, -0.5).
        PushVertex(vertices, centre - r + u, face.normal, 0, 0);  // top-left
        PushVertex(vertices, centre + r + u, face.normal, 1, 0);  // top-right
        PushVertex(vertices, centre + r - u, face.normal, 1, 1);  // bottom-right
        PushVertex(vertices, centre - r - u, face.normal, 0, 1);  // bottom-left
        // Counter-clockwise seen from outside.
        indices.insert(indices.end(),
                       {base, static_cast<uint16_t>(base + 3), static_cast<uint16_t>(base + 2),
                        base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1)});
    }
}

// A square of side 1 in the z = 0 plane, facing -z, with the corner order and winding of a cube
// face. The indices count from zero, so `vertices` must arrive empty.
void QuadGeometry(std::vector<float>& vertices, std::vector<uint16_t>& indices) {
    Vector3 n{0, 0, -1};
    PushVertex(vertices, {-0.5f, 0.5f, 0}, n, 0, 0);
    PushVertex(vertices, {0.5f, 0.5f, 0}, n, 1, 0);
    PushVertex(vertices, {0.5f, -0.5f, 0}, n, 1, 1);
    PushVertex(vertices, {-0.5f, -0.5f, 0}, n, 0, 1);
    indices = {0, 3, 2, 0, 2, 1};
}

// The two scene programs: one source, the translucent batches' with their cut-out.
constexpr const char* kSolidDefines = "";
constexpr const char* kCutoutDefines = "#define CUTOUT 1\n";

// Returns 0 with `error` set when compilation fails; on success `error` is left alone and the
// caller owns the shader.
GLuint Compile(GLenum type, const char* source, const char* defines, std::string& error) {
    GLuint shader = glCreateShader(type);
    // GLSL wants the version line ahead of everything but comments and blanks, and the defines
    // must precede the source that tests them.
    const char* parts[3] = {GlShaders::kVersion, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("a shader did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Looks a location up once and remembers it, including the -1 for a name the program does not
// have, which glUniform calls ignore. The program must be linked before the first lookup, or the
// failed answer would be kept.
GLint GlDevice::Program::Uniform(const char* name) {
    auto found = uniforms.find(name);
    if (found == uniforms.end()) {
        found = uniforms.emplace(name, glGetUniformLocation(id, name)).first;
    }
    return found->second;
}

// GL ignores zero names when deleting, so this also works after an Init that stopped early or
// scene programs that were never compiled.
GlDevice::~GlDevice() {
    for (Mesh* mesh : {&_cube, &_quad}) {
        glDeleteVertexArrays(1, &mesh->vao);
        glDeleteBuffers(1, &mesh->vertices);
        glDeleteBuffers(1, &mesh->indices);
    }
    glDeleteVertexArrays(1, &_uiVao);
    glDeleteBuffers(1, &_uiVertices);
    glDeleteBuffers(1, &_uiIndices);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteProgram(_scene.id);
    glDeleteProgram(_sceneCutout.id);
    glDeleteProgram(_ui.id);
}

bool GlDevice::BuildProgram(Program& program, const char* vertex, const char* fragment,
                            const char* defines, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
    GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, fragment, defines, error) : 0;
    if (vs == 0 || fs == 0) {
        // Only the vertex shader can be left over here, and deleting 0 does nothing.
        glDeleteShader(vs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    // The failed program keeps its id: ReadySceneProgram deletes it at once, the interface
    // program's is left to the destructor.
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program.id, sizeof(log), nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        return false;
    }
    return true;
}

// Uploads a mesh and records its layout in a vertex array. The instance buffer must already have
// its name, since it is bound here.
void GlDevice::BuildMesh(Mesh& mesh, const std::vector<float>& vertices,
                         const std::vector<uint16_t>& indices) {
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glGenBuffers(1, &mesh.indices);
    // The vertex array remembers the index buffer, so it has to be bound while the array is, and
    // DrawPasses need not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(indices.size());
    // The per-instance attributes read the shared instance buffer; their offsets are set per
    // batch, since GL 3.3 has no base instance.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Six locations, 3 to 8: four matrix columns, the texture rectangle and the tint. A divisor of
    // 1 advances them once per instance instead of once per vertex.
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(kInstanceModel + i);
        glVertexAttribDivisor(kInstanceModel + i, 1);
    }
    glBindVertexArray(0);
}

// Leaves a newly built program in use, so callers must not assume the previous one is still
// current.
bool GlDevice::ReadySceneProgram(Program& program, const char* defines) {
    if (program.attempted) {
        return program.id != 0;
    }
    // Set before building, so that a failure is not retried and logged again for each batch; later
    // calls see the id of 0 and return false.
    program.attempted = true;
    std::string error;
    if (!BuildProgram(program, GlShaders::kSceneVertex, GlShaders::kSceneFragment, defines,
                      error)) {
        glDeleteProgram(program.id);
        program.id = 0;
        Log::Error("Renderer: the scene cannot be drawn: " + error);
        return false;
    }
    // Uniforms belong to the program in use and stay with it, so these two are set only once.
    glUseProgram(program.id);
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(kLightDirection));
    return true;
}

bool GlDevice::PrepareScenePrograms() {
    // An attempt that failed counts as done, so a second call returns false whatever the result of
    // the first.
    if (_scene.attempted && _sceneCutout.attempted) {
        return false;
    }
    ReadySceneProgram(_scene, kSolidDefines);
    ReadySceneProgram(_sceneCutout, kCutoutDefines);
    glUseProgram(0);
    return true;
}

// Creates the instance buffer before the meshes that bind it, and clears the scratch vectors
// between meshes because CubeGeometry appends to them.
bool GlDevice::Init(std::string& error) {
    if (!BuildProgram(_ui, GlShaders::kUiVertex, GlShaders::kUiFragment, "", error)) {
        return false;
    }
    glGenBuffers(1, &_instanceBuffer);
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    CubeGeometry(vertices, indices);
    BuildMesh(_cube, vertices, indices);
    vertices.clear();
    indices.clear();
    QuadGeometry(vertices, indices);
    BuildMesh(_quad, vertices, indices);

    glGenVertexArrays(1, &_uiVao);
    glBindVertexArray(_uiVao);
    glGenBuffers(1, &_uiVertices);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVertices);
    constexpr GLsizei kStride = kUiFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    // The pointer keeps the buffer's name, not its storage, so DrawInterface can refill the buffer
    // each frame without setting the layout again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glGenBuffers(1, &_uiIndices);
    glBindVertexArray(0);

    _textures.Init();

    glUseProgram(_ui.id);
    glUniform1i(_ui.Uniform("uTexture"), 0);
    glUseProgram(0);

    // Reports an error flag still pending in the context, so one raised before Init and never read
    // also makes it fail.
    GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "setting up the graphics failed (GL error " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

// Clears once for the first camera pass, then draws the scene and the interface over it.
void GlDevice::Draw(const FrameData& frame, int width, int height) {
    _drawCalls = 0;
    if (++_frames % 120 == 0) {
        _textures.Prune();
    }
    glViewport(0, 0, width, height);
    // Clearing obeys the scissor box and the depth mask, so both are reset before glClear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that it accumulates coverage: 0.5 drawn over 1 gives 0.5
    // + 0.5 = 1, where the colour factor would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Whatever the cameras ask, a frame starts from a known picture.
    Color start =
        frame.passes.empty() || frame.passes.front().clearFlags != Camera::ClearFlags::SolidColor
            ? frame.emptyColor
            : frame.passes.front().backgroundColor;
    glClearColor(start.r, start.g, start.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPasses(frame, width, height);
    DrawInterface(frame, width, height);
}

void GlDevice::DrawPasses(const FrameData& frame, int, int) {
    // Draw has already cleared for the first pass, so without batches there is work left only if a
    // later pass may clear.
    if (frame.batches.empty() && frame.passes.size() <= 1) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // Accepting equal depth lets a later batch cover an earlier one lying in the same plane.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    // Must stay bound through the loop, because glVertexAttribPointer takes whichever array buffer
    // is bound at the call.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.instances.size() * sizeof(DrawInstance)),
                 frame.instances.empty() ? nullptr : frame.instances.data(), GL_STREAM_DRAW);
    for (size_t p = 0; p < frame.passes.size(); ++p) {
        const CameraPass& pass = frame.passes[p];
        // The first pass was cleared by Draw. Later ones clear only what their flags ask, so a
        // depth-only pass draws over the picture so far.
        if (p > 0) {
            if (pass.clearFlags == Camera::ClearFlags::SolidColor) {
                glClearColor(pass.backgroundColor.r, pass.backgroundColor.g, pass.backgroundColor.b,
                             1.0f);
                // The previous pass may have ended on a batch with depth writes off, which would
                // make the depth clear do nothing.
                glDepthMask(GL_TRUE);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else if (pass.clearFlags == Camera::ClearFlags::DepthOnly) {
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
            }
        }
        // Reset for each pass because the view-projection matrix changes with the camera and has
        // to be sent again to each program used.
        Program* current = nullptr;
        for (size_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
            const DrawBatch& batch = frame.batches[b];
            if (batch.instanceCount == 0) {
                continue;
            }
            // A translucent batch that also writes depth takes the cut-out program; one that does
            // not write depth uses the plain one.
            const bool cutout = batch.translucent && batch.depthWrite;
            Program* program = cutout ? &_sceneCutout : &_scene;
            if (!ReadySceneProgram(*program, cutout ? kCutoutDefines : kSolidDefines)) {
                continue;
            }
            // A program just compiled above cannot be `current` yet, so the binding change made by
            // ReadySceneProgram is always followed by this one.
            if (program != current) {
                current = program;
                glUseProgram(program->id);
                glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE,
                                   glm::value_ptr(pass.viewProjection));
            }
            const Material& material = *batch.material;
            const Mesh& mesh = batch.mesh == DrawMesh::Cube ? _cube : _quad;
            glBindVertexArray(mesh.vao);
            // Stands in for a base instance. With 96 bytes per instance, a batch starting at
            // instance 10 reads its matrix from byte 960, its rectangle from 1024 and its tint
            // from 1040.
            auto offset = batch.firstInstance * sizeof(DrawInstance);
            constexpr GLsizei kStride = sizeof(DrawInstance);
            for (GLuint i = 0; i < 4; ++i) {
                glVertexAttribPointer(kInstanceModel + i, 4, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<void*>(offset + i * 4 * sizeof(float)));
            }
            glVertexAttribPointer(kInstanceUv, 4, GL_FLOAT, GL_FALSE, kStride,
                                  reinterpret_cast<void*>(offset + 16 * sizeof(float)));
            glVertexAttribPointer(kInstanceTint, 4, GL_FLOAT, GL_FALSE, kStride,
                                  reinterpret_cast<void*>(offset + 20 * sizeof(float)));
            if (batch.mesh == DrawMesh::Cube) {
                glEnable(GL_CULL_FACE);
            } else {
                // Flipped sprites turn their quad's back to the camera; draw both sides.
                glDisable(GL_CULL_FACE);
            }
            // Set for each batch, as the mask left by the previous one would otherwise apply.
            glDepthMask(batch.depthWrite ? GL_TRUE : GL_FALSE);
            glBindTexture(GL_TEXTURE_2D, _textures.Get(batch.texture));
            glUniform4f(program->Uniform("uColor"), material.color.r, material.color.g,
                        material.color.b, material.color.a);
            // Quads stay unlit even when their material asks for light.
            glUniform1i(program->Uniform("uLit"),
                        material.lit && batch.mesh == DrawMesh::Cube ? 1 : 0);
            glUniform1i(program->Uniform("uGreyscale"), material.greyscale ? 1 : 0);
            glUniform1i(program->Uniform("uSolid"), material.solid ? 1 : 0);
            glUniform1i(program->Uniform("uClampToRect"),
                        batch.texture != nullptr && !batch.texture->repeat ? 1 : 0);
            // Half a texel in texture coordinates, for example 0.5 / 64 = 0.0078125 across a
            // texture 64 wide; zero without a texture, which has no size to divide by.
            Vector2 halfTexel{0, 0};
            if (batch.texture != nullptr) {
                halfTexel = {0.5f / static_cast<float>(batch.texture->width()),
                             0.5f / static_cast<float>(batch.texture->height())};
            }
            glUniform2f(program->Uniform("uHalfTexel"), halfTexel.x, halfTexel.y);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(batch.instanceCount));
            ++_drawCalls;
        }
    }
    glBindVertexArray(0);
    // DrawInterface does not set culling itself and relies on it being off.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Packs the quads in their given order and draws them batch by batch, so later batches cover
// earlier ones; depth testing is off and plays no part.
void GlDevice::DrawInterface(const FrameData& frame, int width, int height) {
    if (frame.uiBatches.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glUseProgram(_ui.id);
    glUniform2f(_ui.Uniform("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
    GLint greyscale = _ui.Uniform("uGreyscale");
    // Bound before the index upload below, since the vertex array is what remembers the index
    // buffer for the later frames that skip that upload.
    glBindVertexArray(_uiVao);

    _uiScratch.clear();
    _uiScratch.reserve(frame.uiQuads.size() * 4 * kUiFloatsPerVertex);
    for (const UiQuad& quad : frame.uiQuads) {
        for (int corner = 0; corner < 4; ++corner) {
            _uiScratch.insert(_uiScratch.end(), {quad.corners[corner].x, quad.corners[corner].y,
                                                 quad.uv[corner].x, quad.uv[corner].y, quad.color.r,
                                                 quad.color.g, quad.color.b, quad.color.a});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, _uiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiScratch.size() * sizeof(float)),
                 _uiScratch.data(), GL_STREAM_DRAW);
    // The index pattern is the same for every quad, so it is rebuilt only when a frame has more
    // quads than before. At least doubling keeps that rare: after 100 quads, a frame with 130
    // makes room for 200, or 1200 indices.
    if (_uiIndexQuads < frame.uiQuads.size()) {
        // 32-bit indices: a busy screen may hold more than 16 000 glyphs.
        _uiIndexQuads = std::max(frame.uiQuads.size(), _uiIndexQuads * 2);
        std::vector<uint32_t> indices;
        indices.reserve(_uiIndexQuads * 6);
        for (uint32_t q = 0; q < _uiIndexQuads; ++q) {
            // Four vertices per quad: quad 2 starts at vertex 8 and becomes the triangles 8, 9, 10
            // and 8, 10, 11.
            uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : frame.uiBatches) {
        // A negative width or height means no clipping, while zero clips everything away. In a
        // window 720 high, a box at y 100 and 50 high gets the bottom edge 720 - 100 - 50 = 570.
        if (batch.clip.z >= 0 && batch.clip.w >= 0) {
            glEnable(GL_SCISSOR_TEST);
            // Scissor boxes count rows from the bottom.
            glScissor(static_cast<GLint>(batch.clip.x),
                      static_cast<GLint>(static_cast<float>(height) - batch.clip.y - batch.clip.w),
                      static_cast<GLsizei>(batch.clip.z), static_cast<GLsizei>(batch.clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, _textures.Get(batch.texture));
        glUniform1i(greyscale, batch.greyscale ? 1 : 0);
        // The last argument is a byte offset into the index buffer: a batch starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
        ++_drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Has to run after Draw and before the buffers are swapped, since a swap leaves the back buffer's
// contents undefined.
std::vector<uint8_t> GlDevice::ReadPixels(int width, int height) {
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, matching the stride used for the flip.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // The framebuffer's first row is the bottom one.
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swapped(stride);
    // Swaps rows from the outside in; with an odd height the middle one stays put. For 5 rows, 0
    // trades with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = &rows[static_cast<size_t>(y) * stride];
        uint8_t* bottom = &rows[static_cast<size_t>(height - 1 - y) * stride];
        std::memcpy(swapped.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, swapped.data(), stride);
    }
    for (size_t i = 3; i < rows.size(); i += 4) {
        rows[i] = 255;  // the window is opaque whatever alpha the blending left behind
    }
    return rows;
}
