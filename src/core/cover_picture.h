#pragma once

#include <optional>
#include <string>

namespace cardinex {

// A cover picture of a type that e-book readers show, with what its file says it is.
struct CoverPicture {
    std::string Bytes;
    std::string MediaType;  // "image/jpeg" or "image/png"
    std::string Extension;  // "jpg" or "png"
};

// Reads the picture and tells its type from its first bytes, whatever the file's name says. A
// file that is neither a JPEG nor a PNG picture raises a FileError naming it, as does one that
// cannot be read.
CoverPicture ReadCoverPicture(const std::string& path);

// The picture of a cover file that exists; none for an empty path or one that names no file,
// which the e-books go without.
std::optional<CoverPicture> ReadCoverPictureIfAny(const std::string& path);

}  // namespace cardinex
