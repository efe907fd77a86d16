/*
 * Builds and caches, per code page, the tables that turn document bytes into UTF-8, and maps font
 * character sets to code pages. ForCodePage builds each table once, under a lock, through Build.
 * Build asks an ICU converter about each byte from 128 to 255, and about every pair of a lead byte
 * with a trail byte. Single bytes are kept already encoded by AppendUtf8, and pairs are kept as
 * code points for Double. Tables are never freed, so the references handed out stay valid for the
 * program's life.
 */
#include "source/rtf/code_page_table.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace cardinex {
namespace {

// ICU knows the Windows code pages as "windows-N"; the DOS and Mac ones under other names.
std::string IcuName(int codePage) {
    switch (codePage) {
        case 437:
            return "ibm-437";
        case 850:
            return "ibm-850";
        case 866:
            return "ibm-866";
        case 10000:
            return "macintosh";
        case 10007:
            return "x-mac-cyrillic";
        default:
            return "windows-" + std::to_string(codePage);
    }
}

// The first code point of the converted bytes, or 0 when they make no whole character.
char32_t Convert(UConverter* converter, const char* bytes, int length, UErrorCode& error) {
    // Eight UTF-16 units are room enough for what one or two bytes convert to. U16_NEXT joins a
    // surrogate pair into one value, and only that first code point is kept.
    UChar units[8];
    error = U_ZERO_ERROR;
    const int count = ucnv_toUChars(converter, units, 8, bytes, length, &error);
    // Any ICU failure yields 0, a lead byte given without its trail among them; Build reads
    // `error` itself to tell that case apart.
    if (U_FAILURE(error) || count <= 0) return 0;
    char32_t codePoint = 0;
    int index = 0;
    U16_NEXT(units, index, count, codePoint);
    return codePoint;
}

}  // namespace

int CodePageOfCharset(int charset) {
    switch (charset) {
        case 0:
            return 1252;
        case 2:
            return kSymbolCodePage;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:
            return 0;
    }
}

const CodePageTable& CodePageTable::ForCodePage(int codePage) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePageTable>> tables;
    const std::lock_guard lock(mutex);
    // operator[] inserts an empty pointer for a code page asked for the first time. Build runs
    // under the lock, so two threads never build the same table twice. The owning pointers keep
    // each table's address fixed as the map grows.
    std::unique_ptr<CodePageTable>& table = tables[codePage];
    if (!table) {
        table.reset(new CodePageTable);
        table->Build(codePage);
    }
    return *table;
}

void CodePageTable::Build(int codePage) {
    std::string utf8;
    auto setSingle = [&](int byte, char32_t codePoint) {
        utf8.clear();
        AppendUtf8(utf8, codePoint);
        TUtf8& entry = single_[static_cast<std::size_t>(byte)];
        utf8.copy(entry.Bytes, utf8.size());
        entry.Length = static_cast<std::uint8_t>(utf8.size());
    };
    // Bytes below 128 map to the same code point in every table, before any converter is opened.
    for (int byte = 0; byte < 128; ++byte) setSingle(byte, static_cast<char32_t>(byte));
    if (codePage == kSymbolCodePage) {
        for (int byte = 128; byte < 256; ++byte) setSingle(byte, 0xF000 + byte);
        return;
    }

    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(IcuName(codePage).c_str(), &error);
    if (U_FAILURE(error)) {
        error = U_ZERO_ERROR;
        // A code page that ICU cannot open is built from Windows-1252, but it is cached under its
        // own number.
        converter = ucnv_open("windows-1252", &error);
    }
    if (U_FAILURE(error)) {
        for (int byte = 128; byte < 256; ++byte) setSingle(byte, 0xFFFD);
        return;
    }
    std::vector<unsigned char> leads;
    for (int byte = 128; byte < 256; ++byte) {
        const char bytes[1] = {static_cast<char>(byte)};
        const char32_t codePoint = Convert(converter, bytes, 1, error);
        // ICU reports a lone byte that begins an unfinished character as truncated, and that marks
        // a lead byte. Its single entry still becomes U+FFFD, since alone it converts to nothing.
        if (error == U_TRUNCATED_CHAR_FOUND) {
            lead_[static_cast<std::size_t>(byte)] = true;
            leads.push_back(static_cast<unsigned char>(byte));
        }
        setSingle(byte, codePoint != 0 ? codePoint : 0xFFFD);
    }
    // Every pair starts as U+FFFD and is overwritten only where ICU yields a character. With two
    // lead bytes, lead index 1 and trail 0x40 sit at entry 1 * 256 + 0x40 = 320.
    double_.assign(leads.size() * 256, 0xFFFD);
    for (std::size_t i = 0; i < leads.size(); ++i) {
        // At most 128 bytes can be leads, so their indexes fit in eight bits.
        leadIndex_[leads[i]] = static_cast<std::uint8_t>(i);
        for (int trail = 0; trail < 256; ++trail) {
            const char bytes[2] = {static_cast<char>(leads[i]), static_cast<char>(trail)};
            const char32_t codePoint = Convert(converter, bytes, 2, error);
            if (codePoint != 0) double_[i * 256 + static_cast<std::size_t>(trail)] = codePoint;
        }
    }
    ucnv_close(converter);
}

char32_t CodePageTable::Double(unsigned char lead, unsigned char trail) const {
    // A byte not marked as a lead gives U+FFFD instead of indexing double_.
    if (!lead_[lead]) return 0xFFFD;
    return double_[std::size_t{leadIndex_[lead]} * 256 + trail];
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = 0xFFFD;
    // For example, U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC. The first byte carries the
    // high bits, and each following byte carries six more under the 10 prefix.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace cardinex
