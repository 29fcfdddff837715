#pragma once
// The application's version, as fixed when it was built.

#include <string_view>

class AppVersion {
public:
    /// The version text, such as "0.1.0".
    static std::string_view Text();
};
