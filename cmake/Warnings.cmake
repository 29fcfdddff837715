# Project-wide warning and sanitizer flags, applied through an interface target.
add_library(lustrane_flags INTERFACE)
target_compile_options(lustrane_flags INTERFACE -Wall -Wextra -Wpedantic)
if(LUSTRANE_WERROR)
  target_compile_options(lustrane_flags INTERFACE -Werror)
endif()
if(LUSTRANE_SANITIZE)
  target_compile_options(lustrane_flags INTERFACE -fsanitize=address,undefined
                                                  -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lustrane_flags INTERFACE -fsanitize=address,undefined)
endif()
