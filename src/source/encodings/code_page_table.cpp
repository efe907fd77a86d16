#include "source/encodings/code_page_table.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/text.h"

namespace cardinex {
namespace {

// ICU knows the Windows code pages as "windows-N"; the DOS and Mac ones under other names.
std::string IcuName(int codePage) {
    static constexpr std::pair<int, const char*> kNames[] = {
        {437, "ibm-437"},
        {850, "ibm-850"},
        {866, "ibm-866"},
        {10000, "macintosh"},
        {10001, "Shift_JIS"},  // Mac Japanese: Shift-JIS with a few
                               // Apple signs
        {10007, "x-mac-cyrillic"},
    };
    for (const auto& [number, name] : kNames) {
        if (number == codePage) return name;
    }
    return "windows-" + std::to_string(codePage);
}

// The first code point of the converted bytes, or 0 when they make no whole character.
char32_t Convert(UConverter* converter, const char* bytes, int length, UErrorCode& error) {
    UChar units[8];
    error = U_ZERO_ERROR;
    const int count = ucnv_toUChars(converter, units, 8, bytes, length, &error);
    if (U_FAILURE(error) || count <= 0) return 0;
    char32_t codePoint = 0;
    int index = 0;
    U16_NEXT(units, index, count, codePoint);
    return codePoint;
}

// The code pages a Rich Text file may name. Any other number gives Windows-1252, so that a file
// full of made-up numbers cannot make a table for each of them.
bool IsKnownCodePage(int codePage) {
    static constexpr int kKnown[] = {
        437,  708,  720,  737,  775,  850,  852,  855,  857,   860,   861,   862,
        863,  864,  865,  866,  869,  874,  932,  936,  949,   950,   1250,  1251,
        1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361, 10000, 10001, 10007, kSymbolCodePage};
    return std::find(std::begin(kKnown), std::end(kKnown), codePage) != std::end(kKnown);
}

}  // namespace

const CodePageTable& CodePageTable::ForCodePage(int codePage) {
    if (!IsKnownCodePage(codePage)) codePage = 1252;
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePageTable>> tables;
    const std::lock_guard lock(mutex);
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
        Utf8& entry = single_[static_cast<std::size_t>(byte)];
        utf8.copy(entry.Bytes, utf8.size());
        entry.Length = static_cast<std::uint8_t>(utf8.size());
    };
    for (int byte = 0; byte < 128; ++byte) setSingle(byte, static_cast<char32_t>(byte));
    if (codePage == kSymbolCodePage) {
        for (int byte = 0x20; byte < 256; ++byte) setSingle(byte, 0xF000 + byte);
        return;
    }

    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(IcuName(codePage).c_str(), &error);
    if (U_FAILURE(error)) {
        error = U_ZERO_ERROR;
        converter = ucnv_open("windows-1252", &error);
    }
    if (U_FAILURE(error)) {
        for (int byte = 128; byte < 256; ++byte) setSingle(byte, 0xFFFD);
        return;
    }
    // Stop at a lone lead byte instead of substituting it, so that lead bytes can be told.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    std::vector<unsigned char> leads;
    for (int byte = 128; byte < 256; ++byte) {
        const char bytes[1] = {static_cast<char>(byte)};
        const char32_t codePoint = Convert(converter, bytes, 1, error);
        if (error == U_TRUNCATED_CHAR_FOUND) {
            lead_[static_cast<std::size_t>(byte)] = true;
            leads.push_back(static_cast<unsigned char>(byte));
        }
        setSingle(byte, codePoint != 0 ? codePoint : 0xFFFD);
    }
    double_.assign(leads.size() * 256, 0xFFFD);
    for (std::size_t i = 0; i < leads.size(); ++i) {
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
    if (!lead_[lead]) return 0xFFFD;
    return double_[std::size_t{leadIndex_[lead]} * 256 + trail];
}

}  // namespace cardinex
