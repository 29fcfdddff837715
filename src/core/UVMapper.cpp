// Loading the two cube materials and answering them class-wide.

#include "core/UVMapper.h"

#include <array>
#include <string_view>

#include "platform/engine/RecordReader.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteList.h"
#include "platform/gfx/Texture.h"

namespace {
constexpr std::array<std::string_view, 2> kShaders = {"Lit", "Unlit"};
}

Vector4 UVMapper::full_uvs() {
    return CubeRenderer::FullUvRect();
}

std::shared_ptr<Material> UVMapper::hiddenCubeMaterial() {
    return Instance ? Instance->_hiddenCubeMaterial : nullptr;
}

std::shared_ptr<Material> UVMapper::cubesAtlasMaterial() {
    return Instance ? Instance->_cubesAtlasMaterial : nullptr;
}

std::shared_ptr<Material> UVMapper::LoadMaterial(const std::string& recordName) {
    RecordReader r = RecordReader::Load(recordName);
    if (r.Json() == nullptr) {
        return nullptr;
    }
    int shader = r.ReadEnumIndex("shader", kShaders, 0);
    std::string texturePath = r.ReadString("mainTexture");
    Color color = r.ReadColor("color", Color::White());
    // Cube faces are seen from every distance and edge-on; without smaller copies of the
    // texture their pictures shimmer.
    bool mipmaps = r.ReadBool("mipmaps", true);
    if (!r.Ok()) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture;
    texture = LoadAssetTexture(texturePath);
    if (!texture) {
        return nullptr;
    }
    texture->mipmaps = mipmaps;
    auto material = std::make_shared<Material>(recordName, std::move(texture), color);
    material->lit = shader == 0;
    // A cube is solid: the design tiles' see-through corners are for the interface only.
    material->solid = true;
    return material;
}

void UVMapper::Awake() {
    Instance = this;
    RecordReader r = RecordReader::Load(kRecordName);
    if (r.Json() == nullptr) {
        return;
    }
    _hiddenCubeMaterial = LoadMaterial(r.ReadString("hiddenCubeMaterial"));
    _cubesAtlasMaterial = LoadMaterial(r.ReadString("cubesAtlasMaterial"));
    // The designs' atlas is the biggest picture of the game and the block its only reader:
    // uploaded at a quiet moment of the menus, the first game frame need not wait for it.
    for (const auto& material : {_hiddenCubeMaterial, _cubesAtlasMaterial}) {
        if (material) {
            Renderer::Current().PrepareTexture(material->mainTexture);
        }
    }
}

void UVMapper::OnDestroy() {
    if (Instance == this) {
        Instance.Reset();
    }
}
