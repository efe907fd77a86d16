#include "source/encodings/text_encoding.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <iterator>

namespace cardinex {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kText = "Настоящий закон определяет порядок выезда";

TEST(TextEncoding, ReadsByteOrderMarksAndDeclaredLabels) {
    EXPECT_EQ(ByteOrderMarkOf("\xEF\xBB\xBFx")->Encoding, "UTF-8");
    EXPECT_EQ(ByteOrderMarkOf("\xFF\xFEx\0")->Length, 2u);
    EXPECT_EQ(ByteOrderMarkOf("\xFE\xFF\0x")->Encoding, "UTF-16BE");
    EXPECT_FALSE(ByteOrderMarkOf("x"));
    EXPECT_EQ(EncodingNamed("cp1251"), EncodingNamed("windows-1251"));
    EXPECT_EQ(EncodingNamed("koi8-r"), EncodingNamed("KOI8-R"));
    EXPECT_FALSE(EncodingNamed("no-such-encoding"));
}

// Russian text in each single-byte code page is told apart by its letters, and read back.
TEST(TextEncoding, GuessesTheCyrillicCodePage) {
    const struct {
        const char* encoding;
        std::string bytes;
    } cases[] = {
        {"UTF-8", std::string(kText)},
        {"windows-1251",
         "\xCD\xE0\xF1\xF2\xEE\xFF\xF9\xE8\xE9\x20\xE7\xE0\xEA\xEE\xED\x20\xEE\xEF\xF0\xE5\xE4\xE5"
         "\xEB\xFF\xE5\xF2\x20\xEF\xEE\xF0\xFF\xE4\xEE\xEA\x20\xE2\xFB\xE5\xE7\xE4\xE0"},
        {"KOI8-R",
         "\xEE\xC1\xD3\xD4\xCF\xD1\xDD\xC9\xCA\x20\xDA\xC1\xCB\xCF\xCE\x20\xCF\xD0\xD2\xC5\xC4\xC5"
         "\xCC\xD1\xC5\xD4\x20\xD0\xCF\xD2\xD1\xC4\xCF\xCB\x20\xD7\xD9\xC5\xDA\xC4\xC1"},
        {"IBM866",
         "\x8D\xA0\xE1\xE2\xAE\xEF\xE9\xA8\xA9\x20\xA7\xA0\xAA\xAE\xAD\x20\xAE\xAF\xE0\xA5\xA4\xA5"
         "\xAB\xEF\xA5\xE2\x20\xAF\xAE\xE0\xEF\xA4\xAE\xAA\x20\xA2\xEB\xA5\xA7\xA4\xA0"},
    };
    for (const auto& c : cases) {
        const std::string encoding = GuessEncoding(c.bytes);
        EXPECT_EQ(EncodingNamed(encoding), EncodingNamed(c.encoding)) << c.encoding;
        EXPECT_EQ(DecodeToUtf8(c.bytes, encoding), kText) << c.encoding;
    }
}

// The UTF-8 check takes ASCII and two-byte letters several at a time: mixtures of valid and
// damaged pieces, at every offset of the step, are judged as a check one character at a time
// judges them.
TEST(TextEncoding, TellsUtf8AsACharacterByCharacterCheckDoes) {
    const auto oneByOne = [](std::string_view bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            int32_t length = 0;
            UChar32 c = 0;
            const std::string_view rest = bytes.substr(at, 4);
            U8_NEXT(rest.data(), length, static_cast<int32_t>(rest.size()), c);
            if (c < 0) return false;
            at += static_cast<std::size_t>(length);
        }
        return true;
    };
    const std::string_view pieces[] = {
        "a",
        "abcdefgh",
        "Статья",
        "\xC2\x80",
        "\xDF\xBF",
        "\xE2\x84\x96",
        "\xF0\x9F\x98\x80",
        "\xC0\xAF",
        "\xC1\xBF",
        "\x80",
        "\xD0",
        "\xD0\x41",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xE2\x84",
        "\xFF",
    };
    std::uint32_t seed = 1;
    for (int round = 0; round < 4000; ++round) {
        std::string bytes(static_cast<std::size_t>(round % 16), 'x');
        for (int i = 0; i < 6; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes += pieces[(seed >> 16) % std::size(pieces)];
        }
        EXPECT_EQ(IsUtf8(bytes), oneByOne(bytes)) << ::testing::PrintToString(bytes);
    }
}

TEST(TextEncoding, MarksBytesWithoutACharacter) {
    EXPECT_FALSE(
        IsUtf8("a\xC0"
               "b"));
    EXPECT_EQ(DecodeToUtf8("a\xC0"
                           "b",
                           "UTF-8"),
              "a\uFFFDb");
    EXPECT_EQ(DecodeToUtf8(std::string("\x3F\x04", 2), "UTF-16LE"), "\u043F");
}

// Text is told from binary data by its control characters, whatever its encoding.
TEST(TextEncoding, TellsTextFromBinaryData) {
    const struct {
        const char* name;
        std::string bytes;
        bool text;
    } cases[] = {
        {"Russian in UTF-8", std::string(kText), true},
        {"tabs, line and page ends, the DOS end-of-file mark", "a\tb\r\nc\vd\fe\x1a", true},
        {"UTF-16 with its mark", std::string("\xFF\xFE\x3F\x04\x00\x00"sv), true},
        {"a NUL byte", std::string("a\0b"sv), false},
        {"one other control character in a hundred bytes", std::string(99, 'a') + "\x1b", true},
        {"two in a hundred", std::string(98, 'a') + "\x1b\x01", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LooksLikeText(c.bytes), c.text) << c.name;
}

// UTF-8 with a damaged spot is still UTF-8: read as a code page, every letter would be wrong.
TEST(TextEncoding, TakesDamagedUtf8ForUtf8) {
    EXPECT_EQ(GuessEncoding(std::string(kText) + "\xFF" + std::string(kText)), "UTF-8");
    EXPECT_EQ(GuessEncoding(std::string(kText) + "\xD0"), "UTF-8");
}

// A text decoded in two pieces, cut anywhere (inside a character too), reads as the whole.
TEST(TextEncoding, DecodesPieceByPiece) {
    const struct {
        const char* encoding;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8", std::string(kText), std::string(kText)},
        {"UTF-16LE", std::string("\x1D\x04\x30\x04\x20\x00\x37\x04"sv), "На з"},
        {"windows-1251", "\xCD\xE0\xF1\xF2\xEE\xFF\xF9\xE8\xE9", "Настоящий"},
    };
    for (const auto& c : cases) {
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            Utf8Decoder decoder(c.encoding);
            std::string text;
            decoder.Append(std::string_view(c.bytes).substr(0, cut), false, text);
            decoder.Append(std::string_view(c.bytes).substr(cut), true, text);
            EXPECT_EQ(text, c.text) << c.encoding << " cut at " << cut;
        }
    }
}

}  // namespace
}  // namespace cardinex
