#include "recognize/attached_parent.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/text.h"

namespace cardinex {
namespace {

// A name is matched by the words of its captions' beginning: "ФОРМА ЗАЯВЛЕНИЯ О ВЫДАЧЕ".
constexpr int kWordsCompared = 3;

// The word's stem in capitals, for comparing its cases: the word less its last two letters,
// from 3 to 5 letters ("Порядку" and "ПОРЯДОК" give "ПОРЯД").
std::string Stem(std::string_view word) {
    const std::size_t letters = CodePointCount(word);
    const std::size_t kept = std::clamp<std::size_t>(letters > 2 ? letters - 2 : 0, 3, 5);
    return ToUpper(word.substr(0, CodePointOffset(word, std::min(kept, letters))));
}

std::string_view FirstWord(std::string_view text) {
    text = Trim(text);
    return text.substr(0, std::min(text.find(' '), text.size()));
}

bool SameStem(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    return common >= std::string_view("ААА").size() && a.compare(0, common, b, 0, common) == 0;
}

bool Names(const std::string& referenceStem, std::string_view caption) {
    for (int word = 0; word < kWordsCompared && !caption.empty(); ++word) {
        const std::string_view next = FirstWord(caption);
        if (SameStem(referenceStem, Stem(next))) return true;
        caption = Trim(caption.substr(next.size()));
    }
    return false;
}

}  // namespace

std::int32_t AttachedParentLevel(const LawContent& content, std::string_view reference) {
    const std::string referenceStem = Stem(FirstWord(reference));
    std::int32_t shallowest = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t i = content.ItemCount() - 1; i >= 1 && shallowest > 0; --i) {
        const TContentItem& item = content.GetItem(i);
        if (item.Level >= shallowest) continue;
        shallowest = item.Level;
        const bool attached = item.Kind == kliApproved || item.Kind == kliAppendix;
        if (attached && Names(referenceStem, item.Caption)) return item.Level;
    }
    return -1;
}

}  // namespace cardinex
