/*
 * Turns a JSON record into sprites that share their textures. LoadSpriteList walks the entries and
 * remembers the outcome for each file during one call, while LoadAssetTexture beneath it has a
 * cache of weak references that outlives the call. That cache keeps no texture alive: once the
 * last holder lets go, the next request decodes the file again.
 */
#include "platform/gfx/SpriteList.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Resources.h"
#include "platform/gfx/Texture.h"

std::vector<std::shared_ptr<Sprite>> LoadSpriteList(const std::string& recordName) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    RecordReader list = RecordReader::Load(recordName);
    if (list.Json() == nullptr) {
        return sprites;
    }
    std::string sharedTexture = list.ReadString("texture", "");
    std::map<std::string, std::shared_ptr<Texture>> textures;
    for (RecordReader& entry : list.ReadObjects("sprites")) {
        std::string file = entry.ReadString("texture", sharedTexture);
        std::vector<int> rect = entry.ReadInts("rect", 4);
        if (file.empty() || rect.size() != 4) {
            continue;  // already reported by the reader
        }
        // try_emplace leaves a null texture for a file met for the first time, so a failed load is
        // remembered too, and later entries naming that file do not search for it again in this
        // call.
        auto [found, added] = textures.try_emplace(file);
        if (added) {
            found->second = LoadAssetTexture(file);
        }
        if (found->second == nullptr) {
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = found->second;
        sprite->name = entry.ReadString("name");
        sprite->rect = {static_cast<float>(rect[0]), static_cast<float>(rect[1]),
                        static_cast<float>(rect[2]), static_cast<float>(rect[3])};
        if (entry.Has("border")) {
            std::vector<int> border = entry.ReadInts("border", 4);
            // A border without exactly four numbers is ignored and the sprite is still added.
            if (border.size() == 4) {
                sprite->border = {static_cast<float>(border[0]), static_cast<float>(border[1]),
                                  static_cast<float>(border[2]), static_cast<float>(border[3])};
            }
        }
        sprite->pivot = entry.ReadVector2("pivot", {0.5f, 0.5f});
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

namespace {

// Decoded pictures by file, while someone holds them: the cube atlas is read by the cube
// materials and by the bursts, and decoding its 2048 x 2048 pixels twice doubled the start-up.
std::map<std::string, std::weak_ptr<Texture>>& LoadedTextures() {
    static std::map<std::string, std::weak_ptr<Texture>> loaded;
    return loaded;
}

ClassStateReset resetLoadedTextures{[] { LoadedTextures().clear(); }};

}  // namespace

std::shared_ptr<Texture> LoadAssetTexture(const std::string& relativePath) {
    std::filesystem::path path = Resources::FindFile(relativePath);
    if (path.empty()) {
        Log::Error("Picture '" + relativePath + "' was not found under the assets");
        return nullptr;
    }
    // The key is the path that was found, not the one requested, so different requests that
    // resolve to one path share an entry. A new entry starts empty, and its lock gives null.
    std::weak_ptr<Texture>& entry = LoadedTextures()[path.string()];
    if (auto texture = entry.lock()) {
        return texture;
    }
    auto texture = Texture::LoadPng(path.string());
    // After a failed load this stores an empty reference, so a later request tries the file again.
    entry = texture;
    return texture;
}

Vector4 SpriteBounds(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    if (sprites.empty()) {
        return {0, 0, 0, 0};
    }
    // Starts from the first sprite instead of zero, so a group lying away from the origin is not
    // stretched to reach it.
    float left = sprites.front()->rect.x;
    float top = sprites.front()->rect.y;
    float right = left + sprites.front()->rect.z;
    float bottom = top + sprites.front()->rect.w;
    for (const auto& sprite : sprites) {
        const Vector4& r = sprite->rect;
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.z);
        bottom = std::max(bottom, r.y + r.w);
    }
    return {left, top, right - left, bottom - top};
}
