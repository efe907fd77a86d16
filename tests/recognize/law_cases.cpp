/*
 * Reads recognition cases from the .txt files of a folder, and writes recognised law content back
 * in the same line notation, so a test can compare one string with another. ReadLawCases sorts the
 * files by path and hands each one to ReadCaseFile. ReadCaseFile walks the lines in one of three
 * states: outside a case, in its input paragraphs, or in its expected dump after a lone '.'. Names
 * such as <tab> become their characters when paragraph text is read, and DumpLaw turns those
 * characters back into names, so both sides of a comparison hold the same readable form.
 */
#include "law_cases.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace cardinex {
namespace {

// Characters that cannot be seen or typed plainly in a case file, and their names there.
struct NamedCharacter {
    std::string_view name;
    std::string_view text;
};
// Case files write these characters by name. Unescape turns each name into its text and Escape
// does the reverse, so names read in and names dumped out match.
constexpr std::array<NamedCharacter, 5> kNamedCharacters = {{
    {"<nbsp>", "\xC2\xA0"},
    {"<vt>", "\x0b"},
    {"<tab>", "\t"},
    {"<cr>", "\r"},
    {"<lf>", "\n"},
}};

// Scans from left to right. At each position the first table entry whose from-member starts the
// rest of the text is replaced by its to-member; otherwise one byte is copied unchanged. The
// member pointers let one loop serve both directions. Example: Unescape("a<tab>b") gives a, a tab
// byte, b, and Escape of a carriage return followed by a line feed gives "<cr><lf>". Empty text
// gives an empty string.
std::string Replace(std::string_view text, std::string_view NamedCharacter::*from,
                    std::string_view NamedCharacter::*to) {
    std::string result;
    while (!text.empty()) {
        const auto named =
            std::find_if(kNamedCharacters.begin(), kNamedCharacters.end(),
                         [&](const NamedCharacter& c) { return text.starts_with(c.*from); });
        if (named != kNamedCharacters.end()) {
            result.append(*named.*to);
            text.remove_prefix((*named.*from).size());
        } else {
            result.push_back(text.front());
            text.remove_prefix(1);
        }
    }
    return result;
}

std::string Unescape(std::string_view text) {
    return Replace(text, &NamedCharacter::name, &NamedCharacter::text);
}

std::string Escape(std::string_view text) {
    return Replace(text, &NamedCharacter::text, &NamedCharacter::name);
}

// Splits on whitespace by stream extraction; blank text gives no words.
std::vector<std::string> Words(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// "FONT [c|r|j] |TEXT": the font name ("-" for none), an optional alignment other than left
// (centred, right, justified) and, after the bar, the paragraph's text.
SourceParagraph ParseParagraph(std::string_view line) {
    // Only the part before the first bar is split into words, so the text after it may hold bars
    // and keeps its leading spaces. "B c |Title" gives font B, centred, text "Title", while "- |"
    // gives an empty font and empty text. Without a bar the whole line is split and then refused.
    const std::size_t bar = line.find('|');
    const std::vector<std::string> words = Words(line.substr(0, bar));
    if (bar == std::string_view::npos || words.empty() || words.size() > 2) {
        throw std::runtime_error("expected 'FONT [c|r|j] |TEXT'");
    }
    SourceParagraph paragraph{Unescape(line.substr(bar + 1)), words[0] == "-" ? "" : words[0],
                              alLeft};
    if (words.size() == 2) {
        const std::string& mark = words[1];
        if (mark == "c") {
            paragraph.Alignment = alCenter;
        } else if (mark == "r") {
            paragraph.Alignment = alRight;
        } else if (mark == "j") {
            paragraph.Alignment = alJustify;
        } else {
            throw std::runtime_error("unknown alignment mark '" + mark + "'");
        }
    }
    return paragraph;
}

// Appends to cases, which may already hold the cases of earlier files. The profile starts unset
// for each file, and a later profile line applies to the cases after it.
void ReadCaseFile(const std::filesystem::path& path, std::vector<LawCase>& cases) {
    // Binary mode keeps each line's bytes as stored, so a trailing carriage return stays part of
    // the line instead of being dropped by text-mode translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path.string() + ": cannot be read");
    std::optional<RecognitionProfile> profile;
    enum { kOutside, kInput, kExpected } part = kOutside;
    // Counts every line, skipped ones included, so case names and error messages give the line's
    // real place in the file.
    int lineNumber = 0;
    for (std::string line; std::getline(file, line);) {
        ++lineNumber;
        try {
            if (line.starts_with("profile ")) {
                profile = ProfileNamed(line.substr(8));
                if (!profile) throw std::runtime_error("unknown profile '" + line.substr(8) + "'");
            } else if (line.starts_with("## ")) {
                if (!profile) throw std::runtime_error("a case before the file's profile line");
                cases.push_back({path.stem().string() + "_" + std::to_string(lineNumber),
                                 line.substr(3),
                                 *profile,
                                 {},
                                 {}});
                part = kInput;
            } else if (line.empty() || line.starts_with("#")) {
                continue;
            } else if (part == kOutside) {
                throw std::runtime_error("text outside a case");
            } else if (line == ".") {
                if (part == kExpected) throw std::runtime_error("a second '.' in one case");
                part = kExpected;
            } else if (part == kInput) {
                // Here cases.back() is this file's latest case, because part leaves kOutside only
                // after a '##' line has pushed one.
                cases.back().paragraphs.push_back(ParseParagraph(line));
            } else {
                // Each expected line gets its newline back, matching the line ends that DumpLaw
                // writes.
                cases.back().expected.append(line).append("\n");
            }
        } catch (const std::runtime_error& error) {
            // Every error raised while handling the line, including those from ParseParagraph, is
            // raised again as "path:line: message".
            throw std::runtime_error(path.string() + ":" + std::to_string(lineNumber) + ": " +
                                     error.what());
        }
    }
}

}  // namespace

std::vector<LawCase> ReadLawCases(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    // Only entries directly in the folder with the exact extension ".txt" are taken; subfolders
    // are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    // directory_iterator gives no set order, so sorting keeps the case order and the test list the
    // same on every run.
    std::sort(files.begin(), files.end());
    std::vector<LawCase> cases;
    for (const auto& file : files) ReadCaseFile(file, cases);
    return cases;
}

// Items are written in stored order as "item LEVEL KIND [NUMBER] |CAPTION", each followed by an
// indented note line and one indented line per text line. Example: level 2, kind kliChapter,
// number "1" and caption "Subject" give "item 2 kliChapter 1 |Subject".
std::string DumpLaw(const LawContent& content, const std::vector<std::string>& subStatuses) {
    std::string dump = "LawNumber |" + Escape(content.LawNumber) + "\n";
    dump += "LawTitle |" + Escape(content.LawTitle) + "\n";
    for (const auto& item : content.Items) {
        // Indexed by the item's Kind; at() throws std::out_of_range for a kind past the end of the
        // table.
        static constexpr std::array<std::string_view, kKindCount> kKindNames = {
            "kliNone",    "kliPart", "kliHead",     "kliPart1",    "kliParagraph",
            "kliChapter", "kliText", "kliApproved", "kliAppendix", "kliRomanSection"};
        dump +=
            "item " + std::to_string(item->Level) + " " + std::string(kKindNames.at(item->Kind));
        // An empty number is left out together with its space, so the bar follows the kind
        // directly.
        if (!item->Number.empty()) dump += " " + Escape(item->Number);
        dump += " |" + Escape(item->Caption) + "\n";
        if (!item->RevisionNote.empty()) dump += "  note |" + Escape(item->RevisionNote) + "\n";
        for (const std::string& line : item->Lines) dump += "  line |" + Escape(line) + "\n";
    }
    for (const std::string& text : subStatuses) dump += "status |" + Escape(text) + "\n";
    return dump;
}

}  // namespace cardinex
