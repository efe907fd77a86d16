#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/convert_command.h"
#include "cli/outline_command.h"
#include "cli/paragraphs_command.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

int Run(const cardinex::cli::TCommandLine& line) {
    using cardinex::cli::TCommand;
    switch (line.Command) {
        case TCommand::cmHelp:
            std::cout << cardinex::cli::kUsage;
            return 0;
        case TCommand::cmVersion:
            std::cout << "cardinex " CARDINEX_VERSION "\n";
            return 0;
        case TCommand::cmParagraphs:
            cardinex::cli::PrintParagraphs(line.File, line.Json, std::cout);
            return 0;
        case TCommand::cmOutline:
            cardinex::cli::PrintOutline(line.File, std::cout);
            return 0;
        case TCommand::cmConvert:
            return cardinex::cli::RunConversions(line.Convert, std::cout, stderr);
    }
    return kExitFailure;
}

// A conversion allocates and frees a few buffers of megabytes (the source file, each output
// file's bytes). Keeping freed memory in the heap, instead of handing it back to the system and
// faulting it in again page by page, saves about a tenth of a conversion's time.
void KeepFreedMemory() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemory();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return Run(cardinex::cli::ParseCommandLine(arguments));
    } catch (const cardinex::cli::UsageError& error) {
        std::cerr << "cardinex: " << error.what() << "\nTry 'cardinex --help'.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        // Errors name their file already.
        std::cerr << "cardinex: " << error.what() << '\n';
        return kExitFailure;
    }
}
