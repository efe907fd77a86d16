/*
 * Reads the small part of CSS that decides how a page's text reads: five properties from a
 * declaration block, and rules whose selectors are simple. Add removes comments and walks the
 * sheet rule by rule. It steps over at-rules, parses each block once and files every
 * comma-separated selector under its id, first class or element name. Apply gathers candidate
 * rules from those three indexes, checks each against the element in full, and lays their
 * declarations over the caller's in order of specificity, then of position in the page. Parsing
 * never fails: text it cannot read is stepped over.
 */
#include "source/html/css_style.h"

#include <algorithm>

#include "source/paragraph_source.h"

namespace cardinex {
namespace {

// The five blanks that CSS and HTML count as white space, form feed among them.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The words of a class attribute, or of any blank-separated list.
template <typename Visit>
void ForEachWord(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        // Runs of blanks give no empty words, and a visit that returns false stops the walk.
        if (i > start && !visit(text.substr(start, i - start))) return;
    }
}

bool HasWord(std::string_view text, std::string_view word) {
    bool found = false;
    ForEachWord(text, [&](std::string_view each) {
        // Each word overwrites `found`, but the walk stops at the first match, so a true result
        // stays.
        found = each == word;
        return !found;
    });
    return found;
}

// The style sheet's text with its comments, and the <!-- --> that hide it from old browsers,
// made blanks.
std::string WithoutComments(std::string_view css) {
    std::string text;
    text.reserve(css.size());
    std::size_t i = 0;
    while (i < css.size()) {
        if (css.substr(i, 2) == "/*") {
            const std::size_t end = css.find("*/", i + 2);
            // A comment that is never closed takes the rest of the text. Each comment leaves one
            // blank, so the tokens on either side of it stay apart.
            i = end == std::string_view::npos ? css.size() : end + 2;
            text += ' ';
        } else if (css.substr(i, 4) == "<!--") {
            // The markers go wherever they stand, even inside a block.
            i += 4;
            text += ' ';
        } else if (css.substr(i, 3) == "-->") {
            i += 3;
            text += ' ';
        } else {
            text += css[i++];
        }
    }
    return text;
}

// The position of the brace that closes the block opened at `open`, past quoted strings and
// nested blocks; the text's end when it is not closed.
std::size_t ClosingBrace(std::string_view css, std::size_t open) {
    int depth = 0;
    char quote = 0;
    // The walk starts on the opening brace, so depth is 1 inside the block. For "{a{b}c}" the
    // inner "}" brings depth back to 1 and the last one, at 6, to 0. Inside quotes a backslash
    // skips the next character.
    for (std::size_t i = open; i < css.size(); ++i) {
        const char c = css[i];
        if (quote != 0) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i;
        }
    }
    return css.size();
}

// Splits at each separator outside quotes and parentheses.
template <typename Visit>
void SplitOutsideQuotes(std::string_view text, char separator, Visit visit) {
    // Unlike ClosingBrace, a backslash does not escape a quote here. The last piece is always
    // visited, even an empty one, so "a;" visits "a" and "".
    char quote = 0;
    int parentheses = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++parentheses;
        } else if (c == ')' && parentheses > 0) {
            --parentheses;
        } else if (c == separator && parentheses == 0) {
            visit(text.substr(start, i - start));
            start = i + 1;
        }
    }
    visit(text.substr(start));
}

bool IsNameCharacter(char c) {
    // Every byte of 0x80 or above counts as a name character, so UTF-8 class names and ids stay
    // whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

std::string_view NameAt(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && IsNameCharacter(text[i])) ++i;
    return text.substr(start, i - start);
}

void SetDeclaration(std::string_view name, std::string_view value, CssDeclarations& into) {
    // Keywords are compared in lower case. The family name is given the raw value, so its case is
    // kept.
    const std::string keyword = LowerAscii(value);
    if (name == "text-align") {
        if (const auto alignment = AlignmentNamed(keyword)) into.TextAlign = alignment;
    } else if (name == "font-family") {
        std::string family = FirstFontFamily(value);
        if (!family.empty()) into.FontFamily = std::move(family);
    } else if (name == "display") {
        // Any other display value sets Hidden to false rather than leaving it unset, so a later
        // "display: block" undoes an earlier "none". vertical-align works the same way.
        into.Hidden = keyword == "none";
    } else if (name == "vertical-align") {
        into.Superscript = keyword == "super";
    } else if (name == "white-space") {
        // White-space values not listed here leave Preformatted unset, so it is still inherited.
        if (keyword == "pre" || keyword == "pre-wrap" || keyword == "break-spaces")
            into.Preformatted = true;
        else if (keyword == "normal" || keyword == "nowrap" || keyword == "pre-line")
            into.Preformatted = false;
    }
}

}  // namespace

void CssDeclarations::Override(const CssDeclarations& later) {
    // Each test is whether the field is set, not its value, so a later false also overrides an
    // earlier true.
    if (later.TextAlign) TextAlign = later.TextAlign;
    if (later.FontFamily) FontFamily = later.FontFamily;
    if (later.Hidden) Hidden = later.Hidden;
    if (later.Superscript) Superscript = later.Superscript;
    if (later.Preformatted) Preformatted = later.Preformatted;
}

CssDeclarations ParseCssDeclarations(std::string_view text) {
    CssDeclarations declarations;
    SplitOutsideQuotes(text, ';', [&](std::string_view declaration) {
        // The first colon parts name from value, so a value that holds colons keeps them.
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) return;
        std::string_view value = TrimBlanks(declaration.substr(colon + 1));
        // Importance is not weighed: a page's own rules seldom fight over these properties.
        if (const std::size_t bang = value.rfind('!');
            bang != std::string_view::npos &&
            LowerAscii(TrimBlanks(value.substr(bang + 1))) == "important") {
            // "center !important" becomes "center".
            value = TrimBlanks(value.substr(0, bang));
        }
        SetDeclaration(LowerAscii(TrimBlanks(declaration.substr(0, colon))), value, declarations);
    });
    return declarations;
}

std::optional<std::int32_t> AlignmentNamed(std::string_view value) {
    const std::string word = LowerAscii(TrimBlanks(value));
    if (word == "left" || word == "start") return alLeft;
    if (word == "center" || word == "middle" || word == "-webkit-center" || word == "-moz-center")
        return alCenter;
    if (word == "right" || word == "end") return alRight;
    if (word == "justify") return alJustify;
    return std::nullopt;
}

std::string FirstFontFamily(std::string_view families) {
    families = TrimBlanks(families);
    // A quoted family runs up to the matching quote, or to the end when the quote is not closed:
    // "'Times New Roman', serif" gives Times New Roman.
    if (!families.empty() && (families.front() == '"' || families.front() == '\'')) {
        const std::size_t end = families.find(families.front(), 1);
        return std::string(TrimBlanks(
            families.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1)));
    }
    // An unquoted family is its words with single blanks between them.
    std::string family;
    // "  Times   New Roman , serif" gives "Times New Roman". Text with no words gives an empty
    // string, which SetDeclaration does not set.
    ForEachWord(families.substr(0, families.find(',')), [&](std::string_view word) {
        if (!family.empty()) family += ' ';
        family += word;
        return true;
    });
    return family;
}

void CssStyleSheet::Add(std::string_view css) {
    const std::string text = WithoutComments(css);
    const std::string_view rest = text;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (IsBlank(rest[i]) || rest[i] == '}' || rest[i] == ';')) ++i;
        if (i >= rest.size()) break;
        const std::size_t open = rest.find('{', i);
        if (rest[i] == '@') {
            // An at-rule ends at its semicolon, or with its block (@media, @page, @font-face).
            const std::size_t semicolon = rest.substr(0, open).find(';', i);
            if (semicolon != std::string_view::npos) {
                i = semicolon + 1;
                continue;
            }
        }
        if (open == std::string_view::npos) break;
        // An at-rule with a block is passed over whole, nested rules and all. An unclosed block
        // runs to the end of the text.
        const std::size_t close = ClosingBrace(rest, open);
        if (rest[i] != '@') {
            const CssDeclarations declarations =
                ParseCssDeclarations(rest.substr(open + 1, close - open - 1));
            // Every selector of a list such as "h1, p.C" gets its own copy of the same
            // declarations.
            SplitOutsideQuotes(rest.substr(i, open - i), ',', [&](std::string_view selector) {
                AddRule(TrimBlanks(selector), declarations);
            });
        }
        // When the block is unclosed, `close` is the text's size and the loop ends.
        i = close + 1;
    }
}

void CssStyleSheet::AddRule(std::string_view selector, const CssDeclarations& declarations) {
    Rule rule;
    std::size_t i = 0;
    // "*" leaves Element empty and adds nothing to specificity.
    if (selector.starts_with('*')) {
        i = 1;
    } else {
        // Element names are matched in lower case. Classes and ids keep their case.
        rule.Element = LowerAscii(NameAt(selector, i));
        if (!rule.Element.empty()) rule.Specificity += 1;
    }
    while (i < selector.size()) {
        const char mark = selector[i++];
        const std::string_view name = NameAt(selector, i);
        // A mark with no name after it, as in "p.", rejects the rule.
        if (name.empty()) return;
        if (mark == '.') {
            rule.Classes.emplace_back(name);
            // Specificity packs ids at 1 << 16, classes at 1 << 8 and element names at 1, so "p.C"
            // weighs 257 and "#main" 65536.
            rule.Specificity += 1 << 8;
        } else if (mark == '#' && rule.Id.empty()) {
            rule.Id = name;
            rule.Specificity += 1 << 16;
        } else {
            // A second id, or any other mark (":", "[", ">", a blank), rejects the whole selector.
            return;
        }
    }
    // After the loop, `i` is still 0 only for an empty selector, such as one left by a trailing
    // comma.
    if (i == 0 && !selector.starts_with('*')) return;
    // A rule's index in rules_ is its position in the page.
    rule.Order = rules_.size();
    rule.Declarations = declarations;
    if (!rule.Id.empty())
        byId_[rule.Id].push_back(rules_.size());
    else if (!rule.Classes.empty())
        byClass_[rule.Classes.front()].push_back(rules_.size());
    else
        byElement_[rule.Element].push_back(rules_.size());
    rules_.push_back(std::move(rule));
}

void CssStyleSheet::Collect(const Index& index, std::string_view key, std::string_view element,
                            std::string_view classes, std::string_view id,
                            std::vector<std::size_t>& matched) const {
    const auto found = index.find(key);
    if (found == index.end()) return;
    for (const std::size_t r : found->second) {
        const Rule& rule = rules_[r];
        // A rule is filed under one part only, so every other part is checked here.
        if (!rule.Element.empty() && rule.Element != element) continue;
        if (!rule.Id.empty() && rule.Id != id) continue;
        if (std::all_of(rule.Classes.begin(), rule.Classes.end(),
                        [&](const std::string& c) { return HasWord(classes, c); })) {
            matched.push_back(r);
        }
    }
}

void CssStyleSheet::Apply(std::string_view element, std::string_view classes, std::string_view id,
                          CssDeclarations& into) const {
    if (rules_.empty()) return;
    std::vector<std::size_t>& matched = matched_;
    matched.clear();
    // The "" key holds the "*" rules. Once `element` is empty, the next call reads that same
    // bucket a second time, and the unique step removes the duplicates.
    Collect(byElement_, "", element, classes, id, matched);
    Collect(byElement_, element, element, classes, id, matched);
    if (!id.empty()) Collect(byId_, id, element, classes, id, matched);
    ForEachWord(classes, [&](std::string_view name) {
        Collect(byClass_, name, element, classes, id, matched);
        return true;
    });
    // A class written twice files its rules twice.
    std::sort(matched.begin(), matched.end());
    matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
    std::stable_sort(matched.begin(), matched.end(), [&](std::size_t a, std::size_t b) {
        return rules_[a].Specificity < rules_[b].Specificity;
    });
    for (const std::size_t r : matched) into.Override(rules_[r].Declarations);
}

}  // namespace cardinex
