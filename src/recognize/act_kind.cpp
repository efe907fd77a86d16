#include "recognize/act_kind.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/text.h"
#include "recognize/text_shape.h"

namespace cardinex {
namespace {

// Longer kinds first, so that "ФЕДЕРАЛЬНЫЙ КОНСТИТУЦИОННЫЙ ЗАКОН" is not read as its last word;
// each with the name that a heading line gives it.
struct ActKind {
    std::string_view Capitals;
    std::string_view Name;
};
constexpr std::array<ActKind, 14> kActKinds = {{
    {"ФЕДЕРАЛЬНЫЙ КОНСТИТУЦИОННЫЙ ЗАКОН", "Федеральный конституционный закон"},
    {"ФЕДЕРАЛЬНЫЙ ЗАКОН", "Федеральный закон"},
    {"ЗАКОН", "Закон"},
    {"ПОСТАНОВЛЕНИЕ", "Постановление"},
    {"РАСПОРЯЖЕНИЕ", "Распоряжение"},
    {"РЕШЕНИЕ", "Решение"},
    {"УКАЗ", "Указ"},
    {"ПРИКАЗ", "Приказ"},
    {"ОПРЕДЕЛЕНИЕ", "Определение"},
    {"УСТАВ", "Устав"},
    {"КОНСТИТУЦИЯ", "Конституция"},
    {"КОНВЕНЦИЯ", "Конвенция"},
    {"СОГЛАШЕНИЕ", "Соглашение"},
    {"ДОГОВОР", "Договор"},
}};

// Characters enough for the longest kind, the blank after it and the one after that, which
// folding looks at (a kind's bytes are at least as many as its characters).
constexpr std::size_t kHead = [] {
    std::size_t longest = 0;
    for (const ActKind& kind : kActKinds) longest = std::max(longest, kind.Capitals.size());
    return longest + 2;
}();

// The kind of a code or of a regulation is part of its name ("ЖИЛИЩНЫЙ КОДЕКС ...",
// "АДМИНИСТРАТИВНЫЙ РЕГЛАМЕНТ ИСПОЛНЕНИЯ ..."), so a line with it is the name.
constexpr std::array<std::string_view, 2> kKindsInName = {"КОДЕКС", "РЕГЛАМЕНТ"};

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

// Capital Latin letters that look like Cyrillic ones, and those Cyrillic letters: texts copied
// from web pages mix them ("3aкон PФ"), the digit 3 standing for "З" at a word's start.
constexpr std::string_view kLatinLookAlikes = "ABCEHKMOPTXY";
constexpr std::array<std::string_view, 12> kCyrillicLetters = {"А", "В", "С", "Е", "Н", "К",
                                                               "М", "О", "Р", "Т", "Х", "У"};

std::string FoldLookAlikes(std::string_view upper) {
    std::string folded;
    for (std::size_t at = 0; at < upper.size(); ++at) {
        const char c = upper[at];
        const std::size_t latin = kLatinLookAlikes.find(c);
        const bool wordStart = at == 0 || upper[at - 1] == ' ';
        const bool letterNext = at + 1 < upper.size() &&
                                (static_cast<unsigned char>(upper[at + 1]) >= 0x80 ||
                                 kLatinLookAlikes.find(upper[at + 1]) != std::string_view::npos);
        if (latin != std::string_view::npos) {
            folded += kCyrillicLetters[latin];
        } else if (c == '3' && wordStart && letterNext) {
            folded += "З";
        } else {
            folded += c;
        }
    }
    return folded;
}

// What makes a line a name with its kind inside, gathered over the line read a stretch at a
// time. Every stretch but the last ends with a blank, so that no word is cut; where a cut falls
// between the words of "ФЕДЕРАЛЬНЫЙ ЗАКОН", its "ЗАКОН" is a kind of its own.
class NameWithKindScan {
public:
    void Take(std::string_view stretch) {
        const LettersSeen letters = LettersOf(stretch);
        letter_ = letter_ || letters.Letter;
        lower_ = lower_ || letters.Lower;
        if (lower_ || kind_) return;
        for (const std::string_view kind : kKindsInName) kind_ = kind_ || HasWord(stretch, kind, 0);
        // Another kind makes the line a name only after its first word: "ЗАКОН КУРСКОЙ
        // ОБЛАСТИ" is the kind with its issuer.
        std::size_t from = 0;
        if (!pastFirstWord_) {
            const std::size_t blank = stretch.find(' ');
            if (blank == std::string_view::npos) return;
            pastFirstWord_ = true;
            from = blank + 1;
        }
        for (const ActKind& kind : kActKinds) {
            kind_ = kind_ || HasWord(stretch, kind.Capitals, from);
        }
    }

    bool Found() const { return letter_ && !lower_ && kind_; }

private:
    bool letter_ = false;
    bool lower_ = false;
    bool pastFirstWord_ = false;
    bool kind_ = false;  // a kind where it makes a name
};

}  // namespace

std::optional<std::string_view> ActKindOfLine(std::string_view line) {
    const std::optional<std::string> spacedWords = LetterSpacedWords(line);
    const std::string_view text = spacedWords ? *spacedWords : line;
    // The kind opens the line, so its head decides: upper-casing maps each character to one or
    // more and folding to one, so a text longer than the head is longer than any kind, and its
    // first characters are those of its head. A long paragraph is not upper-cased whole.
    const std::string words = FoldLookAlikes(ToUpper(text.substr(0, CodePointOffset(text, kHead))));
    for (const ActKind& kind : kActKinds) {
        if (words == kind.Capitals || words.starts_with(std::string(kind.Capitals) + " ")) {
            return kind.Name;
        }
    }
    return std::nullopt;
}

bool IsActKindLine(std::string_view line) { return ActKindOfLine(line).has_value(); }

bool IsNameWithActKind(std::string_view line) {
    NameWithKindScan scan;
    scan.Take(line);
    return scan.Found();
}

bool IsNameWithActKindInCapitals(std::string_view line) {
    constexpr std::size_t kStretch = std::size_t{64} << 10;
    NameWithKindScan scan;
    while (!line.empty()) {
        const std::size_t blank = line.size() > kStretch ? line.find(' ', kStretch) : line.npos;
        const std::size_t end = blank == line.npos ? line.size() : blank + 1;
        scan.Take(ToUpper(line.substr(0, end)));
        line.remove_prefix(end);
    }
    return scan.Found();
}

}  // namespace cardinex
