# A suite is a folder of tests: one program and one ctest entry, because loading the libraries costs more than most
# test cases do.

tamrix_precompiled(TestHeaders <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(TestHeaders PRIVATE GTest::gmock)

# Suites that also run under the thread sanitizer are the only ones built for it.
add_custom_target(threaded-suites)

# tamrix_test_support(name folder libraries...): the fixtures that suites of one layer share.
function(tamrix_test_support name folder)
    tamrix_sources(sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} REUSE_FROM TestHeaders)
endfunction()

# tamrix_test_suites(LINK libraries... [DEPENDS targets...] [THREADED suites...])
#
# Makes tests/<library>/<suite>/*.cpp the program test-<library>-<suite>. Folders below a suite are left alone: a suite
# that needs a child program or a plug-in of its own builds it in its own CMakeLists.txt, where ${SUITE} is its target.
function(tamrix_test_suites)
    cmake_parse_arguments(ARG "" "" "LINK;DEPENDS;THREADED" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME library)
    file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */*.cpp)
    file(GLOB extras CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    list(TRANSFORM sources REPLACE "/.*" "" OUTPUT_VARIABLE folders)
    list(REMOVE_DUPLICATES folders)

    foreach(folder IN LISTS folders)
        set(SUITE test-${library}-${folder})
        set(own ${sources})
        list(FILTER own INCLUDE REGEX "^${folder}/")
        add_executable(${SUITE} ${own})
        target_link_libraries(${SUITE} PRIVATE TestMain ${ARG_LINK})
        target_precompile_headers(${SUITE} REUSE_FROM TestHeaders)
        if(ARG_DEPENDS)
            add_dependencies(${SUITE} ${ARG_DEPENDS})
        endif()

        add_test(NAME ${library}/${folder}
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run-suite $<TARGET_FILE:${SUITE}> --gtest_brief=1)
        set_tests_properties(${library}/${folder} PROPERTIES TIMEOUT 900)
        if(folder IN_LIST ARG_THREADED)
            set_tests_properties(${library}/${folder} PROPERTIES LABELS threaded)
            add_dependencies(threaded-suites ${SUITE})
        endif()
        if(${folder}/CMakeLists.txt IN_LIST extras)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()
