#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_time.h"

namespace cardinex::epub {

// Receives the container's bytes piece by piece, in order.
using ContainerWriter = std::function<void(std::string_view bytes)>;

// Writes the EPUB container, a ZIP file, as its files come: the "mimetype" file first, without an
// extra field, so that a reader finds the type at a fixed place (byte 38), then each file added,
// then the central directory on Finish. Every file is stored uncompressed, which the container
// format allows: deflating the 1.5 MB of text of a code takes about ten times as long as writing
// its whole FB2 file even at zlib's fastest level, and e-books are to be written about as fast as
// the classic FB2. So the container needs no compression library, only zlib's checksum,
// and each file's bytes go on as they are, not copied into an archive first. Every entry is dated
// at the time given, in local time as ZIP tools show it. More entries than the classic format
// counts get its 64-bit end record; a container beyond 4 GB raises an Error.
class ZipContainer {
public:
    ZipContainer(ContainerWriter write, ConversionTime time);

    // Adds a file under its path inside the container (with '/' between folders).
    void Add(std::string_view path, std::string_view bytes);
    // Writes the central directory; nothing may be added after it.
    void Finish();

private:
    struct Entry {
        std::string path;
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
        std::uint32_t offset = 0;
    };

    void PutEntryFields(std::string& out, const Entry& entry) const;
    void PassOn(std::string_view bytes);
    void FlushPending();

    ContainerWriter write_;
    std::uint16_t dosTime_ = 0;
    std::uint16_t dosDate_ = 0;
    std::vector<Entry> entries_;
    std::uint64_t written_ = 0;  // bytes of the container so far, pending ones included
    // Headers and small files, gathered so that they go on in a few large pieces.
    std::string pending_;
};

}  // namespace cardinex::epub
