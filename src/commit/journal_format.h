#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "commit/file_calls.h"

namespace cardinex::commit {

// One rename of a commit, from a temporary to its target: plain names of entries in the
// journal's folder, the temporary's being the target's followed by a temporary's suffix.
struct JournalRename {
    std::string Temporary;
    std::string Target;
    bool operator==(const JournalRename&) const = default;
};

// What the journal of a commit holds in one folder: the folders of all the commit's journals,
// and the renames in this one.
struct JournalContent {
    std::vector<FolderIdentity> Folders;
    std::vector<JournalRename> Renames;
};

// The journal's text, line by line:
//   cardinex commit journal 1
//   folder DEVICE INODE        (one line per folder, in decimal)
//   rename TEMPORARY TARGET    (one line per rename)
//   end CHECKSUM               (FNV-1a of every byte before it, 16 hexadecimal digits)
// Bytes up to the blank, "%" and the control characters are written as "%" and two
// hexadecimal digits in names, so that every name stays one word on its line.
std::string FormatJournal(const JournalContent& content);

// A journal as read back: whole, or torn or damaged with what could be read before that.
struct ReadJournal {
    JournalContent Content;
    bool Whole = false;
};

// Reads a journal that the process writer wrote. It is whole when every line is in order, the
// end line's checksum matches, and every rename is of plain names (no "/", not "." or "..") from
// a temporary of writer's to its own target. Reading stops at the first line that is not so:
// the journal is outside input, and a name that could lead out of its folder is never taken.
ReadJournal ParseJournal(std::string_view text, pid_t writer);

}  // namespace cardinex::commit
