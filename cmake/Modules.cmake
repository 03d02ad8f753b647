# One static library per folder of sources. The sources are globbed so that adding a file needs no
# edit here; CONFIGURE_DEPENDS makes the build notice new files.
#   slice_library(NAME DIR dir [EXCLUDE subdirs...] [EXCLUDE_FILES files...] [DEPS targets...]
#                 [PRIVATE_DEPS targets...])
# EXCLUDE names folders under DIR that are libraries of their own (or another host's backends);
# EXCLUDE_FILES names sources under DIR that this host builds differently. DEPS are linked PUBLIC (the
# library's headers need them); PRIVATE_DEPS only by the sources (still linked into programs).
function(slice_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS;EXCLUDE;EXCLUDE_FILES" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER srcs EXCLUDE REGEX "^${ARG_DIR}/${sub}/")
    endforeach()
    foreach(file ${ARG_EXCLUDE_FILES})
        list(REMOVE_ITEM srcs ${ARG_DIR}/${file})
    endforeach()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    endif()
endfunction()

# Gives a library an include root of its own, <build>/include/<target>, holding one link: `spelling`
# (how its headers are included, e.g. "kit") to its folder `dir` (src/07_kit). A library then sees the headers
# of itself and of the libraries it links, and no others: an include of a layer above fails to compile.
#   slice_headers(TARGET spelling dir)
function(slice_headers target spelling dir)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    set(link ${root}/${spelling})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(IS_SYMLINK ${link})
        file(REMOVE ${link})
    endif()
    file(CREATE_LINK ${dir} ${link} SYMBOLIC)
    get_target_property(_type ${target} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# One GoogleTest executable per test folder, every test registered with CTest.
#   slice_test(NAME DIR dir [EXCLUDE subdirs...] DEPS targets...)
# EXCLUDE names folders under DIR that are test programs of their own.
function(slice_test name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;PROPERTIES;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER srcs EXCLUDE REGEX "^${ARG_DIR}/${sub}/")
    endforeach()
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    target_compile_definitions(${name} PRIVATE SLICE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               SLICE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         PROPERTIES ${ARG_PROPERTIES})
endfunction()

# One Google Benchmark executable per file in a folder.
#   slice_bench(DIR dir DEPS targets...)
function(slice_bench)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    foreach(src ${srcs})
        get_filename_component(stem ${src} NAME_WE)
        add_executable(bench_${stem} ${src})
        target_link_libraries(bench_${stem} PRIVATE ${ARG_DEPS} benchmark::benchmark)
        target_compile_definitions(bench_${stem} PRIVATE SLICE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    endforeach()
endfunction()
