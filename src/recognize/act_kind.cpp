#include "recognize/act_kind.h"

#include <array>
#include <string>

#include "core/text.h"
#include "recognize/text_shape.h"

namespace cardinex {
namespace {

// Longer kinds first, so that "ФЕДЕРАЛЬНЫЙ КОНСТИТУЦИОННЫЙ ЗАКОН" is not read as its last word.
constexpr std::array<std::string_view, 14> kActKinds = {
    "ФЕДЕРАЛЬНЫЙ КОНСТИТУЦИОННЫЙ ЗАКОН",
    "ФЕДЕРАЛЬНЫЙ ЗАКОН",
    "ЗАКОН",
    "ПОСТАНОВЛЕНИЕ",
    "РАСПОРЯЖЕНИЕ",
    "РЕШЕНИЕ",
    "УКАЗ",
    "ПРИКАЗ",
    "ОПРЕДЕЛЕНИЕ",
    "УСТАВ",
    "КОНСТИТУЦИЯ",
    "КОНВЕНЦИЯ",
    "СОГЛАШЕНИЕ",
    "ДОГОВОР",
};

// A code's kind is part of its name ("ЖИЛИЩНЫЙ КОДЕКС ..."), so a line with it is the name.
constexpr std::string_view kCode = "КОДЕКС";

// True when the word stands in the text as a word of its own.
bool HasWord(std::string_view text, std::string_view word, std::size_t from) {
    for (std::size_t at = text.find(word, from); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || text[at - 1] == ' ') && (end == text.size() || text[end] == ' ')) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsActKindLine(std::string_view line) {
    const std::string words = ToUpper(CollapseLetterSpacing(line));
    for (const std::string_view kind : kActKinds) {
        if (words == kind || words.starts_with(std::string(kind) + " ")) return true;
    }
    return false;
}

bool IsNameWithActKind(std::string_view line) {
    if (!IsUpperCaseText(line)) return false;
    if (HasWord(line, kCode, 0)) return true;
    // Another kind makes the line a name only after its first word: "ЗАКОН КУРСКОЙ ОБЛАСТИ" is
    // the kind with its issuer.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    for (const std::string_view kind : kActKinds) {
        if (HasWord(line, kind, blank + 1)) return true;
    }
    return false;
}

}  // namespace cardinex
