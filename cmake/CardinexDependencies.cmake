# Every dependency comes from the distribution's packages (scripts/install-deps).

find_package(PkgConfig REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
# minizip finds a DOCX package's entries, libdeflate unpacks them whole and packs the EPUB's
# files; both need nothing beyond zlib, which unpacks an entry too large to hold whole.
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
find_package(nlohmann_json REQUIRED)

# libzip: an independent ZIP implementation with which tests and benchmarks build the packages
# they read and open the EPUB books they check.
if(CARDINEX_BUILD_TESTS OR CARDINEX_BUILD_BENCHMARKS)
    pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
endif()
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
