#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cardinex {

// The few CSS properties that decide what a page's text reads as, as declared for one element;
// a property left unset is not declared (and so inherited where CSS inherits it).
struct CssDeclarations {
    std::optional<std::int32_t> TextAlign;  // a ParagraphAlignment
    std::optional<std::string> FontFamily;  // the first family, unquoted
    std::optional<bool> Hidden;             // display: none
    std::optional<bool> Superscript;        // vertical-align: super
    std::optional<bool> Preformatted;       // white-space: pre, pre-wrap, break-spaces

    // Sets what `later` declares, as a later declaration of the cascade overrides.
    void Override(const CssDeclarations& later);
};

// The declarations of a style attribute or of a rule's block ("text-align: center;
// font-family: 'Times New Roman', serif"), later ones overriding earlier ones; unknown
// properties and values are passed over, as browsers pass them over.
CssDeclarations ParseCssDeclarations(std::string_view text);

// The alignment that a text-align value or an align attribute names; nothing for another word.
std::optional<std::int32_t> AlignmentNamed(std::string_view value);

// The first family of a font-family list, without its quotes.
std::string FirstFontFamily(std::string_view families);

// The rules of a page's style sheets whose selectors are simple: an element name, classes and
// an id ("p", ".T", "p.C", "#main", "*"). Rules with combinators, attributes or pseudo-classes
// ("td p", "a:hover") and at-rules (@media, @page) are left out: they could only be matched
// wrongly by a reader that knows no more than an element's own name and attributes.
class CssStyleSheet {
public:
    // Adds the rules of one <style> element's text; malformed parts are passed over.
    void Add(std::string_view css);

    // The declarations of every rule that matches an element, in cascade order (specificity,
    // then order in the page), applied on top of `into`.
    void Apply(std::string_view element, std::string_view classes, std::string_view id,
               CssDeclarations& into) const;

private:
    struct Rule {
        std::string Element;  // "" for any
        std::vector<std::string> Classes;
        std::string Id;
        std::uint32_t Specificity = 0;
        std::size_t Order = 0;
        CssDeclarations Declarations;
    };
    // Lookup by a std::string_view without building a string.
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Index = std::unordered_map<std::string, std::vector<std::size_t>, Hash, std::equal_to<>>;

    void AddRule(std::string_view selector, const CssDeclarations& declarations);
    void Collect(const Index& index, std::string_view key, std::string_view element,
                 std::string_view classes, std::string_view id,
                 std::vector<std::size_t>& matched) const;

    std::vector<Rule> rules_;
    mutable std::vector<std::size_t> matched_;  // Apply's list, kept to spare an allocation
    // Each rule is filed under its most selective part: its id, else its first class, else
    // its element name ("" for "*").
    Index byId_, byClass_, byElement_;
};

}  // namespace cardinex
