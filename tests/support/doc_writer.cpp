/*
 * Builds, for tests, the streams of a Word 97 or Word 6 binary document from a DocWriterDocument,
 * with helpers that make table-row runs and sprms for callers to put in Runs. DocStreams stores
 * each run's text after the first 0x400 bytes of WordDocument while collecting character runs and
 * paragraph runs by stream offset; WriteDiskPages then packs both into 512-byte pages at page
 * boundaries and returns their bin tables. The style sheet, section table, bin tables, font table
 * and piece table follow as blocks in 1Table (in WordDocument for Word 6), each recorded under its
 * index among the header's offset/size pairs. The header is written last into the reserved first
 * bytes, once every block's place and the stream's length are known, with Put and Append as the
 * little-endian writers under all of it.
 */
#include "doc_writer.h"

#include <map>
#include <stdexcept>

#include "source/doc/doc_character_tables.h"
#include "source/encodings/code_page_table.h"

namespace cardinex::testing {
namespace {

// Disk pages are this size and each starts at a multiple of it in WordDocument, so a page number
// in a bin table is the page's byte offset divided by 512.
constexpr std::size_t kPageSize = 512;
// Text starts at byte 0x400; the bytes before it stay zero until DocStreams writes the file
// information block into them at the end.
constexpr std::uint32_t kTextStart = 0x400;

// Writes the low `size` bytes of value little-endian at `at`, zero-filling the string first if it
// is too short; e.g. Put(s, 2, 0x1234, 2) on an empty s gives 00 00 34 12.
void Put(std::string& out, std::size_t at, std::uint32_t value, int size) {
    if (out.size() < at + static_cast<std::size_t>(size)) out.resize(at + size, '\0');
    for (int index = 0; index < size; ++index)
        out[at + index] = static_cast<char>(value >> (8 * index));
}

void Append(std::string& out, std::uint32_t value, int size) { Put(out, out.size(), value, size); }

std::string Utf8Of(std::u16string_view text) {
    std::string out;
    for (std::size_t index = 0; index < text.size(); ++index) {
        char32_t unit = text[index];
        // A high surrogate with a unit after it is joined with that unit into one code point; a
        // high surrogate in the last place, or any other unit, is encoded on its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size()) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++index] - 0xDC00);
        }
        // Example: U+20AC takes the three-byte branch and becomes E2 82 AC.
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit < 0x800) {
            out += static_cast<char>(0xC0 | unit >> 6);
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else if (unit < 0x10000) {
            out += static_cast<char>(0xE0 | unit >> 12);
            out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | unit >> 18);
            out += static_cast<char>(0x80 | (unit >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

std::u16string Utf16Of(std::string_view text) {
    std::u16string out;
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // The lead byte alone fixes the length (below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, else four) and 0x7F >> length masks its payload bits; e.g. C3 A9 gives (0x03 <<
        // 6) | 0x29 = U+00E9.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // A sequence cut short by the end of the text keeps the bits read so far, and index still
        // moves past the end, which ends the loop.
        for (int more = 1; more < length && index + more < text.size(); ++more) {
            point = point << 6 | (static_cast<unsigned char>(text[index + more]) & 0x3F);
        }
        index += static_cast<std::size_t>(length);
        // Code points above U+FFFF are split back into a surrogate pair.
        if (point >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(point);
        }
    }
    return out;
}

// Word 6 text in Windows-1251, through the reader's own table read backwards.
std::string Windows1251Of(std::u16string_view text) {
    const CodePageTable& table = CodePageTable::ForCodePage(1251);
    // Maps the UTF-8 that the reader's table gives for each byte back to that byte; emplace keeps
    // the lowest byte where two bytes decode alike.
    std::map<std::string, char> bytes;
    for (int byte = 0; byte < 256; ++byte) {
        std::string utf8;
        table.AppendSingle(utf8, static_cast<unsigned char>(byte));
        bytes.emplace(utf8, static_cast<char>(byte));
    }
    std::string out;
    for (const char16_t unit : text) {
        // Each UTF-16 unit is looked up alone, by its own UTF-8.
        const auto found = bytes.find(Utf8Of(std::u16string_view(&unit, 1)));
        if (found == bytes.end()) throw std::invalid_argument("a character outside Windows-1251");
        out += found->second;
    }
    return out;
}

// The text as stored: UTF-16, the format's 8-bit table, or Windows-1251 for Word 6.
std::string StoredText(std::u16string_view text, const DocWriterDocument& document) {
    std::string out;
    // Word 6 text goes through Windows-1251 whole; otherwise each unit becomes two little-endian
    // bytes, or under EightBit the lowest byte whose table character is that unit.
    if (document.Word6) return Windows1251Of(text);
    for (const char16_t unit : text) {
        if (!document.EightBit) {
            Append(out, unit, 2);
            continue;
        }
        int byte = 0;
        while (byte < 256 && DocEightBitCharacter(static_cast<unsigned char>(byte)) != unit) ++byte;
        if (byte == 256) throw std::invalid_argument("a character outside the 8-bit table");
        out += static_cast<char>(byte);
    }
    return out;
}

// A run of the text as a disk page lists it: offsets in the stream, and its exception.
struct PageRun {
    // Start and End are byte offsets in WordDocument, End one past the run's last byte.
    std::uint32_t Start;
    std::uint32_t End;
    std::string Exception;  // for paragraphs: istd and sprms
};

// The exception as a page stores it, with its size in front.
std::string StoredException(const std::string& exception, bool paragraphs, bool word6) {
    // Character exceptions: one size byte, then the bytes; e.g. a 3-byte exception is stored as 4
    // bytes starting with 03.
    if (!paragraphs) return static_cast<char>(exception.size()) + exception;
    std::string body = exception;
    // Word 6 paragraph exceptions are padded to even length and prefixed by their length in 2-byte
    // words.
    if (word6) {
        if (body.size() % 2) body += '\0';
        return static_cast<char>(body.size() / 2) + body;
    }
    // Word 97 ones: an odd-sized body gets a count byte of (size+1)/2 and no padding, so 5 bytes
    // are stored as 03 and the 5 bytes; an even-sized one gets a zero byte and then size/2, so 4
    // bytes become 00 02 and the 4 bytes.
    if (body.size() % 2) return static_cast<char>((body.size() + 1) / 2) + body;
    return std::string(1, '\0') + static_cast<char>(body.size() / 2) + body;
}

// Packs runs into disk pages appended to the stream, and returns their bin table.
std::string WriteDiskPages(std::string& stream, const std::vector<PageRun>& runs, bool paragraphs,
                           bool word6) {
    // Bytes per entry after the position array: a character entry is just the exception's word
    // offset; a paragraph entry is 7 bytes in Word 6 and 13 in Word 97, zero apart from that
    // offset.
    const std::size_t entrySize = paragraphs ? (word6 ? 7 : 13) : 1;
    std::string fcs;
    std::string pageNumbers;
    std::size_t next = 0;
    while (next < runs.size()) {
        std::string page(kPageSize, '\0');
        std::map<std::string, std::size_t> placed;
        std::vector<std::size_t> offsets;
        // Exceptions are packed downward from byte 510, as byte 511 holds the run count.
        std::size_t top = kPageSize - 2;
        const std::size_t first = next;
        for (; next < runs.size(); ++next) {
            const std::string stored = StoredException(runs[next].Exception, paragraphs, word6);
            // An exception equal to one already on this page is not stored again; the run points
            // to the earlier copy.
            const bool known = placed.count(stored) != 0;
            // New exceptions start at an even offset, since the entry keeps offset/2; e.g. a
            // 4-byte stored exception with top at 510 lands at 506.
            const std::size_t newTop = known ? top : (top - stored.size()) & ~std::size_t{1};
            const std::size_t count = offsets.size() + 1;
            // The page is full when the positions (count+1 of them) and the entries would reach
            // the lowest exception, or when top minus the size wrapped below zero and so came out
            // above top; the run then opens the next page.
            if (4 * (count + 1) + entrySize * count > newTop || newTop > top) break;
            if (!known) {
                page.replace(newTop, stored.size(), stored);
                placed[stored] = newTop;
                top = newTop;
            }
            offsets.push_back(placed[stored]);
        }
        // A run whose exception cannot fit even an empty page would leave next unchanged and loop
        // forever, so it throws instead.
        if (offsets.empty()) throw std::length_error("an exception too large for a disk page");
        const std::size_t count = offsets.size();
        for (std::size_t index = 0; index < count; ++index) {
            Put(page, 4 * index, runs[first + index].Start, 4);
            // Example: with three runs the positions fill bytes 0 to 15 and the entries start at
            // byte 16.
            page[4 * (count + 1) + entrySize * index] = static_cast<char>(offsets[index] / 2);
        }
        // Inside a page each run ends where the next begins; only the last run's end is written.
        Put(page, 4 * count, runs[first + count - 1].End, 4);
        page[kPageSize - 1] = static_cast<char>(count);
        // Pads the stream to the next page boundary first, so the page number computed below is
        // exact.
        stream.resize((stream.size() + kPageSize - 1) / kPageSize * kPageSize, '\0');
        Append(fcs, runs[first].Start, 4);
        // Page numbers take 2 bytes each in Word 6 and 4 in Word 97.
        Append(pageNumbers, static_cast<std::uint32_t>(stream.size() / kPageSize), word6 ? 2 : 4);
        stream += page;
    }
    // The table holds n+1 positions (each page's first start, then the last run's end) before the
    // n page numbers; with no runs no page is written and it is the single position 0.
    Append(fcs, runs.empty() ? 0 : runs.back().End, 4);
    return fcs + pageNumbers;
}

// Builds the style sheet: a header with the style count and the default font, then each style with
// a user sti, the name "s" plus its istd, and its property groups.
std::string StyleSheet(const DocWriterDocument& document) {
    std::vector<DocWriterStyle> styles = document.Styles;
    // With no styles given, one default paragraph style based on none stands at istd 0, the style
    // a run's ParagraphStyle of 0 names.
    if (styles.empty()) styles.emplace_back();
    const bool word6 = document.Word6;
    std::string header;
    Append(header, static_cast<std::uint32_t>(styles.size()), 2);  // cstd
    Append(header, word6 ? 8 : 10, 2);                             // cbSTDBaseInFile
    Append(header, 1, 2);                                          // names written
    Append(header, static_cast<std::uint32_t>(styles.size()), 2);  // stiMaxWhenSaved
    Append(header, 0, 2);
    Append(header, 0, 2);
    // The default font fills one slot in Word 6 and three in Word 97.
    for (int slot = 0; slot < (word6 ? 1 : 3); ++slot) Append(header, document.DefaultFont, 2);
    std::string sheet;
    // The header is preceded by its own size: 14 bytes in Word 6, 18 in Word 97.
    Append(sheet, static_cast<std::uint32_t>(header.size()), 2);
    sheet += header;
    for (std::size_t istd = 0; istd < styles.size(); ++istd) {
        const DocWriterStyle& style = styles[istd];
        const std::string name = "s" + std::to_string(istd);
        std::string std;
        Append(std, 0x0FFE, 2);  // sti: user style
        // Low four bits the style kind (2 character, 1 paragraph), BasedOn above them; the default
        // 0x0FFF gives 0xFFF1 for a paragraph style.
        Append(std, static_cast<std::uint32_t>(style.Character ? 2 : 1) | style.BasedOn << 4, 2);
        // Low four bits the count of property groups added below (1 for a character style, 2 for a
        // paragraph one), above them the style's own istd.
        Append(std, static_cast<std::uint32_t>(style.Character ? 1 : 2) | istd << 4, 2);
        Append(std, 0, 2);
        // Word 97's base is one word longer, matching the header's 10 bytes against Word 6's 8.
        if (!word6) Append(std, 0, 2);
        if (word6) {
            // Word 6 names are a length byte, the ASCII characters and a NUL; Word 97 ones are a
            // length word, UTF-16 units and a NUL unit.
            std += static_cast<char>(name.size()) + name + '\0';
        } else {
            Append(std, static_cast<std::uint32_t>(name.size()), 2);
            for (const char c : name) Append(std, static_cast<unsigned char>(c), 2);
            Append(std, 0, 2);
        }
        const auto addUpx = [&std](const std::string& upx) {
            // Each property group starts at an even offset within the entry and carries its length
            // in a word.
            if (std.size() % 2) std += '\0';
            Append(std, static_cast<std::uint32_t>(upx.size()), 2);
            std += upx;
        };
        if (!style.Character) {
            std::string papx;
            // A paragraph style's paragraph group begins with its istd.
            Append(papx, static_cast<std::uint32_t>(istd), 2);
            addUpx(papx + style.ParagraphSprms);
        }
        addUpx(style.CharacterSprms);
        // Each entry is padded to even length and prefixed by that length.
        if (std.size() % 2) std += '\0';
        Append(sheet, static_cast<std::uint32_t>(std.size()), 2);
        sheet += std;
    }
    return sheet;
}

std::string FontTable(const DocWriterDocument& document) {
    std::string entries;
    for (std::size_t ftc = 0; ftc < document.Fonts.size(); ++ftc) {
        const std::string& name = document.Fonts[ftc];
        const std::uint8_t charset =
            ftc < document.FontCharsets.size() ? document.FontCharsets[ftc] : 0;
        // Each entry: family byte 0x16, weight 400, charset, then the name (ASCII with a NUL in
        // Word 6; in Word 97 after 34 zero bytes, UTF-16 with a NUL unit), preceded by a byte
        // holding its length without that byte.
        std::string entry;
        entry += '\x16';  // pitch and family
        Append(entry, 400, 2);
        entry += static_cast<char>(charset);
        entry += '\0';  // no alternate name
        if (document.Word6) {
            entry += name + '\0';
        } else {
            entry += std::string(34, '\0');  // PANOSE and font signature
            for (const char16_t unit : Utf16Of(name)) Append(entry, unit, 2);
            Append(entry, 0, 2);
        }
        entries += static_cast<char>(entry.size()) + entry;
    }
    std::string table;
    // The Word 6 table starts with its whole size, that word included; the Word 97 one with the
    // font count and a zero word.
    if (document.Word6) {
        Append(table, static_cast<std::uint32_t>(entries.size() + 2), 2);
    } else {
        Append(table, static_cast<std::uint32_t>(document.Fonts.size()), 2);
        Append(table, 0, 2);
    }
    return table + entries;
}

// sprmTDefTable's operand: the cell count, the edges from 0 and a descriptor per cell, its flags
// first and the rest (width, borders) left empty.
std::string TableDefinition(const std::vector<DocWriterCell>& cells, std::size_t descriptorSize) {
    // One count byte, then count+1 edges as 16-bit values starting at 0 and adding each width;
    // e.g. widths 1000 and 1500 give 0, 1000, 2500.
    std::string operand(1, static_cast<char>(cells.size()));
    std::int32_t edge = 0;
    Append(operand, 0, 2);
    for (const DocWriterCell& cell : cells) {
        edge += cell.Width;
        Append(operand, static_cast<std::uint32_t>(edge), 2);
    }
    for (const DocWriterCell& cell : cells) {
        // Callers ask for 20-byte descriptors in Word 97 and 10-byte ones in Word 6.
        std::string descriptor(descriptorSize, '\0');
        Put(descriptor, 0, cell.Flags, 2);
        operand += descriptor;
    }
    return operand;
}

// Word 97 table sprms.
constexpr std::uint16_t kInTable = 0x2416;
constexpr std::uint16_t kRowEnd = 0x2417;
constexpr std::uint16_t kTableDepth = 0x6649;
constexpr std::uint16_t kInnerCellEnd = 0x244B;
constexpr std::uint16_t kInnerRowEnd = 0x244C;
constexpr std::uint16_t kTableDefinition = 0xD608;
// Word 6 ones.
constexpr std::uint8_t kWord6InTable = 24;
constexpr std::uint8_t kWord6RowEnd = 25;
constexpr std::uint8_t kWord6TableDefinition = 190;

// A table paragraph's sprms at the depth given: those of a cell's end, or of a row's end.
std::string TableParagraphSprms(int depth, bool rowEnd) {
    // Every table paragraph gets the in-table flag; depth 1 adds only the row-end flag at a row's
    // end, deeper ones add the depth as a 4-byte operand and the nested cell-end flag, plus the
    // nested row-end flag at a row's end.
    std::string sprms = DocSprm(kInTable, 1, 1);
    if (depth == 1) return rowEnd ? sprms + DocSprm(kRowEnd, 1, 1) : sprms;
    sprms += DocSprm(kTableDepth, static_cast<std::uint32_t>(depth), 4);
    sprms += DocSprm(kInnerCellEnd, 1, 1);
    return rowEnd ? sprms + DocSprm(kInnerRowEnd, 1, 1) : sprms;
}

}  // namespace

DocWriterRun DocCellRun(std::u16string text, int depth) {
    // Both marks count as paragraph marks in DocStreams, so the run's final mark closes a
    // paragraph with these sprms.
    return {text + (depth == 1 ? u'\a' : u'\r'), {}, TableParagraphSprms(depth, false)};
}

DocWriterRun DocRowEndRun(const std::vector<DocWriterCell>& cells, int depth,
                          const std::string& moreTableSprms) {
    std::string sprms = TableParagraphSprms(depth, true);
    const std::string definition = TableDefinition(cells, 20);
    // sprmTDefTable takes a 2-byte length one more than the definition's size, then the
    // definition; moreTableSprms follow it in the same paragraph sprms.
    Append(sprms, kTableDefinition, 2);
    Append(sprms, static_cast<std::uint32_t>(definition.size() + 1), 2);
    sprms += definition + moreTableSprms;
    return {depth == 1 ? u"\a" : u"\r", {}, sprms};
}

DocWriterRun Word6CellRun(std::u16string text) {
    // Word 6 marks a cell paragraph with its in-table sprm alone.
    return {text + u'\a', {}, Word6Sprm(kWord6InTable, 1, 1)};
}

DocWriterRun Word6RowEndRun(const std::vector<DocWriterCell>& cells) {
    const std::string definition = TableDefinition(cells, 10);
    // Here the definition's length word equals its size, and the row's end mark is U+0007.
    return {u"\a",
            {},
            Word6Sprm(kWord6InTable, 1, 1) + Word6Sprm(kWord6RowEnd, 1, 1) +
                Word6Sprm(kWord6TableDefinition, static_cast<std::uint32_t>(definition.size()), 2) +
                definition};
}

// E.g. DocSprm(0x2461, 1, 1) gives 61 24 01.
std::string DocSprm(std::uint16_t code, std::uint32_t operand, int operandSize) {
    std::string sprm;
    Append(sprm, code, 2);
    Append(sprm, operand, operandSize);
    return sprm;
}

std::string Word6Sprm(std::uint8_t code, std::uint32_t operand, int operandSize) {
    // E.g. Word6Sprm(24, 1, 1) gives 18 01.
    std::string sprm(1, static_cast<char>(code));
    Append(sprm, operand, operandSize);
    return sprm;
}

std::vector<std::pair<std::string, std::string>> DocStreams(const DocWriterDocument& document) {
    const bool word6 = document.Word6;
    // Bytes per character in WordDocument: one for EightBit or Word 6 text, two for UTF-16.
    const std::size_t width = document.EightBit || word6 ? 1 : 2;
    std::string stream(kTextStart, '\0');
    std::vector<PageRun> characterRuns;
    std::vector<PageRun> paragraphRuns;
    std::uint32_t cp = 0;
    // A paragraph run spans from the end of the previous mark, so the first starts at the text.
    std::uint32_t paragraphStart = kTextStart;
    for (const DocWriterRun& run : document.Runs) {
        const auto start = static_cast<std::uint32_t>(stream.size());
        stream += StoredText(run.Text, document);
        const auto end = static_cast<std::uint32_t>(stream.size());
        // Runs with the same character sprms that meet in the stream merge into one character run.
        if (!characterRuns.empty() && characterRuns.back().Exception == run.CharacterSprms &&
            characterRuns.back().End == start) {
            characterRuns.back().End = end;
        } else {
            characterRuns.push_back({start, end, run.CharacterSprms});
        }
        std::string paragraph;
        Append(paragraph, run.ParagraphStyle, 2);
        paragraph += run.ParagraphSprms;
        // Each U+000D or U+0007 closes a paragraph just after the mark, with the style and sprms
        // of the run holding that mark; e.g. UTF-16 "ab\r" at 0x400 ends one at 0x406. Text after
        // the last mark is in no paragraph run.
        for (std::size_t index = 0; index < run.Text.size(); ++index) {
            if (run.Text[index] != u'\r' && run.Text[index] != u'\x07') continue;
            const auto markEnd = static_cast<std::uint32_t>(start + (index + 1) * width);
            paragraphRuns.push_back({paragraphStart, markEnd, paragraph});
            paragraphStart = markEnd;
        }
        // cp counts UTF-16 units, so mainLength is the main text's length in characters.
        cp += static_cast<std::uint32_t>(run.Text.size());
    }
    const std::uint32_t mainLength = cp;
    // Text after the main one is stored with no character or paragraph runs, but the piece counts
    // it.
    const std::string after = StoredText(document.TextAfterMain, document);
    stream += after;
    const std::uint32_t textLength =
        mainLength + static_cast<std::uint32_t>(document.TextAfterMain.size());

    std::string table;
    // Each block's offset and size, keyed by its index among the header's offset/size pairs.
    std::map<int, std::pair<std::uint32_t, std::uint32_t>> blocks;  // by fc/lcb index
    const auto addBlock = [&](int index, const std::string& bytes) {
        // Word 6 puts blocks in WordDocument after the disk pages, Word 97 in the table stream;
        // the offset is where the block starts in that stream.
        std::string& target = word6 ? stream : table;
        blocks[index] = {static_cast<std::uint32_t>(target.size()),
                         static_cast<std::uint32_t>(bytes.size())};
        target += bytes;
    };
    // The disk pages go right after the text and before any block, so in Word 6 the blocks follow
    // the pages.
    const std::string characterBins = WriteDiskPages(stream, characterRuns, false, word6);
    const std::string paragraphBins = WriteDiskPages(stream, paragraphRuns, true, word6);
    addBlock(1, StyleSheet(document));
    if (!document.SectionStarts.empty()) {
        std::string sections;
        // Section positions: 0, each start, then mainLength + 1, and one 12-byte descriptor per
        // section with all bits set in its 4-byte field; e.g. starts {10} with 20 characters give
        // 0, 10, 21 and two descriptors.
        Append(sections, 0, 4);
        for (const std::uint32_t start : document.SectionStarts) Append(sections, start, 4);
        Append(sections, mainLength + 1, 4);
        for (std::size_t index = 0; index <= document.SectionStarts.size(); ++index) {
            Append(sections, 0, 2);
            Append(sections, 0xFFFFFFFF, 4);
            Append(sections, 0, 2);
            Append(sections, 0, 4);
        }
        addBlock(6, sections);
    }
    addBlock(12, characterBins);
    addBlock(13, paragraphBins);
    addBlock(15, FontTable(document));
    if (!word6) {
        std::string clx;
        std::uint16_t prm = document.PiecePrm;
        // A property group sets the piece's Prm to 1, overriding PiecePrm.
        if (!document.PieceSprms.empty()) {
            clx += '\x01';
            Append(clx, static_cast<std::uint32_t>(document.PieceSprms.size()), 2);
            clx += document.PieceSprms;
            prm = 1;  // the first property group
        }
        std::string pieces;
        // One piece from character 0 to textLength, covering the main text and what follows it.
        Append(pieces, 0, 4);
        Append(pieces, textLength, 4);
        Append(pieces, 0, 2);
        // An 8-bit piece gives its text's offset times two with bit 30 set, 0x40000800 for 0x400;
        // a UTF-16 one gives 0x400 itself.
        Append(pieces, document.EightBit ? (kTextStart * 2) | 0x40000000 : kTextStart, 4);
        Append(pieces, prm, 2);
        clx += '\x02';
        Append(clx, static_cast<std::uint32_t>(pieces.size()), 4);
        addBlock(33, clx + pieces);
    }

    // The file information block.
    Put(stream, 0x00, word6 ? 0xA5DC : 0xA5EC, 2);
    Put(stream, 0x02, word6 ? 101 : 0xC1, 2);
    Put(stream, 0x06, document.Language, 2);
    Put(stream, 0x0A, (word6 ? 0 : 0x0200 | 0x1000) | (document.Encrypted ? 0x0100 : 0), 2);
    Put(stream, 0x0C, word6 ? 101 : 0xBF, 2);
    // Where the offset/size pairs start: 0x58 in Word 6, 0x9A in Word 97, index i at pairs + 8i;
    // e.g. the font table, index 15, at 0x112 in Word 97.
    std::size_t pairs = 0;
    if (word6) {
        Put(stream, 0x18, kTextStart, 4);
        Put(stream, 0x1C, kTextStart + static_cast<std::uint32_t>(textLength), 4);
        Put(stream, 0x34, mainLength, 4);
        pairs = 0x58;
    } else {
        Put(stream, 0x20, 14, 2);
        Put(stream, 0x3E, 22, 2);
        // This is the stream's final length: every page and, in Word 6, every block are already
        // appended, and the header writes only inside the first 0x400 bytes.
        Put(stream, 0x40, static_cast<std::uint32_t>(stream.size()), 4);
        Put(stream, 0x40 + 4 * 3, mainLength, 4);
        Put(stream, 0x98, 93, 2);
        pairs = 0x9A;
    }
    for (const auto& [index, block] : blocks) {
        Put(stream, pairs + 8 * static_cast<std::size_t>(index), block.first, 4);
        Put(stream, pairs + 8 * static_cast<std::size_t>(index) + 4, block.second, 4);
    }
    std::vector<std::pair<std::string, std::string>> streams{{"WordDocument", stream}};
    // Word 6 has no table stream; all its blocks are in WordDocument.
    if (!word6) streams.emplace_back("1Table", table);
    return streams;
}

DocWriterDocument DocOfParagraphs(const std::vector<SourceParagraph>& paragraphs) {
    DocWriterDocument document;
    // Fonts get their ftc in order of first use, one entry per distinct name.
    std::map<std::string, std::uint16_t> fonts;
    for (const SourceParagraph& paragraph : paragraphs) {
        const auto [entry, added] =
            fonts.emplace(paragraph.FontName, static_cast<std::uint16_t>(document.Fonts.size()));
        if (added) document.Fonts.push_back(paragraph.FontName);
        const std::uint16_t ftc = entry->second;
        DocWriterRun& run = document.Runs.emplace_back();
        run.Text = Utf16Of(paragraph.Text) + u'\r';
        // Each paragraph's ftc goes into all four font sprms, and its alignment into a one-byte
        // paragraph sprm.
        for (const std::uint16_t code : {0x4A4F, 0x4A50, 0x4A51, 0x4A5E}) {
            run.CharacterSprms += DocSprm(code, ftc, 2);
        }
        run.ParagraphSprms = DocSprm(0x2461, static_cast<std::uint32_t>(paragraph.Alignment), 1);
    }
    return document;
}

}  // namespace cardinex::testing
