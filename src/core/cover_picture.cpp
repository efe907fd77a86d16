#include "core/cover_picture.h"

#include <string_view>

#include "core/error.h"
#include "core/file_bytes.h"

namespace cardinex {
namespace {

// The signatures the two formats begin with: a JPEG's start-of-image marker followed by the
// first byte of the next marker, and the eight bytes every PNG file opens with.
constexpr std::string_view kJpegSignature("\xFF\xD8\xFF", 3);
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);

}  // namespace

CoverPicture ReadCoverPicture(const std::string& path) {
    CoverPicture picture;
    picture.Bytes = ReadFileBytes(path);
    const std::string_view bytes = picture.Bytes;
    if (bytes.starts_with(kJpegSignature)) {
        picture.MediaType = "image/jpeg";
        picture.Extension = "jpg";
    } else if (bytes.starts_with(kPngSignature)) {
        picture.MediaType = "image/png";
        picture.Extension = "png";
    } else {
        throw FileError(path, "the cover is neither a JPEG nor a PNG picture");
    }
    return picture;
}

std::optional<CoverPicture> ReadCoverPictureIfAny(const std::string& path) {
    if (!IsExistingFile(path)) return std::nullopt;
    return ReadCoverPicture(path);
}

}  // namespace cardinex
