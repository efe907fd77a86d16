#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "source/docx/docx_xml_parser.h"

namespace cardinex {

// A qualified name split at its first colon: the prefix ("" when there is none) and the local
// name.
std::pair<std::string_view, std::string_view> SplitQualifiedName(const char* name);

// The namespace bindings in force: for each prefix, the namespaces bound to it, innermost last,
// so that a lookup takes the same time however many bindings a part declares. Both parsers read
// the part without namespace processing, which is much faster, and keep the bindings here; the
// last two prefixes looked up are remembered until the bindings change, since nearly every name
// has the same one and the attributes of text elements one more ("xml:space").
class XmlNamespaceScope {
public:
    // Takes the xmlns attributes of an element being started: a null-terminated list of name
    // and value pairs.
    void Open(const char* const* attributes);
    // Drops the bindings of the element that ends.
    void Close();

    // The namespace bound to the prefix, or nullopt when it is bound to none. The prefix
    // "xml" is always bound, to a namespace the reader does not tell apart.
    std::optional<XmlNamespace> Resolve(std::string_view prefix) const;

    // The namespace and local name of an element's qualified name; a prefix bound to none
    // raises a FileError that names the file, the part and where the element starts.
    std::pair<XmlNamespace, std::string_view> ResolveElement(const char* name,
                                                             const std::string& path,
                                                             const std::string& part,
                                                             std::size_t offset) const;

private:
    // Looks a prefix up as a string_view, without making a string of it.
    struct PrefixHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view prefix) const {
            return std::hash<std::string_view>{}(prefix);
        }
    };

    struct Lookup {
        std::string Prefix;
        std::optional<XmlNamespace> Namespace;
    };

    void ForgetLookups() { remembered_ = 0; }

    std::unordered_map<std::string, std::vector<XmlNamespace>, PrefixHash, std::equal_to<>>
        bindings_;
    // The prefix of each binding in force, in the order declared; a map's keys stay in place.
    std::vector<const std::string*> declaredPrefixes_;
    std::vector<std::uint32_t> declared_;  // bindings of each open element
    mutable std::array<Lookup, 2> recent_;
    mutable std::size_t newest_ = 0;      // the slot of recent_ looked up last
    mutable std::size_t remembered_ = 0;  // how many slots of recent_ hold a lookup
};

}  // namespace cardinex
