# Fails when the CMake files of a subsystem under src/ link the library of a subsystem that it may
# not use: linking one gives its headers to every file of the subsystem. A subsystem allowed single
# headers of another may link it.
# Run as: cmake -DSOURCE_DIR=<src> -P check_links.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/dependency_order.cmake")

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(violations "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*/CMakeLists.txt")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" subsystem "${file}")
    file(READ "${SOURCE_DIR}/${file}" text)
    string(REGEX MATCHALL "Cardinex::[a-z0-9_]+" links "${text}")
    list(REMOVE_DUPLICATES links)
    foreach(link IN LISTS links)
        string(REPLACE "Cardinex::" "" target "${link}")
        # Only the subsystems' libraries are ordered; the shared options are not one.
        if(NOT DEFINED allowed_${target})
            continue()
        endif()
        set(headers "${allowed_${subsystem}}")
        list(FILTER headers INCLUDE REGEX "^${target}/")
        if(NOT target IN_LIST allowed_${subsystem} AND NOT headers)
            list(APPEND violations "${file} links ${link}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "Links against the dependency order:\n  ${report}")
endif()
