/*
 * Maps a font character set number to a code page by scanning a fixed table of pairs in order; a
 * set the table lacks gives 0.
 */
#include "source/encodings/charset_code_page.h"

#include <utility>

namespace cardinex {

int CodePageOfCharset(int charset) {
    static constexpr std::pair<int, int> kCodePages[] = {
        {0, 1252},   {2, kSymbolCodePage}, {77, 10000}, {78, 10001}, {128, 932},
        {129, 949},  {134, 936},           {136, 950},  {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255},          {178, 1256}, {186, 1257}, {204, 1251},
        {222, 874},  {238, 1250},          {254, 437},  {255, 850},
    };
    for (const auto& [set, codePage] : kCodePages) {
        // The set numbers in the table are distinct, so the first match is the only one; for
        // example, 204 gives 1251.
        if (set == charset) return codePage;
    }
    return 0;
}

}  // namespace cardinex
