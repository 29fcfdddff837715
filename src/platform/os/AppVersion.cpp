/*
 * Returns the build settings' version constant as a string view.
 */
#include "platform/os/AppVersion.h"

#include "BuildSettings.h"

std::string_view AppVersion::Text() {
    return BuildSettings::kVersion;
}
