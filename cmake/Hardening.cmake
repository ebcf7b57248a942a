# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Hardening as a distribution builds its packages: Debian's own flags where dpkg-buildflags is
# there, the compiler's equivalents elsewhere; and control-flow protection where the processor
# has it, which Debian's next release turns on by default. A flag the tools lack is left out,
# never a failed configure. The sanitizers bring checks of their own.
option(TQ_HARDENING "Build with hardening flags" ON)
if(TQ_HARDENING AND NOT TQ_SANITIZE)
  include(CheckCXXCompilerFlag)
  include(CheckLinkerFlag)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  set(debian_flags_used OFF)
  if(DPKG_BUILDFLAGS)
    set(debian_flags_used ON)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
      if(failed)
        set(debian_flags_used OFF)
      endif()
      separate_arguments(flags_${kind} UNIX_COMMAND "${flags}")
      # Optimisation and debug information come from the build type, the path maps from below.
      list(FILTER flags_${kind} EXCLUDE REGEX "^-g$|^-O|^-ffile-prefix-map=")
    endforeach()
  endif()
  if(debian_flags_used)
    add_compile_options(${flags_CPPFLAGS} ${flags_CXXFLAGS})
    add_link_options(${flags_LDFLAGS})
  else()
    message(STATUS "dpkg-buildflags is not there or failed: hardening with the compiler's own flags")
    foreach(flag -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -Wformat
                 -Werror=format-security)
      string(MAKE_C_IDENTIFIER "TQ_HAS${flag}" known)
      # The format checks need -Wformat beside them.
      set(CMAKE_REQUIRED_FLAGS -Wformat)
      check_cxx_compiler_flag(${flag} ${known})
      unset(CMAKE_REQUIRED_FLAGS)
      if(${known})
        add_compile_options(${flag})
      endif()
    endforeach()
    check_linker_flag(CXX "LINKER:-z,relro,-z,now" TQ_HAS_RELRO_NOW)
    if(TQ_HAS_RELRO_NOW)
      add_link_options(LINKER:-z,relro,-z,now)
    endif()
  endif()
  check_cxx_compiler_flag(-fcf-protection TQ_HAS_CF_PROTECTION)
  # Every object of ours carries the control-flow marks; Debian 12's C start files (crti.o, crtn.o,
  # Scrt1.o) do not yet, which would drop the marks from the whole file, so the linker is told.
  check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" TQ_HAS_IBT_SHSTK)
  if(TQ_HAS_CF_PROTECTION AND TQ_HAS_IBT_SHSTK)
    add_compile_options(-fcf-protection)
    add_link_options(LINKER:-z,ibt,-z,shstk)
  endif()
endif()
