/*
 * Turns the tool's argument list into a CommandLine. A leading "paragraphs" or "outline" selects a
 * one-file command, which ParseFileCommand reads. Anything else is a conversion: its options fill
 * ConvertOptions and are checked for contradictions at the end. ArgumentReader holds the position
 * in the list that both parsers share, and hands an option its value either from the "=" part of
 * the same argument or from the next argument. Help and version return at once, with the help text
 * filled in by WithFormats. Every unusable line ends in a UsageError.
 */
#include "cli/command_line.h"

#include <charconv>
#include <utility>

#include "source/document_reader.h"

namespace cardinex::cli {

// A template: WithFormats puts the readers' extensions in place of "{formats}" before the text is
// shown, and all three help texts go through it alike.
constexpr std::string_view kUsageTemplate =
    "usage: cardinex [options] SOURCE...\n"
    "       cardinex paragraphs FILE [--json]\n"
    "       cardinex outline FILE [--json] [--profile PROFILE]\n"
    "\n"
    "Converts the text of a law ({formats}) into a FictionBook 2 file\n"
    "and an Annotara folder, and on request into a strict FB2 file and an EPUB book. By default\n"
    "law.rtf gives law.fb2 and the folder law/ beside it.\n"
    "\n"
    "options:\n"
    "  --fb2 FILE        write the FB2 file here (one source only)\n"
    "  --no-fb2          do not write an FB2 file\n"
    "  --cover FILE      embed this picture as the cover of every e-book written\n"
    "  --fb2-strict FILE\n"
    "                    also write an FB2 file that validates against the FictionBook 2.0\n"
    "                    schema; its cover must be a JPEG or PNG picture (one source only)\n"
    "  --epub FILE       also write an EPUB 3 book; its cover must be a JPEG or PNG picture\n"
    "                    (one source only)\n"
    "  --annotara DIR    write the Annotara files into this folder (one source only)\n"
    "  --no-annotara     do not write Annotara files\n"
    "  --output-dir DIR  put every source's FB2 file and Annotara folder into DIR, which\n"
    "                    is made when a conversion writes into it\n"
    "  -j N              convert up to N sources at once (default: one per core)\n"
    "  --profile PROFILE how to read the law's layout: classic (the export layout the\n"
    "                    dialog was made for), current (today's legal databases, by-laws\n"
    "                    with approved documents and appendices) or auto (default: both\n"
    "                    are tried; classic where it finds the law number and keeps as\n"
    "                    much of the text in units, else current)\n"
    "  -q, --quiet       print nothing but errors: no result lines, profiles or warnings\n"
    "  -h, --help        show this help\n"
    "  --version         show the version\n"
    "\n"
    "A conversion into targets that another conversion is writing waits until that one is\n"
    "done.\n"
    "\n"
    "A conversion that finds no unit or no law number, or leaves most of the document out\n"
    "as its closing block, says so on standard error; 'cardinex outline SOURCE' then shows\n"
    "what the recognition made of the law.\n"
    "\n"
    "commands:\n"
    "  paragraphs FILE   list the paragraphs the reader delivers (text, font, alignment);\n"
    "                    --json prints them as a JSON array, with the table cell of each\n"
    "                    paragraph in one\n"
    "  outline FILE      show the recognised structure: profile, number, title and\n"
    "                    units; --json prints it as one JSON object\n"
    "'cardinex paragraphs --help' and 'cardinex outline --help' tell more.\n";

// Shown for 'paragraphs --help', or '-h' given after that command word.
constexpr std::string_view kParagraphsUsageTemplate =
    "usage: cardinex paragraphs FILE [--json]\n"
    "\n"
    "Lists the paragraphs that the reader delivers for FILE ({formats}),\n"
    "in order, one line each, in four columns separated by tabs:\n"
    "\n"
    "  index      the paragraph's number, from 1\n"
    "  alignment  0 left, 1 centred, 2 right, 3 justified, 4 distributed, 5, 7 and 8 Arabic\n"
    "             justification (medium, high, low), 9 Thai justification\n"
    "  font       the font of all its characters; empty where they mix fonts\n"
    "  text       tab, line break and page break show as \\t \\v \\f, a backslash as \\\\,\n"
    "             other control characters as \\xHH, and the no-break space, soft hyphen\n"
    "             and non-breaking hyphen as \\u00a0 \\u00ad \\u2011\n"
    "\n"
    "options:\n"
    "  --json      print a JSON array of objects with the keys \"text\", \"font\" and\n"
    "              \"alignment\" instead, the text as it is; a paragraph in a table cell\n"
    "              has one more, \"cell\": {\"table\": T, \"row\": R, \"cell\": C}, where T\n"
    "              counts the document's tables in the order they begin, R the table's rows\n"
    "              and C the row's cells, all from 0, and a paragraph of a table nested in\n"
    "              a cell names the nested table\n"
    "  -h, --help  show this help\n";

// Its --profile line must keep to what ParseFileCommand accepts: only outline reads --profile, in
// both the joined and the separate form.
constexpr std::string_view kOutlineUsageTemplate =
    "usage: cardinex outline FILE [--json] [--profile PROFILE]\n"
    "\n"
    "Shows what the recognition makes of the law in FILE ({formats}):\n"
    "\n"
    "  Profile: NAME (why)  the profile that read the law's layout, and why\n"
    "  Number: ...          the law number as the outputs use it (\"59.FZ\")\n"
    "  Title: ...           the law's title\n"
    "  ... (N lines)        the title page: its caption and number of lines\n"
    "    HEADING  [ID] N lines\n"
    "                       one line per unit, indented two more blanks per level: its\n"
    "                       heading, its identifier in the outputs, its number of body lines\n"
    "\n"
    "A line break shows as \" / \", other control characters as \\t, \\f or \\xHH. Where no\n"
    "unit or no number is found, try the other profile, and see what the reader delivers\n"
    "with 'cardinex paragraphs FILE'.\n"
    "\n"
    "options:\n"
    "  --json             print one JSON object instead: {\"profile\", \"number\", \"title\",\n"
    "                     \"units\": [{\"kind\", \"number\", \"caption\", \"level\", "
    "\"lines\"}]},\n"
    "                     the title page left out, kind one of part, section, chapter,\n"
    "                     paragraph (§) and article, or of a by-law's text (the act's\n"
    "                     own text before its first heading), approved (a document it\n"
    "                     approves), appendix and section (\"I. Общие положения\"),\n"
    "                     level 0 for the outermost units\n"
    "  --profile PROFILE  classic, current or auto, as for a conversion (default: auto)\n"
    "  -h, --help         show this help\n";

namespace {

// The help text with the extensions of every reader in the place of "{formats}".
std::string WithFormats(std::string_view text) {
    constexpr std::string_view kPlace = "{formats}";
    // Only the first place is replaced; each template above holds exactly one, so that is the
    // whole substitution.
    const std::size_t at = text.find(kPlace);
    return std::string(text.substr(0, at))
        .append(ReadableExtensions(", "))
        .append(text.substr(at + kPlace.size()));
}

// Walks the arguments; an option's value may follow it or be joined with "=".
class ArgumentReader {
public:
    // Keeps a position into the caller's vector, which must outlive the reader; ParseCommandLine
    // keeps both for its whole run.
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    bool AtEnd() const { return next_ >= arguments_.size(); }
    // Precondition: not AtEnd, which every caller checks before the call.
    std::string Take() { return arguments_[next_++]; }

    // A value joined with '=' wins and is cleared through std::exchange, so the caller can tell
    // afterwards whether an option left its joined value unused. Otherwise the next argument is
    // taken whole, even one that starts with '-', so '--fb2 --no-fb2' names the file '--no-fb2'.
    std::string ValueOf(const std::string& option, std::optional<std::string>& joined) {
        if (joined) return *std::exchange(joined, std::nullopt);
        if (AtEnd()) throw UsageError("option " + option + " needs a value");
        return Take();
    }

private:
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
};

unsigned ParseJobs(const std::string& text) {
    unsigned jobs = 0;
    // For an unsigned, from_chars takes decimal digits only, with no sign or blank, and the whole
    // text must be used. So '8' gives 8, while '8x', '', '0', '+4' and '2000' all throw.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || end != text.data() + text.size() || jobs == 0 || jobs > 1024) {
        throw UsageError("-j needs a number of jobs from 1 to 1024, not '" + text + "'");
    }
    return jobs;
}

// "auto" gives nothing: the profile is then chosen for each document.
std::optional<RecognitionProfile> ParseProfile(const std::string& text) {
    if (text == "auto") return std::nullopt;
    // Any name that ProfileNamed does not know ends in the UsageError below.
    if (const auto profile = ProfileNamed(text)) return profile;
    throw UsageError("--profile takes classic, current or auto, not '" + text + "'");
}

// Runs once after every argument is read, so each pair below is caught whatever order it came in:
// '--no-fb2 --fb2 x' fails just as '--fb2 x --no-fb2' does. The first failing check gives the
// message.
void CheckConvertOptions(const ConvertOptions& options) {
    if (options.Sources.empty()) throw UsageError("no source file given");
    if (options.Fb2File && !options.UseFb2)
        throw UsageError("--fb2 and --no-fb2 exclude each other");
    if (options.AnnotaraFolder && !options.UseAnnotara) {
        throw UsageError("--annotara and --no-annotara exclude each other");
    }
    // A strict FB2 file or an EPUB book counts as something to write even with FB2 and Annotara
    // both turned off, so '--no-fb2 --no-annotara --epub b.epub' passes.
    const bool eBooks = options.StrictFb2File || options.EpubFile;
    if (!options.UseFb2 && !options.UseAnnotara && !eBooks) {
        throw UsageError("--no-fb2 and --no-annotara leave nothing to write");
    }
    // Several sources with --output-dir pass, since each target is then derived from its own
    // source.
    if (options.Sources.size() > 1 && (options.Fb2File || options.AnnotaraFolder)) {
        throw UsageError(
            "--fb2 and --annotara name the targets of one source; use --output-dir "
            "for several");
    }
    if (options.Sources.size() > 1 && eBooks) {
        throw UsageError("--fb2-strict and --epub name the targets of one source");
    }
}

// Reads the arguments after 'paragraphs' or 'outline': at most one file and the few options that
// command knows. Nothing is split at '=' except the --profile of outline.
CommandLine ParseFileCommand(CommandKind command, ArgumentReader& reader) {
    CommandLine line;
    line.Command = command;
    bool haveFile = false;
    while (!reader.AtEnd()) {
        std::string argument = reader.Take();
        std::optional<std::string> joined;
        // Split by hand because the loop below compares whole arguments: '--profile=current'
        // becomes '--profile' with the value 'current'. For 'paragraphs' the same argument stays
        // an unknown option.
        if (command == CommandKind::cmOutline && argument.starts_with("--profile=")) {
            joined = argument.substr(argument.find('=') + 1);
            argument = "--profile";
        }
        // Help returns at once, before the check for a file, so 'cardinex outline --help' needs no
        // FILE and any later arguments are not read.
        if (argument == "--help" || argument == "-h") {
            line.Command = CommandKind::cmHelp;
            line.Usage = WithFormats(command == CommandKind::cmOutline ? kOutlineUsageTemplate
                                                                       : kParagraphsUsageTemplate);
            return line;
        } else if (argument == "--json") {
            line.Json = true;
        } else if (command == CommandKind::cmOutline && argument == "--profile") {
            line.Profile = ParseProfile(reader.ValueOf(argument, joined));
        } else if (argument.starts_with("-") && argument != "-") {
            throw UsageError("unknown option " + argument);
        } else if (haveFile) {
            throw UsageError("one file only, not also '" + argument + "'");
        } else {
            line.File = argument;
            haveFile = true;
        }
    }
    if (!haveFile) throw UsageError("no file given");
    return line;
}

}  // namespace

// The command word counts only as the first argument: 'law.rtf outline' converts two sources,
// 'law.rtf' and 'outline'.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ArgumentReader reader(arguments);
    if (!reader.AtEnd() && (arguments[0] == "paragraphs" || arguments[0] == "outline")) {
        const CommandKind command =
            reader.Take() == "paragraphs" ? CommandKind::cmParagraphs : CommandKind::cmOutline;
        return ParseFileCommand(command, reader);
    }

    CommandLine line;
    ConvertOptions& options = line.Convert;
    bool optionsEnded = false;
    while (!reader.AtEnd()) {
        std::string argument = reader.Take();
        // After '--' every argument is a source, as is a lone '-' anywhere.
        if (optionsEnded || !argument.starts_with("-") || argument == "-") {
            options.Sources.push_back(argument);
            continue;
        }
        std::optional<std::string> joined;
        // Only long options split at the first '=', so a value may itself hold '=':
        // '--fb2=a=b.fb2' names 'a=b.fb2'. Of the short options only -j takes a joined value:
        // '-j4' gives 4, while '-j=4' hands '=4' to ParseJobs, which refuses it.
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            joined = argument.substr(equals + 1);
            argument.resize(equals);
        } else if (argument.starts_with("-j") && argument.size() > 2) {
            joined = argument.substr(2);
            argument = "-j";
        }
        // '--=x' also ends the options, and is then refused by the joined-value check below.
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.Command = CommandKind::cmHelp;
            line.Usage = WithFormats(kUsageTemplate);
            return line;
        } else if (argument == "--version") {
            line.Command = CommandKind::cmVersion;
            return line;
        } else if (argument == "--fb2") {
            // A repeated option keeps its last value: '-j 2 -j 4' runs four jobs.
            options.Fb2File = reader.ValueOf(argument, joined);
        } else if (argument == "--fb2-strict") {
            options.StrictFb2File = reader.ValueOf(argument, joined);
        } else if (argument == "--epub") {
            options.EpubFile = reader.ValueOf(argument, joined);
        } else if (argument == "--no-fb2") {
            options.UseFb2 = false;
        } else if (argument == "--cover") {
            options.CoverFile = reader.ValueOf(argument, joined);
        } else if (argument == "--annotara") {
            options.AnnotaraFolder = reader.ValueOf(argument, joined);
        } else if (argument == "--no-annotara") {
            options.UseAnnotara = false;
        } else if (argument == "--output-dir") {
            options.OutputDir = reader.ValueOf(argument, joined);
        } else if (argument == "-j") {
            options.Jobs = ParseJobs(reader.ValueOf(argument, joined));
        } else if (argument == "--profile") {
            options.Profile = ParseProfile(reader.ValueOf(argument, joined));
        } else if (argument == "-q" || argument == "--quiet") {
            options.Quiet = true;
        } else {
            throw UsageError("unknown option " + argument);
        }
        // An option that takes a value has cleared joined through ValueOf, so one still set
        // belongs to a flag: '--quiet=yes' fails here after Quiet was already set.
        if (joined) throw UsageError("option " + argument + " takes no value");
    }
    CheckConvertOptions(options);
    return line;
}

}  // namespace cardinex::cli
