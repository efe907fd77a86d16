#pragma once

#include <string_view>

namespace cardinex {

// The characters with which the office suite's object model writes what is more than plain
// text inside a paragraph's range. Every reader delivers them so; the recognition and the
// writers read them so.
constexpr char32_t kTab = 0x0009;
constexpr char32_t kLineBreak = 0x000B;  // a manual line break
constexpr char32_t kPageBreak = 0x000C;  // a page or column break
constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr char32_t kSoftHyphen = 0x00AD;  // an optional hyphen
constexpr char32_t kNonBreakingHyphen = 0x2011;

// The UTF-8 forms of those that are more than one byte.
constexpr std::string_view kNoBreakSpaceUtf8 = "\xC2\xA0";
constexpr std::string_view kSoftHyphenUtf8 = "\xC2\xAD";
constexpr std::string_view kNonBreakingHyphenUtf8 = "\xE2\x80\x91";

}  // namespace cardinex
