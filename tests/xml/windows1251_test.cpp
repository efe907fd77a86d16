#include "xml/windows1251.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/error.h"
#include "windows1251_decoder.h"

namespace cardinex::xml {
namespace {

std::string Utf8ToWindows1251(std::string_view text, Unmappable unmappable) {
    std::string bytes;
    AppendWindows1251(bytes, text, unmappable);
    return bytes;
}

TEST(Windows1251, RoundTripsCyrillicAndPunctuation) {
    const std::string text = "Статья № 5 — «Ёлка» §";
    const std::string bytes = Utf8ToWindows1251(text, Unmappable::umFail);
    EXPECT_EQ(bytes, "\xD1\xF2\xE0\xF2\xFC\xFF \xB9 5 \x97 \xAB\xA8\xEB\xEA\xE0\xBB \xA7");
    EXPECT_EQ(cardinex::testing::Windows1251ToUtf8(bytes), text);
}

// Every byte but the unassigned 0x98 decodes to a character that encodes back to it.
TEST(Windows1251, EveryAssignedByteRoundTrips) {
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == 0x98) continue;
        const std::string raw(1, static_cast<char>(byte));
        EXPECT_EQ(Utf8ToWindows1251(cardinex::testing::Windows1251ToUtf8(raw), Unmappable::umFail),
                  raw)
            << byte;
    }
}

TEST(Windows1251, UnmappableCharactersBecomeDecimalReferencesOrFail) {
    EXPECT_EQ(Utf8ToWindows1251("a€b✓𝄞", Unmappable::umXmlCharRef),
              "a\x88"
              "b&#10003;&#119070;");
    // The default-ignorable characters too (zero-width space and joiner, byte order mark), which
    // ICU's own escaping passes over.
    EXPECT_EQ(Utf8ToWindows1251("a\u200Bb\u200D\uFEFF\U000E0001", Unmappable::umXmlCharRef),
              "a&#8203;b&#8205;&#65279;&#917505;");
    // After what the output held already, growing it for the references.
    std::string out = "<p>";
    AppendWindows1251(out, "✓✓✓ы", Unmappable::umXmlCharRef);
    EXPECT_EQ(out, "<p>&#10003;&#10003;&#10003;\xFB");
    EXPECT_THROW(Utf8ToWindows1251("✓", Unmappable::umFail), Error);
    EXPECT_THROW(Utf8ToWindows1251("\u200B", Unmappable::umFail), Error);
}

// Long texts are encoded many characters at a time: the result must be each character's own
// encoding, whatever the mix around it and wherever a character falls in the text.
TEST(Windows1251, LongTextsEncodeAsTheirCharactersOneByOne) {
    const std::vector<std::string> pieces = {"а", "я", "А", "П", "р", "ф", "п", "Ё", "ё",
                                             " ", "x", ".", "«", "»", "—", "№", "✓", "\t"};
    std::mt19937 random(5);
    for (int round = 0; round < 2000; ++round) {
        // Mostly letters, as a law is; now and then anything else.
        const bool lettersOnly = round % 3 == 0;
        std::string text;
        std::string expected;
        const auto length = random() % 80;
        for (std::size_t i = 0; i < length; ++i) {
            const std::string& piece = pieces[random() % (lettersOnly ? 11 : pieces.size())];
            text += piece;
            expected += Utf8ToWindows1251(piece, Unmappable::umXmlCharRef);
        }
        ASSERT_EQ(Utf8ToWindows1251(text, Unmappable::umXmlCharRef), expected) << text;
    }
}

TEST(Windows1251, InvalidUtf8IsRefused) {
    EXPECT_THROW(Utf8ToWindows1251("\xFF\xFE", Unmappable::umXmlCharRef), Error);
    // In the middle of long Cyrillic text too, and a lone lead or continuation there.
    const std::string letters = "Жилищный кодекс Российской Федерации";
    for (const char* damage : {"\xD0", "\xB0", "\xD1\xD0", "\xFF"}) {
        EXPECT_THROW(Utf8ToWindows1251(letters + damage + letters, Unmappable::umXmlCharRef), Error)
            << damage;
    }
}

}  // namespace
}  // namespace cardinex::xml
