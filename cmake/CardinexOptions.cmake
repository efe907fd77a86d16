# Warning and sanitizer options, set in one place for every Cardinex target.

add_library(cardinex_options INTERFACE)
add_library(Cardinex::options ALIAS cardinex_options)
target_compile_options(cardinex_options INTERFACE -Wall -Wextra -Wpedantic)

if(CARDINEX_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_compile_options(cardinex_options INTERFACE ${sanitizers})
    target_link_options(cardinex_options INTERFACE ${sanitizers})
endif()

# cardinex_add_library(NAME ALIAS SOURCES ...): a subsystem library with the common options.
function(cardinex_add_library name)
    cmake_parse_arguments(arg "" "" "SOURCES" ${ARGN})
    add_library(${name} STATIC ${arg_SOURCES})
    add_library(Cardinex::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PRIVATE Cardinex::options)
endfunction()

# cardinex_add_test(NAME SOURCES ... LIBS ... [PROPERTIES ...]): one GoogleTest executable
# registered with CTest; PROPERTIES are set on each of its tests.
# Tests find the shared corpus through CARDINEX_CORPUS_DIR and their fixtures through
# CARDINEX_TEST_DATA_DIR (the tests/ folder).
function(cardinex_add_test name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                          Cardinex::options)
    target_compile_definitions(${name} PRIVATE
        CARDINEX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests"
        CARDINEX_CORPUS_DIR="${CARDINEX_CORPUS_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ${arg_PROPERTIES})
endfunction()
