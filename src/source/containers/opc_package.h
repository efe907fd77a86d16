#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "source/containers/zip_archive.h"

namespace cardinex {

// An Office Open XML package: a ZIP archive whose parts point to each other through
// relationship parts ("_rels/.rels" for the package, "dir/_rels/name.rels" for a part). Part
// names here have no leading "/".
class OpcPackage {
public:
    // The bytes must outlive the package. A buffer that is no ZIP archive raises a FileError.
    OpcPackage(std::string_view bytes, const std::string& path);

    const ZipArchive& Archive() const { return archive_; }

    // The parts that the relationships of `sourcePart` ("" for the package itself) point to
    // with a relationship type named `type` ("officeDocument", "styles", "theme" ...), in
    // the transitional or the strict vocabulary. External targets are left out; a missing or
    // damaged relationship part gives none.
    std::vector<std::string> RelatedParts(std::string_view sourcePart, std::string_view type) const;

    // The same for several types at once, in their order, reading the relationship part once:
    // a main part's relationships may be thousands (a link each).
    std::vector<std::vector<std::string>> RelatedParts(
        std::string_view sourcePart, std::span<const std::string_view> types) const;

    // The package's main part (its officeDocument relationship), or nullopt.
    std::optional<std::string> MainPart() const;

    // The content type of a part from "[Content_Types].xml", or "" when it declares none.
    std::string ContentType(std::string_view part) const;

private:
    ZipArchive archive_;
};

// The part name that a relationship's target names, relative to the folder of its source
// part: "../media/a.png" from "word/document.xml" is "media/a.png"; a target that starts with
// "/" is taken from the package root. A target that climbs above the root gives "".
std::string ResolvePartName(std::string_view sourcePart, std::string_view target);

}  // namespace cardinex
