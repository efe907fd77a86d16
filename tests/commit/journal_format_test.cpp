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
        .Folders = {{.Device = 2049, .Inode = 131073}, {.Device = 64768, .Inode = 7}},
        .Renames = {RenameOf("law.fb2"), RenameOf("a b%c\nd\te"), RenameOf("раздел.xml"),
                    RenameOf("law")}};
    const std::string text = FormatJournal(content);
    const ReadJournal read = ParseJournal(text, kWriter);
    EXPECT_TRUE(read.Whole);
    EXPECT_EQ(read.Content.Folders, content.Folders);
    EXPECT_EQ(read.Content.Renames, content.Renames);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 + 4 + 1) << text;

    for (std::size_t size = 0; size < text.size(); ++size) {
        EXPECT_FALSE(ParseJournal(text.substr(0, size), kWriter).Whole) << "cut at " << size;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string damaged = text;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
        EXPECT_FALSE(ParseJournal(damaged, kWriter).Whole) << "changed at " << at;
    }
    EXPECT_FALSE(ParseJournal(text, kWriter + 1).Whole);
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
        const JournalContent content{.Folders = {{.Device = 1, .Inode = 2}},
                                     .Renames = {RenameOf("law.fb2"), rename, RenameOf("law")}};
        const ReadJournal read = ParseJournal(FormatJournal(content), kWriter);
        EXPECT_FALSE(read.Whole) << rename.Temporary << " -> " << rename.Target;
        EXPECT_EQ(read.Content.Renames, std::vector{RenameOf("law.fb2")})
            << rename.Temporary << " -> " << rename.Target;
    }
}

}  // namespace
}  // namespace cardinex::commit
