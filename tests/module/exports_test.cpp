/*
 * Loads the library through Zorvane() and checks that each of the four exports resolved by name.
 * It then lists the library's defined dynamic symbols with nm and expects exactly those four
 * names.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "zorvane_library.h"

namespace cardinex::module {
namespace {

TEST(ZorvaneExports, TheFourExportsAreFoundByName) {
    const ZorvaneLibrary& zorvane = Zorvane();
    EXPECT_NE(zorvane.InitModule, nullptr);
    EXPECT_NE(zorvane.ShowForm, nullptr);
    EXPECT_NE(zorvane.SetEnabledAnnotara, nullptr);
    EXPECT_NE(zorvane.DoneModule, nullptr);
}

// Anything else the library exported could clash with the host's own symbols.
TEST(ZorvaneExports, NothingElseIsExported) {
    FILE* nm = popen("nm -D --defined-only '" ZORVANE_LIBRARY "'", "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> names;
    char address[64], type[8], name[4096];
    while (std::fscanf(nm, "%63s %7s %4095s", address, type, name) == 3) names.insert(name);
    ASSERT_EQ(pclose(nm), 0) << "nm failed";
    EXPECT_EQ(names, (std::set<std::string>{"DoneModule", "InitModule", "SetEnabledAnnotara",
                                            "ShowForm"}));
}

}  // namespace
}  // namespace cardinex::module
