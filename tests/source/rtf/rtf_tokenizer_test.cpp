#include "source/rtf/rtf_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cardinex {
namespace {

// The tokens of the input, each as a string: text as it is, a group's start or end as its
// brace, a control word as a backslash and its name.
std::vector<std::string> Tokens(std::string_view input) {
    RtfTokenizer tokenizer(input);
    std::vector<std::string> tokens;
    for (RtfToken token = tokenizer.Next(); token.Kind != RtfTokenKind::tkEnd;
         token = tokenizer.Next()) {
        switch (token.Kind) {
            case RtfTokenKind::tkGroupOpen:
                tokens.emplace_back("{");
                break;
            case RtfTokenKind::tkGroupClose:
                tokens.emplace_back("}");
                break;
            case RtfTokenKind::tkControlWord:
                tokens.push_back("\\" + std::string(token.Text));
                break;
            default:
                tokens.emplace_back(token.Text);
        }
    }
    return tokens;
}

// A run of text ends where a brace, a control word or a line end stands, wherever that falls in
// the steps the run is scanned in; the raw bytes of a code page pass, and an escape's byte joins
// the run.
TEST(RtfTokenizer, EndsARunOfTextWhereverItsEndFalls) {
    const struct {
        const char* what;
        std::string after;                   // what follows the run
        std::string joined;                  // what the run's token takes in beyond the run
        std::vector<std::string> following;  // the tokens after the run's
    } cases[] = {
        {"a group's start", "{rest", "", {"{", "rest"}},
        {"a group's end", "}rest", "", {"}", "rest"}},
        {"a control word", "\\par rest", "", {"\\par", "rest"}},
        {"a line end", "\r\nrest", "", {"rest"}},
        {"an escape", "\\'e0rest", "\xE0rest", {}},
    };
    const std::string letters = "Text \xCF\xF0\xE8 ";  // ASCII and Windows-1251 bytes
    for (const auto& c : cases) {
        for (std::size_t length = 0; length <= 40; ++length) {
            std::string run;
            while (run.size() < length) run += letters[run.size() % letters.size()];
            std::vector<std::string> expected;
            if (!run.empty() || !c.joined.empty()) expected.push_back(run + c.joined);
            expected.insert(expected.end(), c.following.begin(), c.following.end());
            EXPECT_EQ(Tokens(run + c.after), expected) << c.what << " after " << length;
        }
    }
}

}  // namespace
}  // namespace cardinex
