#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "converter/conversion_road.h"
#include "converter/law_text_converter.h"
#include "core/error.h"
#include "killed_commit.h"
#include "scratch_folder.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

const std::string kEarlierLaw =
    std::string(CARDINEX_TEST_DATA_DIR) + "/cli/data/equal_and_long_numbers.rtf";
const std::string kLaterLaw = std::string(CARDINEX_EXAMPLES_DIR) + "/59-FZ.rtf";

ConversionJob EveryOutputInto(const fs::path& folder, const std::string& law) {
    ConversionJob job{.Source = law,
                      .Fb2File = (folder / "law.fb2").string(),
                      .AnnotaraFolder = (folder / "law").string()};
    job.StrictFb2File = (folder / "strict.fb2").string();
    job.EpubFile = (folder / "law.epub").string();
    return job;
}

void Convert(const ConversionJob& job) {
    TLawTextConverter converter;
    RunConversion(converter, job, FolderFailure::ffStop);
}

// A conversion into the same targets that fails at its first output, after the repair that
// every conversion starts with: what it leaves is what the crash left, repaired.
class FailsAtTheFirstOutput : public ConversionSteps {
    void LoadDocument(const std::string& /*path*/) override {}
    std::vector<std::string> AnnotaraFileNames() const override { return {}; }
    void SaveToFB2(const std::string& /*fileName*/, const std::string& /*cover*/,
                   commit::StagedFiles& /*outputs*/) override {
        throw Error("stopped");
    }
    void SaveToAnnotara(const std::string& /*folder*/, commit::StagedFiles& /*outputs*/,
                        annotara::FileShare) override {}
};

// True when the folder holds the later law's outputs where it writes them and the earlier
// files elsewhere, and nothing else. The strict FB2 file and the EPUB book carry the day or the
// second of their conversion, so those two count as the later law's when they differ from the
// earlier ones: the laws differ throughout, and no file is ever half written.
bool AllLater(const Files& left, const Files& earlier, const Files& later) {
    Files expected = later;
    expected.insert(earlier.begin(), earlier.end());
    for (auto& [path, bytes] : expected) {
        if (path == "strict.fb2" || path == "law.epub") {
            const auto found = left.find(path);
            if (found == left.end() ||
                (earlier.contains(path) && found->second == earlier.at(path))) {
                return false;
            }
            bytes = found->second;
        }
    }
    return left == expected;
}

// Guards the all-or-nothing rule against a crash while a conversion puts its outputs in place,
// over those of another law and into an empty folder: killed after any step of its commit, the
// next conversion into the same targets finds every output of one law, and no temporary. Over
// earlier outputs the commit writes two journals (beside the e-books, in the Annotara folder),
// and killed between them it is undone; into an empty folder it writes one.
TEST(ConversionCrash, TheNextConversionFindsEveryOutputOfOneLaw) {
    const testing::ScratchFolder scratch;
    const fs::path reference = scratch.Path() / "reference";
    Convert(EveryOutputInto(reference, kLaterLaw));
    const Files later = testing::FilesBelow(reference);
    const fs::path earlierFolder = scratch.Path() / "earlier";
    Convert(EveryOutputInto(earlierFolder, kEarlierLaw));
    const struct {
        const char* what;
        Files earlier;
        int undone;
    } cases[] = {
        {"over another law's outputs", testing::FilesBelow(earlierFolder), 1},
        {"into an empty folder", {}, 0},
    };
    for (const auto& c : cases) {
        const fs::path folder = scratch.Path() / "outputs";
        int allEarlier = 0;
        int allLater = 0;
        int step = 1;
        for (;; ++step) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            if (!c.earlier.empty()) fs::copy(earlierFolder, folder, fs::copy_options::recursive);
            const ConversionJob job = EveryOutputInto(folder, kLaterLaw);
            if (!testing::RunKilledAtCommitStep(step, [&] { Convert(job); })) break;
            FailsAtTheFirstOutput next;
            EXPECT_THROW(RunConversion(next, job, FolderFailure::ffStop), Error);
            const Files left = testing::FilesBelow(folder);
            if (left == c.earlier) {
                ++allEarlier;
            } else if (AllLater(left, c.earlier, later)) {
                ++allLater;
            } else {
                ADD_FAILURE() << c.what << ": killed after step " << step << ", left "
                              << ::testing::PrintToString(left);
            }
        }
        EXPECT_EQ(allEarlier, c.undone) << c.what;
        EXPECT_EQ(allLater, step - 1 - c.undone) << c.what;
        EXPECT_TRUE(AllLater(testing::FilesBelow(folder), c.earlier, later)) << c.what;
    }
}

}  // namespace
}  // namespace cardinex
