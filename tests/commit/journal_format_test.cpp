#include "commit/journal_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace cardinex::commit {
namespace {

constexpr pid_t kWriter = 0x1234;

std::string TemporaryOf(const std::string& target, pid_t writer = kWriter) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".cardinex-%08x-0badcafe.tmp",
                  static_cast<unsigned>(writer));
    return target + suffix;
}

JournalRename RenameOf(const std::string& target) { return {TemporaryOf(target), target}; }

// Guards the recognition of a torn journal: what was written reads back whole, names with
// blanks, "%", line breaks and letters beyond ASCII included, while every journal cut short,
// every one with a byte changed and one read as another writer's is not whole.
TEST(JournalFormat, ReadsBackWhatItWroteAndNothingCutShortOrDamaged) {
    const JournalContent content{
        .folders = {{.device = 2049, .inode = 131073}, {.device = 64768, .inode = 7}},
        .renames = {RenameOf("law.fb2"), RenameOf("a b%c\nd\te"), RenameOf("раздел.xml"),
                    RenameOf("law")}};
    const std::string text = FormatJournal(content);
    const ReadJournal read = ParseJournal(text, kWriter);
    EXPECT_TRUE(read.whole);
    EXPECT_EQ(read.content.folders, content.folders);
    EXPECT_EQ(read.content.renames, content.renames);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 + 4 + 1) << text;

    for (std::size_t size = 0; size < text.size(); ++size) {
        EXPECT_FALSE(ParseJournal(text.substr(0, size), kWriter).whole) << "cut at " << size;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string damaged = text;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
        EXPECT_FALSE(ParseJournal(damaged, kWriter).whole) << "changed at " << at;
    }
    EXPECT_FALSE(ParseJournal(text, kWriter + 1).whole);
}

// Guards against a journal that leads out of its folder, since the next conversion reads it as
// outside input: each rename but from a temporary of the writer's to its own target, both plain
// names in the folder, makes the journal not whole, and nothing from it on is read.
TEST(JournalFormat, RefusesEveryRenameButFromATemporaryToItsTargetInTheFolder) {
    const JournalRename refused[] = {
        RenameOf("../x"),
        RenameOf("/etc/x"),
        RenameOf("sub/x"),
        {TemporaryOf(".."), ".."},
        {TemporaryOf("."), "."},
        {TemporaryOf(""), ""},
        {TemporaryOf(std::string("x\0y", 3)), std::string("x\0y", 3)},
        {TemporaryOf("x", kWriter + 1), "x"},
        {TemporaryOf("x"), "y"},
        {"x.tmp", "x"},
        {"x", "x"},
    };
    for (const JournalRename& rename : refused) {
        const JournalContent content{.folders = {{.device = 1, .inode = 2}},
                                     .renames = {RenameOf("law.fb2"), rename, RenameOf("law")}};
        const ReadJournal read = ParseJournal(FormatJournal(content), kWriter);
        EXPECT_FALSE(read.whole) << rename.temporary << " -> " << rename.target;
        EXPECT_EQ(read.content.renames, std::vector{RenameOf("law.fb2")})
            << rename.temporary << " -> " << rename.target;
    }
}

}  // namespace
}  // namespace cardinex::commit
