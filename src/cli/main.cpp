#if __has_include(<malloc.h>)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/convert_command.h"
#include "cli/outline_command.h"
#include "cli/paragraphs_command.h"
#include "core/version.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

int Run(const cardinex::cli::CommandLine& line) {
    using cardinex::cli::CommandKind;
    switch (line.Command) {
        case CommandKind::cmHelp:
            std::cout << line.Usage;
            return 0;
        case CommandKind::cmVersion:
            std::cout << "cardinex " << cardinex::kVersion << '\n';
            return 0;
        case CommandKind::cmParagraphs:
            cardinex::cli::PrintParagraphs(line.File, line.Json, std::cout);
            return 0;
        case CommandKind::cmOutline:
            cardinex::cli::PrintOutline(line.File, line.Json, line.Profile, std::cout);
            return 0;
        case CommandKind::cmConvert:
            return cardinex::cli::RunConversions(line.Convert, std::cout, stderr);
    }
    return kExitFailure;
}

// Output that did not reach its destination (a full disk, a full device) fails the command, so
// that a cut-off listing is never taken for a whole one.
int FinishOutput(int status) {
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout) && std::cout) return status;
    std::cerr << "cardinex: cannot write to standard output"
              << (flushed ? std::string() : std::string(": ") + std::strerror(error)) << '\n';
    return kExitFailure;
}

// A conversion touches some megabytes of fresh memory (the source file, its paragraphs, each
// output's tree and bytes), and on a virtual machine a page fault costs as much as converting
// the page's worth of text. So the heap keeps what is freed instead of handing it back, grows
// in one step, and asks for large pages, which take one fault per two megabytes.
void PrepareHeap() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD) && defined(M_TOP_PAD)
    constexpr std::size_t kHeapStep = std::size_t{64} << 20;
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, static_cast<int>(kHeapStep));
    // A block as large as the step makes the heap grow now; its memory is reused once freed.
    void* probe = std::malloc(kHeapStep);
    if (probe == nullptr) return;
    const auto begin =
        (reinterpret_cast<std::uintptr_t>(probe) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kLargePage - 1);
    if (end > begin) {
        // Only advice: where large pages are not offered, nothing changes.
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
    std::free(probe);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    PrepareHeap();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return FinishOutput(Run(cardinex::cli::ParseCommandLine(arguments)));
    } catch (const cardinex::cli::UsageError& error) {
        std::cerr << "cardinex: " << error.what() << "\nTry 'cardinex --help'.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        // Errors name their file already.
        std::cerr << "cardinex: " << error.what() << '\n';
        return kExitFailure;
    }
}
