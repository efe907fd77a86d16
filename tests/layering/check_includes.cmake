# Fails when a file under src/ includes a header of a subsystem that its own may not use.
# Run as: cmake -DSOURCE_DIR=<src> -P check_includes.cmake
#
# The dependency arrows point one way: the readers know nothing of the recognition, the e-book and
# Annotara writers share only xml and core, and the front ends reach the readers only through the
# converter (both may read the table of readers, for the formats they offer; the command line
# may name the paragraph type and its text form).

cmake_minimum_required(VERSION 3.25)

set(allowed_core core)
set(allowed_source core source)
set(allowed_recognize core source recognize)
set(allowed_xml core xml)
set(allowed_annotara core xml annotara)
set(allowed_fb2 core xml fb2)
set(allowed_epub core xml epub)
set(allowed_converter core source recognize xml annotara fb2 epub converter)
set(allowed_gui core converter gui source/document_reader.h)
set(allowed_module core gui module)
set(allowed_cli core converter cli source/paragraph_source.h source/paragraph_dump.h
    source/document_reader.h)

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
