#include "source/doc/doc_character_tables.h"

#include <utility>

namespace cardinex {

char32_t DocEightBitCharacter(unsigned char byte) {
    static constexpr std::pair<unsigned char, char16_t> kDifferent[] = {
        {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
        {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
        {0x8C, 0x0152}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D},
        {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122},
        {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9F, 0x0178},
    };
    if (byte >= 0x82 && byte <= 0x9F) {
        for (const auto& [from, to] : kDifferent) {
            if (from == byte) return to;
        }
    }
    return byte;
}

int CodePageOfLanguage(std::uint16_t language) {
    // The primary language (the low 10 bits) decides, except where one language is written
    // in two scripts.
    switch (language) {
        case 0x0C1A:  // Serbian, Cyrillic
        case 0x201A:  // Bosnian, Cyrillic
        case 0x082C:  // Azerbaijani, Cyrillic
        case 0x0843:  // Uzbek, Cyrillic
            return 1251;
        case 0x041A:  // Croatian
        case 0x081A:  // Serbian, Latin
        case 0x141A:  // Bosnian, Latin
            return 1250;
        default:
            break;
    }
    switch (language & 0x03FF) {
        case 0x19:  // Russian
        case 0x22:  // Ukrainian
        case 0x23:  // Belarusian
        case 0x02:  // Bulgarian
        case 0x2F:  // Macedonian
        case 0x3F:  // Kazakh
        case 0x40:  // Kyrgyz
        case 0x44:  // Tatar
        case 0x50:  // Mongolian
        case 0x28:  // Tajik
            return 1251;
        case 0x05:  // Czech
        case 0x0E:  // Hungarian
        case 0x15:  // Polish
        case 0x18:  // Romanian
        case 0x1B:  // Slovak
        case 0x1C:  // Albanian
        case 0x24:  // Slovenian
            return 1250;
        case 0x08:
            return 1253;  // Greek
        case 0x1F:        // Turkish
        case 0x2C:        // Azerbaijani
        case 0x43:        // Uzbek
            return 1254;
        case 0x0D:
            return 1255;  // Hebrew
        case 0x01:        // Arabic
        case 0x29:        // Farsi
        case 0x20:        // Urdu
            return 1256;
        case 0x25:  // Estonian
        case 0x26:  // Latvian
        case 0x27:  // Lithuanian
            return 1257;
        case 0x2A:
            return 1258;  // Vietnamese
        case 0x1E:
            return 874;  // Thai
        case 0x11:
            return 932;  // Japanese
        case 0x12:
            return 949;  // Korean
        case 0x04:
            return language == 0x0404 || language == 0x0C04 ? 950 : 936;  // Chinese
        case 0x00:
            return 0;
        default:
            return 1252;
    }
}

}  // namespace cardinex
