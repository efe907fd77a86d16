/*
 * Loads a law with the converter and prints its recognised units, either as indented text lines or
 * as one JSON object on a single line. Both forms list units from item 1 on; the text form prints
 * item 0, the title, first as its own line. Every text value goes through OneLineText or a JSON
 * quote, so no unit spills over more than one line.
 */
#include "cli/outline_command.h"

#include <array>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/paragraph_dump.h"
#include "converter/law_text_converter.h"
#include "core/section_id.h"

namespace cardinex::cli {
namespace {

// The JSON names of the unit kinds, indexed by TKindLawItem.
constexpr std::array<std::string_view, kKindCount> kKindNames = {
    "none",    "part", "chapter",  "section",  "paragraph",
    "article", "text", "approved", "appendix", "section"};

// 1 gives "1 line", while 0 and 3 give "0 lines" and "3 lines".
std::string LineCount(std::size_t lines) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

// A JSON string; text that is not valid UTF-8 is replaced rather than refused, as the outline
// is for looking.
std::string Quoted(std::string_view text) {
    // Compact output without ensure_ascii, so non-ASCII text stays UTF-8 and only invalid bytes
    // become U+FFFD.
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One line, in the layout {"key": value, "key": value}.
void PrintJson(const TLawTextConverter& converter, const ProfileChoice& choice, std::ostream& out) {
    out << "{\"profile\": " << Quoted(ProfileName(choice.Profile))
        << ", \"number\": " << Quoted(converter.LawNumber)
        << ", \"title\": " << Quoted(converter.LawTitle) << ", \"units\": [";
    for (std::int32_t i = 1; i < converter.ItemCount(); ++i) {
        const TContentItem& item = converter.GetItem(i);
        // at() throws std::out_of_range for a kind past the table rather than reading beyond it;
        // the separator precedes every unit but the first.
        out << (i > 1 ? ", " : "") << "{\"kind\": " << Quoted(kKindNames.at(item.Kind))
            << ", \"number\": " << Quoted(item.Number) << ", \"caption\": " << Quoted(item.Caption)
            << ", \"level\": " << item.Level << ", \"lines\": " << item.Lines.size() << "}";
    }
    out << "]}\n";
}

void PrintText(const TLawTextConverter& converter, const ProfileChoice& choice, std::ostream& out) {
    out << "Profile: " << ProfileName(choice.Profile) << " (" << choice.Reason << ")\n";
    out << "Number: " << OneLineText(converter.LawNumber) << '\n'
        << "Title: " << OneLineText(converter.LawTitle) << '\n';
    const TContentItem& title = converter.GetItem(0);
    out << OneLineText(title.Caption) << " (" << LineCount(title.Lines.size()) << ")\n";

    SectionIdPath ids(converter.LawNumber);
    for (std::int32_t i = 1; i < converter.ItemCount(); ++i) {
        const TContentItem& item = converter.GetItem(i);
        // Two spaces per level plus two, so a level 0 unit is indented by two spaces and a level 2
        // unit by six.
        out << std::string(static_cast<std::size_t>(item.Level) * 2 + 2, ' ')
            << OneLineText(HeadingLine(item)) << "  [" << OneLineText(ids.Next(item)) << "] "
            << LineCount(item.Lines.size()) << '\n';
    }
    // An ItemCount of 1 means only the title item was found.
    if (choice.Profile == RecognitionProfile::rpClassic && converter.LawNumber.empty() &&
        converter.ItemCount() == 1) {
        out << "The classic profile finds no law number and no unit in this document; "
               "try --profile current.\n";
    }
}

}  // namespace

void PrintOutline(const std::string& path, bool json, std::optional<RecognitionProfile> profile,
                  std::ostream& out) {
    TLawTextConverter converter;
    // Set before loading; the printers then report the choice the converter holds afterwards.
    converter.Profile = profile;
    converter.LoadDocument(path);
    if (json) {
        PrintJson(converter, converter.Choice, out);
    } else {
        PrintText(converter, converter.Choice, out);
    }
}

}  // namespace cardinex::cli
