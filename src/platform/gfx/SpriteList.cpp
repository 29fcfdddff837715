#include "platform/gfx/SpriteList.h"

#include <algorithm>
#include <filesystem>
#include <map>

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

std::shared_ptr<Texture> LoadAssetTexture(const std::string& relativePath) {
    std::filesystem::path path = Resources::FindFile(relativePath);
    if (path.empty()) {
        Log::Error("Picture '" + relativePath + "' was not found under the assets");
        return nullptr;
    }
    return Texture::LoadPng(path.string());
}

Vector4 SpriteBounds(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    if (sprites.empty()) {
        return {0, 0, 0, 0};
    }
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
