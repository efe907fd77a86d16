#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "converter/law_text_converter.h"
#include "core/conversion_time.h"
#include "epub/save_to_epub.h"
#include "scratch_folder.h"
#include "test_law.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(CARDINEX_TEST_DATA_DIR) + "/epub/data/";

struct CheckResult {
    int status = -1;
    std::string output;
};

CheckResult RunEpubcheck(const std::string& path) {
    const std::string command = std::string("'") + CARDINEX_JAVA + "' -jar '" +
                                CARDINEX_EPUBCHECK_JAR + "' '" + path + "' 2>&1";
    CheckResult result;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        result.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// epubcheck starts a Java machine for every book, which takes seconds: the few books checked
// here cover what differs between books. The made-up laws have every kind of unit and tables,
// and a JPEG cover; the example law is a real one with a PNG cover; the Housing Code is large
// enough to be split into documents per chapter.
TEST(Epubcheck, FindsNoErrorAndNoWarning) {
    if (std::string(CARDINEX_EPUBCHECK_JAR).empty() || std::string(CARDINEX_JAVA).empty()) {
        GTEST_SKIP() << "epubcheck is not installed (scripts/install-deps installs it)";
    }
    testing::ScratchFolder scratch;
    std::vector<std::string> books;

    IdleStatusSink sink;
    commit::StagedFiles outputs;
    const LawContent edgeCases = testing::EdgeCaseLaw();
    const LawContent tables = testing::TableLaw();
    for (const auto& [law, name] : {std::pair(&edgeCases, "edge-cases"), {&tables, "tables"}}) {
        books.push_back(scratch.PathOf(std::string(name) + ".epub"));
        epub::SaveToEpub(PrepareBook(*law, kData + "cover.jpg"), sink, books.back(),
                         ConversionTimeNow(), outputs);
    }

    const fs::path housingCode = fs::path(CARDINEX_CORPUS_DIR) / "laws" / "pshenopro+moslift" /
                                 "Жилищный_кодекс_Российской_Федерации_от_29_12_2004_N_188_ФЗ.rtf";
    std::vector<std::pair<std::string, std::string>> laws = {
        {std::string(CARDINEX_EXAMPLES_DIR) + "/59-FZ.rtf", kData + "cover.png"}};
    if (fs::exists(housingCode)) laws.emplace_back(housingCode.string(), "");
    for (const auto& [law, cover] : laws) {
        TLawTextConverter converter;
        converter.LoadDocument(law);
        books.push_back(scratch.PathOf(fs::path(law).stem().string() + ".epub"));
        converter.SaveToEpub(books.back(), cover, outputs);
    }
    outputs.Commit();

    for (const std::string& book : books) {
        const CheckResult result = RunEpubcheck(book);
        EXPECT_EQ(result.status, 0) << book << "\n" << result.output;
        EXPECT_NE(result.output.find("No errors or warnings detected"), std::string::npos)
            << book << "\n"
            << result.output;
    }
}

}  // namespace
}  // namespace cardinex
