# Installs the build into SCRATCH/prefix, checks what lies there, and converts the example with
# the installed tool. The example host must find the library relative to its own folder.
include("${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake")

file(REMOVE_RECURSE "${SCRATCH}")
set(prefix "${SCRATCH}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
check_installed_files("${prefix}")

run_installed(converted "${prefix}/${BINDIR}/cardinex" -q --output-dir "${SCRATCH}/out" "${EXAMPLE}")
foreach(output 59-FZ.fb2 59-FZ/contents.xml 59-FZ/section_18.xml)
    if(NOT EXISTS "${SCRATCH}/out/${output}")
        message(FATAL_ERROR "the installed tool did not write ${output}")
    endif()
endforeach()

if(GUI)
    execute_process(COMMAND readelf -d "${prefix}/${BINDIR}/zorvane-host" OUTPUT_VARIABLE dynamic)
    file(RELATIVE_PATH to_library "${prefix}/${BINDIR}" "${prefix}/${LIBDIR}")
    if(NOT dynamic MATCHES "\\$ORIGIN/${to_library}")
        message(FATAL_ERROR "zorvane-host does not look for libZorvane.so in ${LIBDIR}:\n${dynamic}")
    endif()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
