#pragma once

#include <optional>

namespace cardinex {

// Style sheets chain a style to the one it is based on (RTF \sbasedon, WordprocessingML
// basedOn, Word 97 istdBase). A chain may be broken or loop back on itself; its walk ends after
// this many styles.
constexpr int kMaxStyleChain = 16;

// The first value that `valueOf` finds on the chain that starts at `style`, nearest style first;
// nullopt when the chain ends, breaks or loops without one. `find(id)` gives a pointer to the
// style with that id, or nullptr; a style names the next in the chain by its member BasedOn.
template <typename Id, typename Find, typename ValueOf>
auto FindInStyleChain(Id style, Find find, ValueOf valueOf) -> decltype(valueOf(*find(style))) {
    for (int hop = 0; hop < kMaxStyleChain; ++hop) {
        const auto* entry = find(style);
        if (entry == nullptr) break;
        if (auto value = valueOf(*entry)) return value;
        style = entry->BasedOn;
    }
    return std::nullopt;
}

}  // namespace cardinex
