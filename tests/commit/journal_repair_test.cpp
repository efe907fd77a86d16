#include "commit/journal_repair.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "commit/commit_journal.h"
#include "commit/journal_format.h"
#include "commit/staged_files.h"
#include "killed_commit.h"
#include "scratch_folder.h"

namespace cardinex::commit {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The outputs of an earlier conversion, and those of a later one over them: it replaces the
// files of a/ and b/, adds one to a/ and makes the folder c/.
const Files kEarlier = {
    {"a/", ""}, {"a/x.xml", "old x"}, {"a/y.xml", "old y"}, {"b/", ""}, {"b/w.xml", "old w"}};
const Files kLater = {{"a/", ""}, {"a/x.xml", "new x"}, {"a/y.xml", "new y"}, {"a/z.xml", "new z"},
                      {"b/", ""}, {"b/w.xml", "new w"}, {"c/", ""},           {"c/v.xml", "new v"}};

// A process that has ended, as the writer of a killed conversion's leftovers.
pid_t GoneProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::string NameOfWriter(const std::string& name, pid_t writer, const char* end) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".cardinex-%08x-0badcafe%s", static_cast<unsigned>(writer),
                  end);
    return name + suffix;
}

class JournalRepairTest : public ::testing::Test {
protected:
    void Put(const Files& files) {
        for (const auto& [path, bytes] : files) {
            if (path.ends_with('/')) {
                fs::create_directories(scratch_.Path() / path);
            } else {
                std::ofstream(scratch_.PathOf(path), std::ios::binary) << bytes;
            }
        }
    }
    void Reset(const Files& files) {
        for (const auto& entry : fs::directory_iterator(scratch_.Path())) fs::remove_all(entry);
        Put(files);
    }
    Files Left() const { return testing::FilesBelow(scratch_.Path()); }
    std::string At(const std::string& path) const { return scratch_.PathOf(path); }

    // Puts the later outputs in place over the earlier ones.
    void CommitLater() {
        StagedFiles outputs;
        outputs.StageNewFolder(At("c"));
        for (const auto& [path, bytes] : kLater) {
            if (!path.ends_with('/')) outputs.Stage(At(path), bytes);
        }
        outputs.Commit();
    }
    // The folders that a conversion writing the later outputs repairs first.
    std::vector<std::string> Folders() const {
        return {At("a"), At("b"), At("c"), scratch_.Path().string()};
    }

    testing::ScratchFolder scratch_;
};

// Guards the all-or-nothing rule against a crash in the commit: killed after any step of it, the
// repair leaves all old or all new, and no temporary or journal. The commit writes a journal in
// the root (for c/), a/ and b/: killed before the last is written, it is undone; from then on,
// through its five renames (c/ and the four files outside it) and the journals' removal, it is
// finished.
TEST_F(JournalRepairTest, AfterACrashAtAnyStepOfACommitTheRepairLeavesAllOldOrAllNew) {
    int allOld = 0;
    int allNew = 0;
    for (int step = 1;; ++step) {
        Reset(kEarlier);
        if (!testing::RunKilledAtCommitStep(step, [&] { CommitLater(); })) break;
        RepairFolders(Folders());
        const Files left = Left();
        if (left == kEarlier) {
            ++allOld;
        } else if (left == kLater) {
            ++allNew;
        } else {
            ADD_FAILURE() << "killed after step " << step << ", left "
                          << ::testing::PrintToString(left);
        }
    }
    EXPECT_EQ(allOld, 2);
    EXPECT_EQ(allNew, 1 + 5 + 3);
}

// A conversion that stages into a folder where a killed commit's journal lies finishes that
// commit before it looks at any target there, also where nothing repaired the folder first.
TEST_F(JournalRepairTest, StagingIntoAFolderFinishesAKilledCommitThere) {
    Reset(kEarlier);
    const auto commitIntoA = [&] {
        StagedFiles outputs;
        for (const char* name : {"a/x.xml", "a/y.xml", "a/z.xml"}) outputs.Stage(At(name), "new");
        outputs.Commit();
    };
    // The journal, then the new z.xml, then x.xml.
    ASSERT_TRUE(testing::RunKilledAtCommitStep(3, commitIntoA));
    {
        StagedFiles next;
        next.Stage(At("a/y.xml"), "new");
    }
    EXPECT_EQ(Left(), (Files{{"a/", ""},
                             {"a/x.xml", "new"},
                             {"a/y.xml", "new"},
                             {"a/z.xml", "new"},
                             {"b/", ""},
                             {"b/w.xml", "old w"}}));
}

// Guards against a torn journal being followed and against one leading out of its folder: a
// journal cut short, damaged or naming a file outside its folder is undone (its temporaries
// removed, every target left), and nothing outside the folder is touched. A whole one is
// finished.
TEST_F(JournalRepairTest, UndoesATornJournalAndRefusesOneLeadingOutOfItsFolder) {
    const pid_t writer = GoneProcess();
    const std::string outside = At("outside");
    const std::string outsideTemporary = NameOfWriter(outside, writer, ".tmp");
    const auto rename = [&](const std::string& target) {
        return JournalRename{NameOfWriter(target, writer, ".tmp"), target};
    };
    const Files earlier = {{"a/", ""},
                           {"a/x.xml", "old x"},
                           {"a/y.xml", "old y"},
                           {"outside", "old outside"},
                           {fs::path(outsideTemporary).filename(), "new outside"}};
    Reset(earlier);
    struct stat folder {};
    ASSERT_EQ(::stat(At("a").c_str(), &folder), 0);
    const std::vector<FolderIdentity> folders = {{.Device = folder.st_dev, .Inode = folder.st_ino}};
    const std::string whole = FormatJournal({folders, {rename("x.xml"), rename("y.xml")}});
    const struct {
        const char* what;
        std::string journal;
        bool finished;
    } cases[] = {
        {"whole", whole, true},
        {"cut short", whole.substr(0, whole.size() - 5), false},
        {"a byte changed", whole.substr(0, 40) + "#" + whole.substr(41), false},
        {"empty", "", false},
        {"naming ../outside",
         FormatJournal({folders, {rename("x.xml"), rename("../outside"), rename("y.xml")}}), false},
        {"naming an absolute path",
         FormatJournal({folders, {rename("x.xml"), rename(outside), rename("y.xml")}}), false},
    };
    for (const auto& c : cases) {
        Reset(earlier);
        Put({{NameOfWriter("a/x.xml", writer, ".tmp"), "new x"},
             {NameOfWriter("a/y.xml", writer, ".tmp"), "new y"},
             {NameOfWriter("a/", writer, ".journal"), c.journal}});
        RepairFolders({At("a")});
        Files expected = earlier;
        if (c.finished) {
            expected["a/x.xml"] = "new x";
            expected["a/y.xml"] = "new y";
        }
        EXPECT_EQ(Left(), expected) << c.what;
    }
}

// A journal whose writer is still at its commit is left alone, with the temporaries it names.
TEST_F(JournalRepairTest, LeavesTheJournalOfACommitUnderWayAlone) {
    Reset(kEarlier);
    const std::string x = NameOfWriter("a/x.xml", getpid(), ".tmp");
    const std::string y = NameOfWriter("a/y.xml", getpid(), ".tmp");
    Put({{x, "new x"}, {y, "new y"}});
    const Files underWay = Left();
    CommitJournal journal({{At(x), At("a/x.xml")}, {At(y), At("a/y.xml")}}, false);
    const Files withJournal = Left();
    EXPECT_EQ(withJournal.size(), underWay.size() + 1);

    RepairFolders(Folders());
    EXPECT_EQ(Left(), withJournal);
    journal.Remove();
    EXPECT_EQ(Left(), underWay);
}

}  // namespace
}  // namespace cardinex::commit
