#include "annotara/file_names.h"

namespace cardinex::annotara {
namespace {

// All of these are single bytes in UTF-8 and never occur inside a multi-byte sequence, so the
// number can be mended byte by byte.
bool IsUnsafeInFileName(char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string_view("./\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

std::string SectionFileName(const TContentItem& item) {
    std::string name = "section_";
    for (const char c : item.Number) name += IsUnsafeInFileName(c) ? '_' : c;
    name += ".xml";
    return name;
}

std::string PathInFolder(const std::string& folder, std::string_view fileName) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    return path;
}

}  // namespace cardinex::annotara
