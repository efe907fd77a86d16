#include "converter/default_targets.h"

#include <string_view>

namespace cardinex {
namespace {

// The source split at its folder delimiter and at the last full stop of its file name.
struct SourceParts {
    std::string_view Folder;  // with its trailing delimiter, or empty
    std::string_view Stem;    // the file name without its extension
};

SourceParts Split(std::string_view source) {
    const std::size_t slash = source.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view name = source.substr(nameStart);
    // A leading full stop marks a hidden file, not an extension: ".rtf" has none.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return {source.substr(0, nameStart), name};
}

}  // namespace

std::string DefaultFb2FileName(const std::string& source) {
    const SourceParts parts = Split(source);
    return std::string(parts.Folder).append(parts.Stem).append(".fb2");
}

std::string DefaultAnnotaraFolder(const std::string& source) {
    const SourceParts parts = Split(source);
    return std::string(parts.Folder).append(parts.Stem).append("/");
}

}  // namespace cardinex
