# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The host finds the plug-ins beside itself, so all binaries share one folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Options that a precompiled header depends on are the same for libraries and programs.
add_compile_options(-Wall -Wextra -fPIC -fno-semantic-interposition -pthread)
# Continuous integration turns this on, so that a warning fails its builds; developers' own builds only warn.
option(TAMRIX_WARNINGS_AS_ERRORS "Make every compiler warning an error" OFF)
if(TAMRIX_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()
add_compile_definitions(_FILE_OFFSET_BITS=64 QT_NO_KEYWORDS)
add_link_options(-pthread -fuse-ld=mold LINKER:--no-undefined)
# Without this, mold 1.10 now and then begins the RELRO range in an unmapped page, and the file cannot be loaded.
add_link_options(LINKER:-z,separate-loadable-segments)

set(TAMRIX_SANITIZERS "" CACHE STRING "The argument of -fsanitize, or empty")
if(TAMRIX_SANITIZERS)
    add_compile_options(-Og -g1 -fno-omit-frame-pointer -fsanitize=${TAMRIX_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TAMRIX_SANITIZERS})
    # GCC 12 reports a use after scope where a unary minus stands before a parenthesis, and the first report ends the
    # program, so the check would hide the faults after it.
    if(TAMRIX_SANITIZERS MATCHES "address" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        add_compile_options(-fno-sanitize-address-use-after-scope)
    endif()
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With a base folder, several checkouts share their cached results.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
endif()
