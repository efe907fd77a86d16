/*
 * Parses the arguments (without the program name) into one command, runs it and maps the outcome
 * to an exit status: 0 for success, 1 for failure, 2 for a bad command line. After a command
 * returns, standard output is flushed and checked, so a lost write turns even status 0 into 1. A
 * thrown error skips that check and is reported on standard error.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/convert_command.h"
#include "cli/outline_command.h"
#include "cli/paragraphs_command.h"
#include "core/program_heap.h"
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
    // Reached only for a command value that no case names, since each case returns.
    return kExitFailure;
}

// Output that did not reach its destination (a full disk, a full device) fails the command, so
// that a cut-off listing is never taken for a whole one.
int FinishOutput(int status) {
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    // Read right after fflush, before the stream calls below can change errno.
    const int error = errno;
    if (flushed && !std::ferror(stdout) && std::cout) return status;
    std::cerr << "cardinex: cannot write to standard output"
              << (flushed ? std::string() : std::string(": ") + std::strerror(error)) << '\n';
    return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    cardinex::PrepareProgramHeap();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        // Only a status that Run returns normally passes through the output check.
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
