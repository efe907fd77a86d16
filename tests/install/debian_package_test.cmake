# Makes the Debian package of the build in SCRATCH, checks its declared dependencies, unpacks it
# and runs the tool from it.
include("${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake")

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${SCRATCH}" --config "${BUILD_DIR}/CPackConfig.cmake"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB packages "${SCRATCH}/cardinex_${VERSION}_*.deb")
if(NOT status EQUAL 0 OR NOT packages)
    message(FATAL_ERROR "cpack -G DEB failed:\n${out}${err}")
endif()

execute_process(COMMAND dpkg-deb --field ${packages} Package Version Depends
                OUTPUT_VARIABLE fields)
set(needed "libc6" "libstdc\\+\\+6" "libminizip1" "libdeflate0" "libicu")
if(GUI)
    list(APPEND needed "libqt6widgets6" "qt6-qpa-plugins")
endif()
foreach(package IN LISTS needed)
    if(NOT fields MATCHES "Depends:.*${package}")
        message(FATAL_ERROR "the package does not depend on ${package}:\n${fields}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${packages} "${SCRATCH}/root" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed")
endif()
check_installed_files("${SCRATCH}/root/usr")
file(REMOVE_RECURSE "${SCRATCH}")
