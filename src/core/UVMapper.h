#pragma once
// The cube materials of the scene: the design atlas, the hidden face, and whole-face coverage.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Material;

/// One per game scene. Cubes share its two materials, so all cubes of one look are drawn
/// together.
class UVMapper final : public Component {
public:
    /// The record the component's settings are read from.
    static constexpr const char* kRecordName = "UVMapper";
    /// The live component, set when it is created.
    static inline Ref<UVMapper> Instance;

    /// The texture rectangle that shows a whole picture on each face.
    static Vector4 full_uvs();
    /// The material of a cube whose design is hidden (null without a mapper).
    static std::shared_ptr<Material> hiddenCubeMaterial();
    /// The shared material that shows the design atlas (null without a mapper).
    static std::shared_ptr<Material> cubesAtlasMaterial();

    /// Reads a material record ("Materials/CubesAtlasMaterial"); null (errors logged) when bad.
    static std::shared_ptr<Material> LoadMaterial(const std::string& recordName);

    std::shared_ptr<Material> _hiddenCubeMaterial;
    std::shared_ptr<Material> _cubesAtlasMaterial;

protected:
    /// Becomes `Instance` and reads its materials.
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
};
