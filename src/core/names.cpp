/*
 * Rewrites a law number through a small table of replacements, copying every unmatched byte as it
 * is.
 */
#include "core/names.h"

#include <array>
#include <utility>

namespace cardinex {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 6> kNameChars = {{
    {"-", '.'},
    {"Ф", 'F'},
    {"К", 'K'},
    {"З", 'Z'},
    {"П", 'P'},
    {"Л", 'L'},
}};

}  // namespace

std::string MapNameChars(std::string_view name) {
    std::string result;
    result.reserve(name.size());
    while (!name.empty()) {
        bool mapped = false;
        for (const auto& [from, to] : kNameChars) {
            // An entry such as "Ф" may span several bytes, and a match removes them all at once.
            // An unmatched byte is copied alone, so "12-ФЗ" yields "12", then ".", "F", "Z".
            if (name.starts_with(from)) {
                result.push_back(to);
                name.remove_prefix(from.size());
                mapped = true;
                break;
            }
        }
        if (!mapped) {
            result.push_back(name.front());
            name.remove_prefix(1);
        }
    }
    return result;
}

}  // namespace cardinex
