/*
 * Answers questions about an Office Open XML package by reading its XML parts from the ZIP
 * archive. Nothing parsed is kept between calls, so each query unpacks and parses its part again.
 * RelatedParts resolves each matching relationship target against its source part's folder with
 * ResolvePartName, and MainPart is RelatedParts asked about the package itself. A part that is
 * missing or does not parse reads as empty. The exceptions are an oversized entry and a damaged
 * package relationship part, whose errors are passed on.
 */
#include "source/containers/opc_package.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>

#include "core/text.h"

namespace cardinex {
namespace {

// Relationship types: the transitional vocabulary and the strict one.
constexpr std::array<std::string_view, 2> kRelationshipBases = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/",
    "http://purl.oclc.org/ooxml/officeDocument/relationships/",
};

// A value matches only when it is exactly a base followed by the type, so "styles" matches
// ".../relationships/styles" but not ".../relationships/stylesWithEffects".
bool IsRelationshipType(std::string_view value, std::string_view type) {
    for (const std::string_view base : kRelationshipBases) {
        if (value.size() == base.size() + type.size() && value.starts_with(base) &&
            value.ends_with(type)) {
            return true;
        }
    }
    return false;
}

// The local name of an element or attribute: what follows its namespace prefix.
std::string_view LocalName(const char* name) {
    const std::string_view full(name);
    const std::size_t colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// The folder keeps its trailing slash: "word/document.xml" gives "word/". A name with no slash
// gives "", the package root.
std::string_view FolderOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

// "word/document.xml" gives "word/_rels/document.xml.rels", and a root part "a.xml" gives
// "_rels/a.xml.rels".
std::string RelationshipPartOf(std::string_view part) {
    const std::string_view folder = FolderOf(part);
    return std::string(folder) + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

// Parses a small XML part; a part that is missing, damaged or has a document type
// declaration gives an empty document. An entry that the archive cannot unpack raises its
// FileError where the part is needed unpacked.
enum class Need { Optional, Unpacked };
pugi::xml_document ParseOptionalPart(const ZipArchive& archive, std::string_view part,
                                     Need need = Need::Optional) {
    pugi::xml_document document;
    std::optional<std::string> bytes;
    try {
        bytes = archive.Read(part, kMaxPackagePartBytes);
    } catch (const ZipEntryTooLarge&) {
        throw;
    } catch (const std::exception&) {
        // Any other read failure makes the part count as missing, unless the caller needs it
        // unpacked.
        if (need == Need::Unpacked) throw;
        return document;
    }
    if (!bytes) return document;
    // parse_doctype keeps a document type declaration as a node, so the loop below can find it.
    const pugi::xml_parse_result parsed = document.load_buffer(
        bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_doctype);
    bool hasDoctype = false;
    for (const pugi::xml_node node : document.children()) {
        hasDoctype = hasDoctype || node.type() == pugi::node_doctype;
    }
    // A failed parse, or one with a doctype, becomes an empty document, which callers read as a
    // part with no entries.
    if (!parsed || hasDoctype) document.reset();
    return document;
}

}  // namespace

OpcPackage::OpcPackage(std::string_view bytes, const std::string& path) : archive_(bytes, path) {}

std::vector<std::string> OpcPackage::RelatedParts(std::string_view sourcePart,
                                                  std::string_view type) const {
    // The single type goes through the several-types overload as a span of one, so the result
    // always holds exactly one list and front() exists.
    return std::move(RelatedParts(sourcePart, std::span(&type, 1)).front());
}

std::vector<std::vector<std::string>> OpcPackage::RelatedParts(
    std::string_view sourcePart, std::span<const std::string_view> types) const {
    const std::string relationshipPart =
        sourcePart.empty() ? std::string("_rels/.rels") : RelationshipPartOf(sourcePart);
    // The package's own relationships are what make it a document: a damaged entry of theirs
    // is a damaged package, not one without a main part.
    const pugi::xml_document relationships = ParseOptionalPart(
        archive_, relationshipPart, sourcePart.empty() ? Need::Unpacked : Need::Optional);
    // There is one list per entry of `types`, in the same order, each filled in the document order
    // of the relationships.
    std::vector<std::vector<std::string>> parts(types.size());
    // The code matches by local name, so a Relationships root with any namespace prefix is read.
    for (const pugi::xml_node root : relationships.children()) {
        if (root.type() != pugi::node_element) continue;
        for (const pugi::xml_node relationship : root.children()) {
            if (LocalName(relationship.name()) != "Relationship") continue;
            const char* relationshipType = relationship.attribute("Type").value();
            // The first matching type wins, so a relationship lands in at most one list.
            const auto type = std::find_if(types.begin(), types.end(), [&](std::string_view t) {
                return IsRelationshipType(relationshipType, t);
            });
            if (type == types.end()) continue;
            if (EqualsIgnoreCase(relationship.attribute("TargetMode").value(), "External")) {
                continue;
            }
            std::string part =
                ResolvePartName(sourcePart, relationship.attribute("Target").value());
            // A target that climbs above the root resolves to "" and is dropped.
            if (!part.empty()) parts[type - types.begin()].push_back(std::move(part));
        }
    }
    return parts;
}

std::optional<std::string> OpcPackage::MainPart() const {
    // Only the first officeDocument relationship counts.
    std::vector<std::string> parts = RelatedParts("", "officeDocument");
    if (parts.empty()) return std::nullopt;
    return std::move(parts.front());
}

std::string OpcPackage::ContentType(std::string_view part) const {
    // A missing or damaged content types part gives a null root with no children, so the result is
    // "".
    const pugi::xml_document types = ParseOptionalPart(archive_, "[Content_Types].xml");
    const pugi::xml_node root = types.document_element();
    // "word/document.xml" gives the extension "xml", and a name with no dot gives "".
    const std::size_t dot = part.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
    std::string byExtension;
    for (const pugi::xml_node entry : root.children()) {
        const std::string_view name = LocalName(entry.name());
        if (name == "Override") {
            std::string_view partName = entry.attribute("PartName").value();
            if (partName.starts_with('/')) partName.remove_prefix(1);
            // A matching Override returns at once and beats any Default, even one seen earlier.
            // Among matching Defaults, the last one wins.
            if (EqualsIgnoreCase(partName, part)) return entry.attribute("ContentType").value();
        } else if (name == "Default" &&
                   EqualsIgnoreCase(entry.attribute("Extension").value(), extension)) {
            byExtension = entry.attribute("ContentType").value();
        }
    }
    return byExtension;
}

std::string ResolvePartName(std::string_view sourcePart, std::string_view target) {
    std::vector<std::string_view> segments;
    // The segments are views into `sourcePart` and `target`, which outlive this function's use of
    // them.
    const auto addSegments = [&segments](std::string_view path) {
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view segment = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            // Doubled or trailing slashes give empty segments, and these are skipped along with
            // ".".
            if (segment.empty() || segment == ".") continue;
            if (segment == "..") {
                // A ".." with no segment left to remove would climb above the root, so the
                // resolution fails.
                if (segments.empty()) return false;
                segments.pop_back();
            } else {
                segments.push_back(segment);
            }
        }
        return true;
    };
    // A relative target starts from the source folder ("" for the package), while a leading "/"
    // starts from the root. For example, "theme/theme1.xml" from "word/document.xml" gives
    // "word/theme/theme1.xml".
    if (!target.starts_with('/') && !addSegments(FolderOf(sourcePart))) return "";
    if (!addSegments(target)) return "";
    std::string part;
    // Joining with single slashes means the result never has a leading or trailing slash.
    for (const std::string_view segment : segments) {
        if (!part.empty()) part += '/';
        part += segment;
    }
    return part;
}

}  // namespace cardinex
