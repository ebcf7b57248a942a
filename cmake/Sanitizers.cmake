# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# AddressSanitizer and UndefinedBehaviorSanitizer for the second test build, and the fuzzing build.

option(TQ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The parts-list reader under libFuzzer: clang only, in a build folder of its own (the preset
# fuzz; ./build.sh test runs it for a few seconds).
option(TQ_FUZZ "Build the fuzz target of the parts-list reader (clang)" OFF)
if(TQ_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  set(TQ_SANITIZE ON)
endif()
if(TQ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
