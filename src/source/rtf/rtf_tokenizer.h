#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "source/rtf/rtf_control_words.h"

namespace cardinex {

enum class RtfTokenKind : std::uint8_t {
    tkEnd,          // no more input
    tkGroupOpen,    // "{"
    tkGroupClose,   // "}"
    tkControlWord,  // a control word or a control symbol, with its table entry
    tkText,         // a run of text bytes: raw text and the bytes of \'hh escapes
    tkBinary,       // the raw data of \binN, in Text
};

struct RtfToken {
    RtfTokenKind Kind = RtfTokenKind::tkEnd;
    const RtfControlWord* Word = nullptr;  // for tkControlWord
    bool HasParam = false;
    std::int32_t Param = 0;
    std::string_view Text;  // tkText and tkBinary; the name for tkControlWord
};

// Splits Rich Text into tokens and nothing more: what the tokens mean is the document
// state's business. Line ends between tokens are dropped, as the format asks; a line end
// after a backslash is the control word \par. Parameters beyond the 32-bit range are clamped,
// and a \bin longer than the input takes what is left. A token's text stays valid until the
// next call.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : input_(input) {}

    RtfToken Next();

    // The offset of the first byte not yet read into a token.
    std::size_t Position() const { return pos_; }

private:
    RtfToken ReadControl();
    RtfToken ReadText();
    void ReadEscapes();

    // True when a \'hh escape starts at the position.
    bool IsEscapeAt(std::size_t at) const {
        return at + 1 < input_.size() && input_[at] == '\\' && input_[at + 1] == '\'';
    }

    std::string_view input_;
    std::size_t pos_ = 0;
    std::string textBytes_;  // the bytes of the last run of text that held escapes or line ends
};

}  // namespace cardinex
