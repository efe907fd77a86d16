/*
 * Tests PlainTextPrefix, which tells how many leading bytes of a text pass in whole
 * kPlainTextStep-sized steps that hold no character an XML writer must look at. The expected
 * lengths apply only to the SSE2 build. The portable build must return 0 in every case.
 */
#include "xml/plain_text_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "core/quick_scans.h"

namespace cardinex::xml {
namespace {

#if defined(CARDINEX_SSE2_SCANS)
constexpr bool kQuickSteps = true;
#else
// The portable form passes nothing: the writer looks at every character itself.
constexpr bool kQuickSteps = false;
#endif

// Cyrillic letters and blanks: 16 bytes that pass a step whole.
const std::string kPlainStep = "Закон о н";
const std::string kLatin = "abcdefghijklmnopqrstuvwxyz";

TEST(PlainTextPrefix, PassesPlainStepsAndStopsAtAStepThatNeedsALook) {
    // The cases count in steps of 16 bytes, so they hold only if a step is exactly as long as
    // kPlainStep.
    ASSERT_EQ(kPlainStep.size(), kPlainTextStep);
    const std::string plain = kPlainStep + kPlainStep + kPlainStep;
    struct Case {
        const char* what;
        std::string text;
        bool inAttribute;
        std::size_t expected;
    };
    // Expected values are byte counts. Three plain steps pass and "abc" does not, since a part of
    // a step never passes (48). A quotation mark passes in text, so it and 15 Latin letters pass
    // as a second step (32), but not in an attribute (16). A step cut before a split character
    // resumes there: 15 bytes, then "и" and 14 letters, make 31.
    const Case cases[] = {
        {"plain text to its last whole step", plain + "abc", false, 48},
        {"a text shorter than a step", "abc", false, 0},
        {"an ampersand", kPlainStep + "a&b" + plain, false, 16},
        {"a less-than sign", kPlainStep + kPlainStep + "<" + plain, false, 32},
        {"a greater-than sign", ">" + plain, false, 0},
        {"a quotation mark in text", kPlainStep + "\"" + kLatin, false, 32},
        {"a quotation mark in an attribute", kPlainStep + "\"" + kLatin, true, 16},
        {"a tab", kPlainStep + "\t" + plain, false, 16},
        {"a manual line break", kPlainStep + "\v" + plain, false, 16},
        {"a three-byte character (a dash)", kPlainStep + "\xE2\x80\x94" + plain, false, 16},
        // 15 bytes, then "и" across the step's end: the step stops before it.
        {"a two-byte lead as a step's last byte", "abcdefgабвги" + kLatin, false, 31},
        {"a lead without its continuation",
         kPlainStep +
             "\xD0"
             "a" +
             plain,
         false, 16},
        {"a continuation without its lead", kPlainStep + "a\xB0" + plain, false, 16},
        {"an overlong form", kPlainStep + "\xC0\x80" + plain, false, 16},
        {"a four-byte character", kPlainStep + "\xF0\x9F\x98\x80" + plain, false, 16},
    };
    for (const Case& c : cases) {
        // The case's description in the message tells which case failed.
        EXPECT_EQ(PlainTextPrefix(c.text, c.inAttribute), kQuickSteps ? c.expected : 0) << c.what;
    }
}

}  // namespace
}  // namespace cardinex::xml
