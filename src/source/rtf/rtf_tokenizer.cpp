#include "source/rtf/rtf_tokenizer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace cardinex {
namespace {

constexpr std::array<bool, 256> MakeTextStops() {
    std::array<bool, 256> stops{};
    for (const char c : {'\\', '{', '}', '\r', '\n'}) stops[static_cast<unsigned char>(c)] = true;
    return stops;
}

constexpr std::array<bool, 256> kTextStops = MakeTextStops();

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

RtfToken TokenOf(RtfTokenKind kind) {
    RtfToken token;
    token.Kind = kind;
    return token;
}

constexpr std::array<std::int8_t, 256> MakeHexValues() {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit) values['0' + digit] = static_cast<std::int8_t>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['a' + digit] = static_cast<std::int8_t>(10 + digit);
        values['A' + digit] = static_cast<std::int8_t>(10 + digit);
    }
    return values;
}

constexpr std::array<std::int8_t, 256> kHexValues = MakeHexValues();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

}  // namespace

RtfToken RtfTokenizer::Next() {
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        switch (c) {
            case '\r':
            case '\n':
                ++pos_;
                continue;
            case '{':
                ++pos_;
                return TokenOf(RtfTokenKind::tkGroupOpen);
            case '}':
                ++pos_;
                return TokenOf(RtfTokenKind::tkGroupClose);
            case '\\':
                return ReadControl();
            default: {
                const std::size_t start = pos_;
                while (pos_ < input_.size() &&
                       !kTextStops[static_cast<unsigned char>(input_[pos_])])
                    ++pos_;
                RtfToken token = TokenOf(RtfTokenKind::tkText);
                token.Text = input_.substr(start, pos_ - start);
                return token;
            }
        }
    }
    return TokenOf(RtfTokenKind::tkEnd);
}

// Office suites write every non-ASCII letter as \'hh, so escapes come in long runs, often
// broken by line ends; a run is one text token of the bytes it stands for.
RtfToken RtfTokenizer::ReadHexBytes() {
    hexBytes_.clear();
    while (true) {
        // Two hex digits make the byte; a malformed escape gives what its digits give.
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < input_.size() && HexValue(input_[pos_]) >= 0) {
            value = value * 16 + HexValue(input_[pos_++]);
            ++digits;
        }
        if (digits > 0) hexBytes_ += static_cast<char>(value);
        if (digits < 2) break;
        std::size_t next = pos_;
        while (next < input_.size() && (input_[next] == '\r' || input_[next] == '\n')) ++next;
        if (next + 1 >= input_.size() || input_[next] != '\\' || input_[next + 1] != '\'') break;
        pos_ = next + 2;
    }
    RtfToken token = TokenOf(RtfTokenKind::tkText);
    token.Text = hexBytes_;
    return token;
}

RtfToken RtfTokenizer::ReadControl() {
    ++pos_;  // the backslash
    if (pos_ >= input_.size()) return TokenOf(RtfTokenKind::tkEnd);
    const char first = input_[pos_];
    RtfToken token = TokenOf(RtfTokenKind::tkControlWord);

    if (!IsLetter(first)) {
        ++pos_;
        if (first == '\'') return ReadHexBytes();
        // A backslash before a line end is the old spelling of \par.
        token.Text =
            (first == '\r' || first == '\n') ? std::string_view("par") : input_.substr(pos_ - 1, 1);
        token.Word = &FindControlWord(token.Text);
        return token;
    }

    const std::size_t start = pos_;
    while (pos_ < input_.size() && IsLetter(input_[pos_])) ++pos_;
    token.Text = input_.substr(start, pos_ - start);
    token.Word = &FindControlWord(token.Text);

    bool negative = false;
    if (pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < input_.size() && IsDigit(input_[pos_])) {
        constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
        std::int64_t value = 0;
        while (pos_ < input_.size() && IsDigit(input_[pos_])) {
            value = std::min(kLimit + 1, value * 10 + (input_[pos_++] - '0'));
        }
        if (negative) value = -value;
        token.HasParam = true;
        token.Param = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), kLimit));
    }
    if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;

    if (token.Word->Word == RtfWord::rwBin) {
        const std::size_t want = token.Param > 0 ? static_cast<std::size_t>(token.Param) : 0;
        const std::size_t length = std::min(want, input_.size() - pos_);
        token.Kind = RtfTokenKind::tkBinary;
        token.Text = input_.substr(pos_, length);
        pos_ += length;
    }
    return token;
}

}  // namespace cardinex
