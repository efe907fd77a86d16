# check_installed_files(ROOT): fails unless every file of the installation lies below ROOT, and
# runs the installed tool's --version, whose line must name the project version.
function(check_installed_files root)
    set(files "${BINDIR}/cardinex" "${DATADIR}/doc/cardinex/LICENSE")
    if(GUI)
        list(APPEND files "${BINDIR}/cardinex-gui" "${BINDIR}/zorvane-host"
             "${LIBDIR}/libZorvane.so" "${INCLUDEDIR}/zorvane.h"
             "${DATADIR}/cardinex/Zorvane.html")
    endif()
    foreach(file IN LISTS files)
        if(NOT EXISTS "${root}/${file}")
            message(FATAL_ERROR "not installed: ${root}/${file}")
        endif()
    endforeach()
    run_installed(version "${root}/${BINDIR}/cardinex" --version)
    if(NOT version STREQUAL "cardinex ${VERSION}\n")
        message(FATAL_ERROR "the installed tool says '${version}', not 'cardinex ${VERSION}'")
    endif()
endfunction()

# run_installed(OUTPUT PROGRAM ARGUMENTS...): runs the program, fails when it fails.
function(run_installed output program)
    execute_process(COMMAND "${program}" ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${program} ${ARGN}: exit status ${status}\n${err}")
    endif()
    set(${output} "${out}" PARENT_SCOPE)
endfunction()
