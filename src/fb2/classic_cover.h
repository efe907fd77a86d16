#pragma once

#include <string>

namespace cardinex::fb2 {

// The cover of a classic FB2 file: the picture file unchanged as unpadded base64, in a "binary"
// of this id, declared as a JPEG picture whatever it is. A file that cannot be read, that is
// not a regular file or that is larger than 50 MB raises a FileError naming it.
inline constexpr const char* kClassicCoverId = "cover.jpg";
inline constexpr const char* kClassicCoverType = "image/jpeg";
std::string ClassicCoverData(const std::string& pictureFileName);

}  // namespace cardinex::fb2
