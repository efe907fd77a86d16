#include "commit/temporary_names.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

namespace cardinex::commit {
namespace {

constexpr std::string_view kMark = ".cardinex-";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::string_view kJournalEnd = ".journal";
// "PPPPPPPP-RRRRRRRR": the writer's id and a random number.
constexpr std::size_t kIdBytes = 17;

// Random numbers for the names, from one sequence (splitmix64) seeded once for the process:
// opening the system's random source for every file would cost more than writing a small
// section file. No thread-local generator: this code also runs in a library that its host loads
// and unloads, and the dynamic thread-local storage of an unloaded library is a known trap for
// the leak checker of the sanitizer builds.
unsigned NextRandom() {
    constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15;
    static std::atomic<std::uint64_t> state{(std::uint64_t{std::random_device{}()} << 32) ^
                                            std::random_device{}()};
    std::uint64_t z = state.fetch_add(kStep, std::memory_order_relaxed) + kStep;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return static_cast<unsigned>(z ^ (z >> 31));
}

// ".cardinex-PPPPPPPP-RRRRRRRR" for this process and a new random number.
std::string NewMarkAndId() {
    char id[kIdBytes + 1];
    std::snprintf(id, sizeof id, "%08x-%08x", ProcessId(), NextRandom());
    return std::string(kMark) + id;
}

// The writer named by a suffix ".cardinex-PPPPPPPP-RRRRRRRR" followed by end.
std::optional<pid_t> WriterOfSuffix(std::string_view suffix, std::string_view end) {
    if (suffix.size() != kMark.size() + kIdBytes + end.size() || !suffix.starts_with(kMark) ||
        !suffix.ends_with(end) || suffix[kMark.size() + 8] != '-') {
        return std::nullopt;
    }
    unsigned long pid = 0;
    for (std::size_t i = 0; i < kIdBytes; ++i) {
        if (i == 8) continue;
        const char c = suffix[kMark.size() + i];
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'a' && c <= 'f')) return std::nullopt;
        if (i < 8) pid = pid * 16 + static_cast<unsigned long>(digit ? c - '0' : c - 'a' + 10);
    }
    return static_cast<pid_t>(pid);
}

}  // namespace

// Not kept from call to call: a child forked by the host would take its parent's for its own.
unsigned ProcessId() { return static_cast<unsigned>(::getpid()); }

std::string TemporaryName(const std::string& target) {
    return target + NewMarkAndId() + std::string(kTemporaryEnd);
}

std::optional<pid_t> TemporaryWriter(std::string_view name) {
    if (name.size() <= kTemporarySuffixBytes) return std::nullopt;
    return WriterOfSuffix(name.substr(name.size() - kTemporarySuffixBytes), kTemporaryEnd);
}

bool WriterIsGone(pid_t writer) {
    return static_cast<unsigned>(writer) != ProcessId() && ::kill(writer, 0) != 0 && errno == ESRCH;
}

std::string NewJournalName() { return NewMarkAndId() + std::string(kJournalEnd); }

std::optional<pid_t> JournalWriter(std::string_view name) {
    return WriterOfSuffix(name, kJournalEnd);
}

}  // namespace cardinex::commit
