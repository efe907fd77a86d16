# Every dependency comes from the distribution's packages (scripts/install-deps).

find_package(PkgConfig REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# The name the program loads libzip by when it first needs it ("libzip.so.4"), and the Debian
# package that holds it, which the package then depends on by name.
find_library(CARDINEX_LIBZIP_FILE zip HINTS ${LIBZIP_LIBRARY_DIRS} REQUIRED)
file(REAL_PATH "${CARDINEX_LIBZIP_FILE}" CARDINEX_LIBZIP_REAL_FILE)
string(REGEX MATCH "libzip\\.so\\.[0-9]+" CARDINEX_LIBZIP_SONAME "${CARDINEX_LIBZIP_REAL_FILE}")
if(NOT CARDINEX_LIBZIP_SONAME)
    message(FATAL_ERROR "cannot tell the shared library name of ${CARDINEX_LIBZIP_REAL_FILE}")
endif()
string(REGEX REPLACE "libzip\\.so\\." "libzip" CARDINEX_LIBZIP_PACKAGE "${CARDINEX_LIBZIP_SONAME}")
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
find_package(nlohmann_json REQUIRED)

if(CARDINEX_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(CARDINEX_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
if(CARDINEX_BUILD_GUI)
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
endif()

# The shared corpus of real documents beside the project; tests skip when it is absent.
set(CARDINEX_CORPUS_DIR "${PROJECT_SOURCE_DIR}/../shared/corpus" CACHE PATH
    "Folder of real documents that tests read when present")

# The maker's addresses, shown as links in the dialog and written into every FB2 file.
set(CARDINEX_MAKER_WEB_ADDRESS "https://www.example.com/" CACHE STRING "The maker's web address")
set(CARDINEX_MAKER_EMAIL "info@example.com" CACHE STRING "The maker's e-mail address")

# libxml2: the HTML reader's parser, and the strict XML parser with which the tests check every
# output file.
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
