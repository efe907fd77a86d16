#include "converter/default_targets.h"

#include <gtest/gtest.h>

namespace cardinex {
namespace {

TEST(DefaultTargets, ReplaceTheExtensionFromTheLastFullStopOfTheName) {
    const struct {
        const char* source;
        const char* fb2;
        const char* annotara;
    } cases[] = {
        {"/laws/law1.rtf", "/laws/law1.fb2", "/laws/law1/"},
        {"/laws/law.v2.final.doc", "/laws/law.v2.final.fb2", "/laws/law.v2.final/"},
        {"/laws/noext", "/laws/noext.fb2", "/laws/noext/"},
        {"/laws.d/noext", "/laws.d/noext.fb2",
         "/laws.d/noext/"},  // a dot in the folder is no extension
        {"law.rtf", "law.fb2", "law/"},
        {"Закон 12-ФЗ.rtf", "Закон 12-ФЗ.fb2", "Закон 12-ФЗ/"},
        // A hidden file's leading full stop is no extension: the folder is never "x/" itself.
        {"x/.rtf", "x/.rtf.fb2", "x/.rtf/"},
        {".rtf", ".rtf.fb2", ".rtf/"},
        {"x/.law.rtf", "x/.law.fb2", "x/.law/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultFb2FileName(c.source), c.fb2) << c.source;
        EXPECT_EQ(DefaultAnnotaraFolder(c.source), c.annotara) << c.source;
    }
}

}  // namespace
}  // namespace cardinex
