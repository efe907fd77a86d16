/*
 * Runs every case read from the recognize data folder as its own parameterised test. The case's
 * paragraphs are loaded with its profile, and the dump of the result, plus the sub-statuses shown,
 * must equal the expected text.
 */
#include "law_cases.h"

#include <gtest/gtest.h>

#include "recognize/load_document.h"
#include "test_doubles.h"

namespace cardinex {
namespace {

class LawCaseTest : public testing::TestWithParam<LawCase> {};

// Each case file under data/ holds documents and what the recognition makes of them.
TEST_P(LawCaseTest, RecognisesTheDocument) {
    const LawCase& lawCase = GetParam();
    ParagraphsOpener opener(lawCase.paragraphs);
    RecordingSink sink;
    LawContent content;
    LoadDocument(content, opener, sink, "case.rtf", lawCase.profile);

    std::vector<std::string> subStatuses;
    // Only "sub:" calls that carry text are kept; a bare "sub:" has nothing to dump.
    for (const std::string& call : sink.calls) {
        if (call.starts_with("sub:") && call != "sub:") subStatuses.push_back(call.substr(4));
    }
    EXPECT_EQ(DumpLaw(content, subStatuses), lawCase.expected) << lawCase.title;
}

// The case files are read when the suite is instantiated, and each test is named by its case's
// name, such as headings_12.
INSTANTIATE_TEST_SUITE_P(CaseFiles, LawCaseTest,
                         testing::ValuesIn(ReadLawCases(CARDINEX_TEST_DATA_DIR "/recognize/data")),
                         [](const testing::TestParamInfo<LawCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace cardinex
