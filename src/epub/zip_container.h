#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_time.h"

namespace cardinex::epub {

// One file of the container: its path inside, and its bytes.
struct ContainerFile {
    std::string Path;
    std::string Bytes;
};

// Receives the container's bytes piece by piece, in order.
using ContainerWriter = std::function<void(std::string_view bytes)>;

// Writes the EPUB container (a ZIP file) holding the files in the order given, after the
// "mimetype" file, which must come first and uncompressed so that a reader finds the type at a
// fixed place. The other files are stored uncompressed too, which the container format allows:
// deflating the 1.5 MB of text of a code takes three times as long as writing its whole FB2
// file even at the fastest level (bench/converter), and e-books are to be written about as fast
// as the classic FB2. Every entry is dated at the time given. Failures of the ZIP library raise
// an Error.
void WriteZipContainer(const std::vector<ContainerFile>& files, ConversionTime time,
                       const ContainerWriter& write);

}  // namespace cardinex::epub
