#include "fb2/classic_cover.h"

#include "core/file_bytes.h"
#include "fb2/base64.h"

namespace cardinex::fb2 {
namespace {

// A picture is a few megabytes at most; the limit keeps a device or a huge file named by
// mistake from filling the memory.
constexpr std::size_t kMaxCoverBytes = std::size_t{50} << 20;

}  // namespace

std::string ClassicCoverData(const std::string& pictureFileName) {
    return EncodeBase64Unpadded(ReadFileBytes(pictureFileName, kMaxCoverBytes));
}

}  // namespace cardinex::fb2
