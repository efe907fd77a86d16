#include "recognize/law_number_line.h"

#include <algorithm>
#include <array>

#include "core/text.h"
#include "recognize/act_kind.h"

namespace cardinex {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNumeroSign = "№";

// Words of a date besides its digits, in capitals: the text's words are compared upper-cased.
constexpr std::array<std::string_view, 17> kDateWords = {
    "ОТ",       "ЯНВАРЯ",  "ФЕВРАЛЯ", "МАРТА",   "АПРЕЛЯ", "МАЯ", "ИЮНЯ", "ИЮЛЯ", "АВГУСТА",
    "СЕНТЯБРЯ", "ОКТЯБРЯ", "НОЯБРЯ",  "ДЕКАБРЯ", "ГОДА",   "Г.",  "Г",    "ГОД",
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the next word, words being parted by blanks and no-break spaces.
std::string_view NextWord(std::string_view& text) {
    while (!text.empty()) {
        if (text.front() == ' ') {
            text.remove_prefix(1);
        } else if (text.starts_with(kNoBreakSpace)) {
            text.remove_prefix(kNoBreakSpace.size());
        } else {
            break;
        }
    }
    std::size_t end = 0;
    while (end < text.size() && text[end] != ' ' && !text.substr(end).starts_with(kNoBreakSpace)) {
        ++end;
    }
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// "29", "2004", "16.11.2016", "2004г.", a month's name, "от", "года", "г.".
bool IsDateWord(std::string_view word) {
    if (word.empty()) return false;
    if (!IsDigit(word.front())) {
        return std::find(kDateWords.begin(), kDateWords.end(), ToUpper(word)) != kDateWords.end();
    }
    if (word.ends_with("г.")) word.remove_suffix(std::string_view("г.").size());
    return std::all_of(word.begin(), word.end(), [](char c) { return IsDigit(c) || c == '.'; });
}

bool IsDateOnly(std::string_view text, bool needDigit) {
    bool digit = false;
    for (std::string_view word = NextWord(text); !word.empty(); word = NextWord(text)) {
        if (!IsDateWord(word)) return false;
        digit = digit || IsDigit(word.front());
    }
    return digit || !needDigit;
}

// Where a number mark ("N" or "№" as a word of its own, or glued to the number) starts, and
// its length; npos when the line has none.
std::pair<std::size_t, std::size_t> FindNumberMark(std::string_view line) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        const bool wordStart = at == 0 || line[at - 1] == ' ' ||
                               (at >= 2 && line.substr(at - 2).starts_with(kNoBreakSpace));
        if (!wordStart) continue;
        if (line[at] == 'N') return {at, 1};
        if (line.substr(at).starts_with(kNumeroSign)) return {at, kNumeroSign.size()};
    }
    return {std::string_view::npos, 0};
}

// The length of the kind of act and its issuer that open a one-line heading block
// ("Постановление Правительства РФ от ..."), up to its date; 0 when the text has none.
std::size_t ActKindLength(std::string_view text) {
    for (const std::string_view from : {" от ", " ОТ "}) {
        const std::size_t at = text.find(from);
        if (at != std::string_view::npos && IsActKindLine(text.substr(0, at))) return at + 1;
    }
    return 0;
}

bool StartsWithQuotationMark(std::string_view text) {
    return text.starts_with('"') || text.starts_with("«");
}

// The text inside the quotation marks that open the text: up to the last straight mark, or
// up to the guillemet that closes the opening one, guillemets nesting.
std::string_view QuotedText(std::string_view text) {
    if (text.starts_with('"')) {
        const std::size_t close = text.rfind('"');
        return close == 0 ? std::string_view() : Trim(text.substr(1, close - 1));
    }
    constexpr std::string_view kOpen = "«";
    constexpr std::string_view kClose = "»";
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at).starts_with(kOpen)) ++depth;
        if (text.substr(at).starts_with(kClose) && --depth == 0) {
            return Trim(text.substr(kOpen.size(), at - kOpen.size()));
        }
    }
    return {};
}

struct NumberLine {
    std::string_view Number;
    std::string_view Name;  // the name in quotation marks of a heading block in one line
};

std::optional<NumberLine> ParseNumberLine(std::string_view line) {
    line = Trim(line);
    const auto [mark, markSize] = FindNumberMark(line);
    if (mark == std::string_view::npos) return std::nullopt;
    const std::size_t kind = ActKindLength(line.substr(0, mark));
    if (!IsDateOnly(line.substr(kind, mark - kind), false)) return std::nullopt;
    std::string_view rest = Trim(line.substr(mark + markSize));
    std::string_view number = NextWord(rest);
    if (number.ends_with('.')) number.remove_suffix(1);
    // A comma or bracket after the number is a list's or a citation's, not a number line's;
    // only a heading block in one line goes on, with the act's name in quotation marks.
    rest = Trim(rest);
    if (number.empty() || !IsDigit(number.front()) ||
        number.find_first_of(",;()") != std::string_view::npos ||
        !(rest.empty() || (kind > 0 && StartsWithQuotationMark(rest)))) {
        return std::nullopt;
    }
    return NumberLine{number, rest.empty() ? rest : QuotedText(rest)};
}

}  // namespace

std::optional<std::string_view> LawNumberOfLine(std::string_view line) {
    const auto numberLine = ParseNumberLine(line);
    if (!numberLine) return std::nullopt;
    return numberLine->Number;
}

std::string_view ActNameOfNumberLine(std::string_view line) {
    const auto numberLine = ParseNumberLine(line);
    return numberLine ? numberLine->Name : std::string_view();
}

bool IsDateText(std::string_view text) { return IsDateOnly(text, true); }

}  // namespace cardinex
