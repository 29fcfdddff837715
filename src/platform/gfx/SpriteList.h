#pragma once
// Reads a sprite list record (the design sprites or the interface art) into drawable sprites.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

struct Sprite;
class Texture;

/// The sprites of a list record such as "UISprites", in record order. Each texture is loaded
/// once, however many sprites share it. Sprites whose texture cannot be found or read are left
/// out (with a logged error), so one broken picture does not empty the whole list.
std::vector<std::shared_ptr<Sprite>> LoadSpriteList(const std::string& recordName);

/// A picture found under the asset roots, e.g. "icons/lustrane.png"; null (with a logged
/// error) when it is missing or cannot be read. While a texture of a file is held, loading the
/// file again returns that same texture (copy it before changing its pixels).
std::shared_ptr<Texture> LoadAssetTexture(const std::string& relativePath);

/// The smallest rectangle (texels, top-left origin) holding every sprite of `sprites`; all
/// zero for an empty list.
Vector4 SpriteBounds(const std::vector<std::shared_ptr<Sprite>>& sprites);
