/*
 * Tracks which namespace each prefix is bound to as elements open and close, and resolves the
 * prefixes of element and attribute names against those bindings. Open takes an element's
 * attributes and pushes a binding for each xmlns declaration, recording how many in declared_.
 * Close pops exactly that many, so the two must be called in matched pairs, one pair per element.
 * Each prefix keeps a stack of namespaces, so an inner declaration hides an outer one until its
 * element closes. Resolve remembers recent answers in a small ring, and Open and Close forget it
 * whenever a binding changes.
 */
#include "source/docx/docx_xml_scope.h"

#include <algorithm>

#include "core/error.h"

namespace cardinex {
namespace {

struct KnownNamespace {
    std::string_view Uri;
    XmlNamespace Namespace;
};

// The transitional and the strict names of each vocabulary the reader tells apart.
constexpr KnownNamespace kKnownNamespaces[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
     XmlNamespace::nsWordprocessing},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", XmlNamespace::nsWordprocessing},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006",
     XmlNamespace::nsMarkupCompatibility},
    {"http://schemas.openxmlformats.org/officeDocument/2006/math", XmlNamespace::nsMath},
    {"http://purl.oclc.org/ooxml/officeDocument/math", XmlNamespace::nsMath},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", XmlNamespace::nsDrawing},
    {"http://purl.oclc.org/ooxml/drawingml/main", XmlNamespace::nsDrawing},
    {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
     XmlNamespace::nsWordprocessingDrawing},
    {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing",
     XmlNamespace::nsWordprocessingDrawing},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
     XmlNamespace::nsRelationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", XmlNamespace::nsRelationships},
    {"urn:schemas-microsoft-com:vml", XmlNamespace::nsVml},
    {"urn:schemas-microsoft-com:office:office", XmlNamespace::nsOffice},
    {"urn:schemas-microsoft-com:office:word", XmlNamespace::nsWord},
};

}  // namespace

// Names are short, so one pass finds both the colon and the end.
std::pair<std::string_view, std::string_view> SplitQualifiedName(const char* name) {
    // Only the first colon splits: "w:p" gives ("w", "p"), "p" gives ("", "p") and "a:b:c" gives
    // ("a", "b:c").
    const char* colon = nullptr;
    const char* end = name;
    for (; *end != '\0'; ++end) {
        if (*end == ':' && colon == nullptr) colon = end;
    }
    if (colon == nullptr) return {std::string_view(), std::string_view(name, end)};
    return {std::string_view(name, colon), std::string_view(colon + 1, end)};
}

void XmlNamespaceScope::Open(const char* const* attributes) {
    std::uint32_t declared = 0;
    for (; *attributes != nullptr; attributes += 2) {
        // The list holds name and value pairs and ends at a null name, hence the step of 2. A name
        // that does not start with 'x' cannot be a declaration.
        if ((*attributes)[0] != 'x') continue;  // told by the first letter, no length taken
        const std::string_view name(*attributes);
        if (!name.starts_with("xmlns")) continue;
        std::string_view prefix;
        // "xmlns" alone declares the default namespace, kept under the empty prefix. "xmlns:w"
        // binds "w", and a name such as "xmlnsfoo" is no declaration.
        if (name.size() > 5) {
            if (name[5] != ':') continue;
            prefix = name.substr(6);
        }
        auto binding = bindings_.find(prefix);
        if (binding == bindings_.end()) {
            binding = bindings_.emplace(std::string(prefix), std::vector<XmlNamespace>{}).first;
        }
        // An unknown URI, an empty one included, binds the prefix to nsOther.
        binding->second.push_back(ClassifyNamespace(attributes[1]));
        // Close finds the binding again through this key, so it relies on the key's address
        // staying put while the prefix has any binding.
        declaredPrefixes_.push_back(&binding->first);
        ++declared;
    }
    // A count is pushed even for zero declarations, so that each Close pops one entry.
    declared_.push_back(declared);
    // Remembered lookups could name bindings that the new declarations hide.
    if (declared > 0) ForgetLookups();
}

void XmlNamespaceScope::Close() {
    if (declared_.empty()) return;
    const std::uint32_t declared = declared_.back();
    declared_.pop_back();
    if (declared == 0) return;
    // Declarations come off in the reverse of the order Open pushed them, each taking the top of
    // its prefix's stack.
    for (std::uint32_t i = 0; i < declared; ++i) {
        const auto binding = bindings_.find(*declaredPrefixes_.back());
        declaredPrefixes_.pop_back();
        binding->second.pop_back();
        // An emptied prefix is erased, so Resolve finds it unbound afterwards.
        if (binding->second.empty()) bindings_.erase(binding);
    }
    ForgetLookups();
}

std::optional<XmlNamespace> XmlNamespaceScope::Resolve(std::string_view prefix) const {
    // A remembered answer returns without a map lookup; a hit also becomes the newest slot.
    for (std::size_t age = 0; age < remembered_; ++age) {
        const std::size_t slot = (newest_ + age) % recent_.size();
        if (recent_[slot].Prefix == prefix) {
            newest_ = slot;
            return recent_[slot].Namespace;
        }
    }
    std::optional<XmlNamespace> found;
    if (const auto binding = bindings_.find(prefix); binding != bindings_.end()) {
        found = binding->second.back();
    }
    // An unprefixed name with no default namespace in scope is in no namespace, and the prefix xml
    // needs no declaration. Both give nsOther; any other undeclared prefix stays empty, meaning
    // unbound.
    if (!found && (prefix.empty() || prefix == "xml")) found = XmlNamespace::nsOther;
    newest_ = (newest_ + 1) % recent_.size();  // the older one makes way
    // The answer is remembered even when it is unbound.
    recent_[newest_].Prefix.assign(prefix);
    recent_[newest_].Namespace = found;
    remembered_ = std::min(remembered_ + 1, recent_.size());
    return found;
}

std::pair<XmlNamespace, std::string_view> XmlNamespaceScope::ResolveElement(
    const char* name, const std::string& path, const std::string& part, std::size_t offset) const {
    const auto [prefix, local] = SplitQualifiedName(name);
    const std::optional<XmlNamespace> ns = Resolve(prefix);
    // Only a non-empty prefix can fail here, since Resolve gives the empty one nsOther.
    if (!ns) {
        throw FileError(path, "malformed XML in the part " + part + " at byte " +
                                  std::to_string(offset) + ": unbound prefix " +
                                  std::string(prefix));
    }
    return {*ns, local};
}

XmlNamespace ClassifyNamespace(std::string_view uri) {
    // Only an exact match counts, so a URI that differs in case or by a trailing slash is nsOther.
    for (const KnownNamespace& known : kKnownNamespaces) {
        if (known.Uri == uri) return known.Namespace;
    }
    return XmlNamespace::nsOther;
}

const char* XmlAttributes::Find(XmlNamespace ns, std::string_view name) const {
    for (const char** attribute = list_; *attribute != nullptr; attribute += 2) {
        const auto [prefix, local] = SplitQualifiedName(*attribute);
        // Local names are compared first, so only attributes with the wanted name cost a prefix
        // lookup.
        if (local != name) continue;
        const XmlNamespace attributeNs =
            prefix.empty() ? XmlNamespace::nsOther
                           : scope_.Resolve(prefix).value_or(XmlNamespace::nsOther);
        if (attributeNs == ns) return attribute[1];
    }
    return nullptr;
}

XmlNamespace XmlAttributes::NamespaceOfPrefix(std::string_view prefix) const {
    // The empty prefix gives the default namespace when one is declared, else nsOther.
    return scope_.Resolve(prefix).value_or(XmlNamespace::nsOther);
}

}  // namespace cardinex
