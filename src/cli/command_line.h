#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "converter/profile_choice.h"

namespace cardinex::cli {

// A command line that cannot be used; the tool prints the message with a hint and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class CommandKind { cmConvert, cmParagraphs, cmOutline, cmHelp, cmVersion };

// What `cardinex [options] SOURCE...` is asked to do.
struct ConvertOptions {
    std::vector<std::string> Sources;
    bool UseFb2 = true;
    bool UseAnnotara = true;
    std::optional<std::string> Fb2File;         // only with one source
    std::optional<std::string> AnnotaraFolder;  // only with one source
    std::optional<std::string> StrictFb2File;   // only with one source
    std::optional<std::string> EpubFile;        // only with one source
    std::optional<std::string> OutputDir;
    std::string CoverFile;
    unsigned Jobs = 0;  // 0: one per core
    bool Quiet = false;
    std::optional<RecognitionProfile> Profile;  // nothing: chosen per source (auto)
};

struct CommandLine {
    CommandKind Command = CommandKind::cmConvert;
    ConvertOptions Convert;
    std::string File;                           // of `paragraphs` and `outline`
    bool Json = false;                          // `paragraphs --json`, `outline --json`
    std::optional<RecognitionProfile> Profile;  // of `outline`; nothing: auto
    std::string Usage;                          // the help text that cmHelp prints
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace cardinex::cli
