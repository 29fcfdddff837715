#pragma once
// The OpenGL side of the desktop renderer: programs, meshes, textures and drawing one frame.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/FrameData.h"
#include "platform/gfx/gl/GlTextureCache.h"

/// Needs a current 3.3 core context for its whole life.
class GlDevice {
public:
    GlDevice() = default;
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// Compiles the interface program and builds the meshes; false with `error` set on
    /// failure. The scene programs are compiled at their first use or by
    /// PrepareScenePrograms, whichever comes first: a first screen of pictures and text alone
    /// (the main menu) is drawn without waiting for them.
    bool Init(std::string& error);
    /// Draws a frame into the back buffer of a drawable of `size` pixels.
    void Draw(const FrameData& frame, int width, int height);
    /// Uploads `texture` now, as its first draw would.
    void PrepareTexture(const std::shared_ptr<Texture>& texture) { _textures.Get(texture); }
    /// Compiles the scene programs not compiled yet; true when there was one to compile.
    bool PrepareScenePrograms();
    /// Reads the back buffer as RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels(int width, int height);
    /// Draw calls issued by the last Draw.
    int drawCalls() const { return _drawCalls; }

private:
    struct Program {
        GLuint id = 0;
        bool attempted = false;  // a scene program is compiled once, at its first use
        std::unordered_map<std::string, GLint> uniforms;
        GLint Uniform(const char* name);
    };
    struct Mesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };

    bool BuildProgram(Program& program, const char* vertex, const char* fragment,
                      const char* defines, std::string& error);
    /// `program` (a scene program with `defines`) compiled if it is not yet; false when it
    /// does not compile (logged once; its batches are then not drawn).
    bool ReadySceneProgram(Program& program, const char* defines);
    void BuildMesh(Mesh& mesh, const std::vector<float>& vertices,
                   const std::vector<uint16_t>& indices);
    void DrawPasses(const FrameData& frame, int width, int height);
    void DrawInterface(const FrameData& frame, int width, int height);

    Program _scene;        // solid batches
    Program _sceneCutout;  // translucent batches
    Program _ui;
    Mesh _cube;
    Mesh _quad;
    GLuint _instanceBuffer = 0;
    GLuint _uiVao = 0;
    GLuint _uiVertices = 0;
    GLuint _uiIndices = 0;
    size_t _uiIndexQuads = 0;
    GlTextureCache _textures;
    std::vector<float> _uiScratch;
    int _drawCalls = 0;
    int64_t _frames = 0;
};
