# Warning and sanitizer options, set in one place for every Cardinex target.

add_library(cardinex_options INTERFACE)
add_library(Cardinex::options ALIAS cardinex_options)
target_compile_options(cardinex_options INTERFACE -Wall -Wextra -Wpedantic)

if(CARDINEX_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_compile_options(cardinex_options INTERFACE ${sanitizers})
    target_link_options(cardinex_options INTERFACE ${sanitizers})
endif()

# The scans of runs of text a byte at a time, as on processors without SSE2 (core/quick_scans.h).
if(CARDINEX_PORTABLE_SCANS)
    target_compile_definitions(cardinex_options INTERFACE CARDINEX_PORTABLE_SCANS)
endif()

# cardinex_add_library(NAME ALIAS SOURCES ...): a subsystem library with the common options.
function(cardinex_add_library name)
    cmake_parse_arguments(arg "" "" "SOURCES" ${ARGN})
    add_library(${name} STATIC ${arg_SOURCES})
    add_library(Cardinex::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PRIVATE Cardinex::options)
endfunction()

# cardinex_add_test(NAME SOURCES ... LIBS ... [PROPERTIES ...] [TEST_PREFIX PREFIX]): one
# GoogleTest executable registered with CTest; PROPERTIES are set on each of its tests, and
# PREFIX begins their names (for suites compiled into two executables).
# Tests find the shared corpus through CARDINEX_CORPUS_DIR and their fixtures through
# CARDINEX_TEST_DATA_DIR (the tests/ folder).
function(cardinex_add_test name)
    cmake_parse_arguments(arg "" "TEST_PREFIX" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                          Cardinex::options)
    target_compile_definitions(${name} PRIVATE
        CARDINEX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests"
        CARDINEX_CORPUS_DIR="${CARDINEX_CORPUS_DIR}")
    set(prefix)
    if(arg_TEST_PREFIX)
        set(prefix TEST_PREFIX ${arg_TEST_PREFIX})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${prefix}
                         PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ${arg_PROPERTIES})
endfunction()
