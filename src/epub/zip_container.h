#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_time.h"

struct libdeflate_compressor;

namespace cardinex::epub {

// Receives the container's bytes piece by piece, in order.
using ContainerWriter = std::function<void(std::string_view bytes)>;

// Writes the EPUB container, a ZIP file, as its files come: the "mimetype" file first, stored and
// without an extra field, so that a reader finds the type at a fixed place (byte 38), then each
// file added, deflated by libdeflate (stored where deflating would not make it smaller, as a
// picture), then the central directory on Finish. Each file is whole when added, so its checksum
// and sizes go into its local header and no data descriptor follows it. Every entry is dated at the
// time given, in local time as ZIP tools show it. More entries than the classic format counts get
// its 64-bit end record; a container beyond 4 GB raises an Error.
class ZipContainer {
public:
    ZipContainer(ContainerWriter write, ConversionTime time);

    // Adds a file under its path inside the container (with '/' between folders).
    void Add(std::string_view path, std::string_view bytes);
    // Writes the central directory; nothing may be added after it.
    void Finish();

private:
    struct DeflaterEnd {
        void operator()(libdeflate_compressor* compressor) const;
    };

    struct Entry {
        std::string Path;
        std::uint16_t Method = 0;
        std::uint32_t Crc = 0;
        std::uint32_t CompressedSize = 0;
        std::uint32_t Size = 0;
        std::uint32_t Offset = 0;
    };

    void AddEntry(std::string_view path, std::string_view bytes, bool mayDeflate);
    // The file's bytes deflated, held in deflated_ until the next call; nullopt when they would
    // not be smaller.
    std::optional<std::string_view> Deflate(std::string_view bytes);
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
    // One compressor for every file, and the buffer it deflates into.
    std::unique_ptr<libdeflate_compressor, DeflaterEnd> deflater_;
    std::string deflated_;
};

}  // namespace cardinex::epub
