#pragma once
// The picture an account gets from its name: the same name always gives the same picture.

#include <memory>
#include <string_view>

class Texture;

namespace playgames {

/// A `size` × `size` picture: a symmetric five-by-five pattern in a colour, both taken from
/// a hash of `name`, on a dark round badge.
std::shared_ptr<Texture> GenerateProfilePicture(std::string_view name, int size = 96);

}  // namespace playgames
