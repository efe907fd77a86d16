#pragma once

#include <string>
#include <vector>

#include "core/conversion_time.h"

namespace cardinex::epub {

// One file of the container: its path inside, and its bytes.
struct TContainerFile {
    std::string Path;
    std::string Bytes;
};

// The bytes of the EPUB container (a ZIP file) holding the files in the order given, after the
// "mimetype" file, which comes first and is stored uncompressed so that a reader finds the
// type at a fixed place; the others are deflated. Every entry is dated at the time given.
// Failures of the ZIP library raise an Error.
std::string ZipContainer(const std::vector<TContainerFile>& files, TConversionTime time);

}  // namespace cardinex::epub
