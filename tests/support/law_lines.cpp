#include "law_lines.h"

namespace cardinex::testing {

std::string NormalizedText(std::string_view text) {
    std::string normalized;
    bool blank = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = !normalized.empty();
            continue;
        }
        if (blank) normalized += ' ';
        blank = false;
        normalized += c;
    }
    return normalized;
}

std::vector<std::string> NonEmptyTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> nonEmpty;
    for (const std::string& text : texts) {
        std::string normalized = NormalizedText(text);
        if (!normalized.empty()) nonEmpty.push_back(std::move(normalized));
    }
    return nonEmpty;
}

std::vector<std::string> LawLines(const LawContent& content) {
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < content.ItemCount(); ++i) {
        const TContentItem& item = content.GetItem(i);
        if (i > 0) {
            texts.push_back(HeadingLine(item));
            texts.push_back(item.RevisionNote);
        }
        texts.insert(texts.end(), item.Lines.begin(), item.Lines.end());
    }
    return NonEmptyTexts(texts);
}

}  // namespace cardinex::testing
