# Fails when a file under src/ includes a header of a subsystem that its own may not use.
# Run as: cmake -DSOURCE_DIR=<src> -P check_includes.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/dependency_order.cmake")

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(violations "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" subsystem "${file}")
    if(NOT DEFINED allowed_${subsystem})
        list(APPEND violations "${file}: the subsystem ${subsystem} has no rule")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^#include \"[a-z0-9_]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        string(REGEX MATCH "^[^/]+" target "${header}")
        if(NOT target IN_LIST allowed_${subsystem} AND NOT header IN_LIST allowed_${subsystem})
            list(APPEND violations "${file} includes ${header}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "Includes against the dependency order:\n  ${report}")
endif()
