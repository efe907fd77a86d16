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

}  // namespace

int main(int argc, char** argv) {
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
