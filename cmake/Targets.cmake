# The kinds of target that the project has. Each takes every source file below its folder, so that adding a file
# edits no list.

set(TAMRIX_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${TAMRIX_EMPTY_SOURCE} CONTENT "")

function(tamrix_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} ${TAMRIX_EMPTY_SOURCE} PARENT_SCOPE)
endfunction()

# A set of other people's headers, compiled once for all targets that name it in REUSE_FROM.
function(tamrix_precompiled name)
    add_library(${name} OBJECT ${TAMRIX_EMPTY_SOURCE})
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <atomic> <chrono> <cmath> <functional> <map> <memory> <mutex> <optional> <span> <string>
        <unordered_map> <utility> <variant> <vector> ${ARGN})
endfunction()

tamrix_precompiled(StandardHeaders)
tamrix_precompiled(ToolkitHeaders <wx/wx.h>)
target_link_libraries(ToolkitHeaders PRIVATE wxWidgets)

# A library's calls to its own functions go straight to them rather than through its table of imports: nothing of
# ours is meant to be replaced from outside, and the host's scene calls its own exported functions millions of times.
function(tamrix_bind_own_calls target)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()

# tamrix_library(name SHARED|STATIC|OBJECT [HEADERS precompiled])
function(tamrix_library name kind)
    cmake_parse_arguments(ARG "" HEADERS "" ${ARGN})
    tamrix_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${name} ${kind} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include)
        target_include_directories(${name} PUBLIC include)
    endif()
    if(NOT ARG_HEADERS)
        set(ARG_HEADERS StandardHeaders)
    endif()
    target_precompile_headers(${name} REUSE_FROM ${ARG_HEADERS})
    if(kind STREQUAL "SHARED")
        tamrix_bind_own_calls(${name})
    endif()
endfunction()

# A module that the host loads at run time. Its code is also the object library <name>Objects, for tests that look
# inside.
function(tamrix_plugin name)
    tamrix_library(${name}Objects OBJECT)
    target_link_libraries(${name}Objects PUBLIC ${ARGN})
    add_library(${name} MODULE)
    target_link_libraries(${name} PRIVATE ${name}Objects)
    tamrix_bind_own_calls(${name})
    set_target_properties(${name} PROPERTIES PREFIX "")
endfunction()

# tamrix_add_resource(target type name file): embeds a file in a module, where FindResourceW finds it.
# A name or type that is a number becomes a resource id (2 is RT_BITMAP).
function(tamrix_add_resource target type name file)
    cmake_path(ABSOLUTE_PATH file NORMALIZE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} bytes HEX)
    string(REGEX REPLACE ".." "\\\\x\\0" bytes "${bytes}")
    if(name MATCHES "^[0-9]+$")
        set(key "MAKEINTRESOURCE(${name})")
    else()
        set(key "u\"${name}\"")
    endif()
    if(type MATCHES "^[0-9]+$")
        set(typekey "MAKEINTRESOURCE(${type})")
    else()
        set(typekey "u\"${type}\"")
    endif()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/resources/${target}-${type}-${name}.cpp)
    file(CONFIGURE OUTPUT ${source} @ONLY CONTENT [[
#include <windows/resources.h>
static const char BYTES[] = "@bytes@";
static const ModuleResource RESOURCE(@typekey@, @key@, BYTES, sizeof(BYTES) - 1);
]])
    target_sources(${target} PRIVATE ${source})
endfunction()
