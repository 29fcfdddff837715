#!/usr/bin/env bash
# Fails when an outside library's header is included outside the backend folder that owns it,
# so game code keeps reaching the outside only through src/platform interfaces.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
status=0
check() {  # pattern, allowed path regex, library name
    local hits
    hits=$(grep -rnE "^\s*#\s*include\s*[<\"]($1)" src app 2>/dev/null | grep -vE "^($2)" || true)
    if [ -n "$hits" ]; then
        echo "$3 headers outside their backend folder:"
        echo "$hits"
        status=1
    fi
}
check 'SDL2?/|SDL\.h|SDL_' 'src/platform/gfx/(gl|ttf)/|src/platform/audio/openal/' SDL
check 'epoxy/|GL/|GLES' 'src/platform/gfx/gl/' OpenGL
check 'AL/|sndfile' 'src/platform/audio/' OpenAL/libsndfile
check 'sqlite3' 'src/platform/(prefs|playgames)/' SQLite
check 'openssl/' 'src/platform/crypto/' OpenSSL
check 'curl/' 'src/platform/remoteconfig/' libcurl
check 'box2d/' 'src/platform/physics2d/' Box2D
check 'pcre2' 'src/platform/text/' PCRE2
exit $status
