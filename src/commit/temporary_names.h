#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cardinex::commit {

// A temporary's name is its target's name followed by ".cardinex-", the writing process's id and
// a random number, each as 8 hexadecimal digits, joined by "-", and ".tmp".
inline constexpr std::size_t kTemporarySuffixBytes = 31;

// This process's id: it is part of every temporary's and journal's name.
unsigned ProcessId();

// A name of the temporaries' form for the target, a path or a plain name.
std::string TemporaryName(const std::string& target);

// The process that wrote a temporary, when the name is of the temporaries' form.
std::optional<pid_t> TemporaryWriter(std::string_view name);

// True when a temporary's writer is another process that no longer exists, so that nothing will
// finish its temporaries. Those of this process belong to a conversion still under way (a
// failed one removes its own).
bool WriterIsGone(pid_t writer);

// A name for the journals of one commit, all of which share it: ".cardinex-", this process's
// id and a random number as in a temporary's name, and ".journal". Hidden, like the lock files.
std::string NewJournalName();

// The process that wrote a journal, when the name is of the journals' form.
std::optional<pid_t> JournalWriter(std::string_view name);

}  // namespace cardinex::commit
