/*
 * Checks that the streamed paragraph writers produce the same output as building that output
 * whole. Each test feeds a list of paragraphs through a MemoryParagraphSource. The JSON test
 * compares WriteParagraphJson with a single nlohmann dump of the same list. The text test compares
 * WriteParagraphDump with ParagraphDumpLine joined line by line.
 */
#include "cli/paragraph_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "source/assembly/memory_source.h"

namespace cardinex::cli {
namespace {

// The JSON of `cardinex paragraphs --json` as it was made whole by nlohmann::json, which the
// streamed form must match byte for byte.
std::string WholeJson(const std::vector<SourceParagraph>& paragraphs) {
    // The ordered form keeps keys in insertion order, so text, font, alignment and cell come out
    // in the order the streamed writer must match.
    auto array = nlohmann::ordered_json::array();
    for (const SourceParagraph& paragraph : paragraphs) {
        nlohmann::ordered_json object = {{"text", paragraph.Text},
                                         {"font", paragraph.FontName},
                                         {"alignment", paragraph.Alignment}};
        const TablePlace& place = paragraph.Place;
        // Only paragraphs placed in a table get the extra "cell" object; all others have just
        // three keys.
        if (place.InTable()) {
            object["cell"] = {{"table", place.Table}, {"row", place.Row}, {"cell", place.Cell}};
        }
        array.push_back(object);
    }
    // The dump indents one space per level and leaves non-ASCII bytes unescaped. Invalid UTF-8 is
    // replaced rather than thrown, and a final newline is added.
    return array.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

std::vector<SourceParagraph> TrickyParagraphs() {
    // Taking the size minus the terminator keeps the embedded nul, which building from a plain C
    // string would cut off.
    static constexpr char kControls[] = "controls \b\f\n\r\t\v\x01\x1f\x7f and a nul \0.";
    const std::vector<std::string> texts = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        std::string(kControls, sizeof kControls - 1),
        "Кириллица, € and \U0001F60A",
        "\xC2\xA0\xC2\xAD\xE2\x80\x91",
        "stray \x80 and \xFF bytes",
        "cut \xD0 and \xE2\x80 and \xF0\x9F\x98 sequences",
        "overlong \xC0\xAF, \xE0\x80\xAF, surrogate \xED\xA0\x80, past the end \xF4\x90\x80\x80",
        "ends inside a sequence \xE2\x80",
        // Longer than the slices it is written in, with characters of every length across the
        // slice ends.
        [] {
            std::string text;
            while (text.size() < 200000) text += "a\xD0\xAF\xE2\x82\xAC\xF0\x9F\x98\x8A\\\"";
            return text;
        }(),
        std::string(70000, '\x80'),
    };
    std::vector<SourceParagraph> paragraphs;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // Odd indices get the quoted font and even ones an empty font. Alignment is index minus
        // one, so the first is -1. Indices divisible by three get a table place, e.g. 6 gives
        // table 2, row 2, cell 12.
        paragraphs.push_back({texts[i], i % 2 ? "Times \"New\" Roman" : "", index - 1,
                              i % 3 ? TablePlace{} : TablePlace{index / 3, index % 4, 12}});
    }
    return paragraphs;
}

TEST(ParagraphDump, JsonStreamedAsNlohmannMakesItWhole) {
    const std::vector<SourceParagraph> cases[] = {
        {}, {{"one", "Arial", 1}}, {{"cell", "Arial", 1, {0, 0, 0}}}, TrickyParagraphs()};
    for (const std::vector<SourceParagraph>& paragraphs : cases) {
        MemoryParagraphSource source(paragraphs);
        std::ostringstream out;
        WriteParagraphJson(source, out);
        EXPECT_EQ(out.str(), WholeJson(paragraphs)) << paragraphs.size() << " paragraphs";
    }
}

TEST(ParagraphDump, TextStreamedAsItsLines) {
    const std::vector<SourceParagraph> paragraphs = TrickyParagraphs();
    std::string whole;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // Line numbers passed to the dump start at 1, not 0.
        whole += ParagraphDumpLine(static_cast<std::int32_t>(i + 1), paragraphs[i]);
    }
    MemoryParagraphSource source(paragraphs);
    std::ostringstream out;
    WriteParagraphDump(source, out);
    EXPECT_EQ(out.str(), whole);
}

}  // namespace
}  // namespace cardinex::cli
