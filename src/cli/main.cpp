#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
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
        case TCommand::cmConvert:
            break;
    }
    std::cerr << "cardinex: conversion is not available in this build\n";
    return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    cardinex::cli::TCommandLine line;
    try {
        line = cardinex::cli::ParseCommandLine(arguments);
    } catch (const cardinex::cli::UsageError& error) {
        std::cerr << "cardinex: " << error.what() << "\nTry 'cardinex --help'.\n";
        return kExitUsage;
    }
    try {
        return Run(line);
    } catch (const std::exception& error) {
        // Errors name their file already.
        std::cerr << "cardinex: " << error.what() << '\n';
        return kExitFailure;
    }
}
