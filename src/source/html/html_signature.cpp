#include "source/html/html_signature.h"

#include <algorithm>
#include <string>

#include "source/encodings/text_encoding.h"

namespace cardinex {
namespace {

// Enough of a UTF-16 page to hold its start.
constexpr std::size_t kUtf16Start = 1024;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// True when the text starts with the tag's name and the name ends there.
bool StartsWithTag(std::string_view text, std::string_view tag) {
    if (!StartsWithIgnoringCase(text, tag)) return false;
    if (text.size() == tag.size()) return true;
    const char next = text[tag.size()];
    return next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '\f' ||
           next == '>' || next == '/';
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r' || text.front() == '\f'))
        text.remove_prefix(1);
}

// Passes over blanks and whole comments; false when a comment does not end.
bool SkipBlanksAndComments(std::string_view& text) {
    for (SkipBlanks(text); text.starts_with("<!--"); SkipBlanks(text)) {
        const std::size_t end = text.find("-->", 4);
        if (end == std::string_view::npos) return false;
        text.remove_prefix(end + 3);
    }
    return true;
}

bool StartsAsHtml(std::string_view text) {
    if (!SkipBlanksAndComments(text)) return false;
    if (text.starts_with("<?xml")) {
        const std::size_t end = text.find("?>");
        if (end == std::string_view::npos) return false;
        text.remove_prefix(end + 2);
        if (!SkipBlanksAndComments(text)) return false;
    }
    if (StartsWithIgnoringCase(text, "<!doctype")) {
        text.remove_prefix(9);
        const std::size_t before = text.size();
        SkipBlanks(text);
        return text.size() < before && StartsWithTag(text, "html");
    }
    return StartsWithTag(text, "<html");
}

}  // namespace

bool LooksLikeHtml(std::string_view bytes) {
    const auto mark = ByteOrderMarkOf(bytes);
    if (!mark) return StartsAsHtml(bytes);
    bytes.remove_prefix(mark->Length);
    if (mark->Encoding == "UTF-8") return StartsAsHtml(bytes);
    // A UTF-16 page is told by its start, read as text.
    const std::size_t length = std::min(bytes.size(), kUtf16Start) & ~std::size_t{1};
    return StartsAsHtml(DecodeToUtf8(bytes.substr(0, length), mark->Encoding));
}

}  // namespace cardinex
