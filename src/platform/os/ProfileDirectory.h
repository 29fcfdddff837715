#pragma once
// Where a player profile keeps its files: $XDG_DATA_HOME/lustrane/profiles/<name>.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class ProfileDirectory {
public:
    /// The profile used when none is named.
    static constexpr std::string_view kDefaultName = "default";

    /// The folder that holds every profile: $XDG_DATA_HOME/lustrane/profiles, where an unset,
    /// empty or relative XDG_DATA_HOME means ~/.local/share. Nothing when no home is known.
    static std::optional<std::filesystem::path> ProfilesRoot(std::string& error);
    /// The folder of profile `name` (empty means "default"), created with its parents if
    /// missing. Nothing, with `error` saying why, for a name that is not a plain folder name
    /// or a folder that cannot be created.
    static std::optional<std::filesystem::path> Ensure(std::string_view name, std::string& error);
};
