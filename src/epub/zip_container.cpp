#include "epub/zip_container.h"

#include <libdeflate.h>

#include <ctime>
#include <limits>

#include "core/error.h"

namespace cardinex::epub {
namespace {

constexpr std::string_view kMimeType = "application/epub+zip";

// The fields of the ZIP format (PKWARE's APPNOTE), all little-endian.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kZip64EndOfDirectory = 0x06064b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::uint16_t kStoredVersionNeeded = 10;    // 1.0: stored entries
constexpr std::uint16_t kDeflatedVersionNeeded = 20;  // 2.0: deflated entries
constexpr std::uint16_t kZip64VersionNeeded = 45;     // 4.5: the 64-bit end record
constexpr std::uint16_t kMadeByUnix = (3 << 8) | 45;
constexpr std::uint16_t kUtf8Names = 1 << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint32_t kRegularFile = 0100644u << 16;  // Unix mode in the high half
constexpr std::uint16_t kMaxClassicEntries = std::numeric_limits<std::uint16_t>::max();

// The fastest level: the README's section on the e-books says why.
constexpr int kDeflateLevel = 1;

// A file smaller than this is gathered with the headers rather than passed on by itself.
constexpr std::size_t kGatheredFile = std::size_t{64} << 10;

void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void Put64(std::string& out, std::uint64_t value) {
    Put32(out, static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
    Put32(out, static_cast<std::uint32_t>(value >> 32));
}

std::uint16_t NameFlags(std::string_view path) {
    for (const char c : path) {
        if (static_cast<unsigned char>(c) >= 0x80) return kUtf8Names;
    }
    return 0;
}

// A count or offset as the classic format holds it; beyond it the container is refused.
std::uint32_t Fits32(std::uint64_t value) {
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        throw Error("cannot build the EPUB container: it would exceed 4 GB");
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

void ZipContainer::DeflaterEnd::operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
}

ZipContainer::ZipContainer(ContainerWriter write, ConversionTime time)
    : write_(std::move(write)), deflater_(libdeflate_alloc_compressor(kDeflateLevel)) {
    if (!deflater_) throw std::bad_alloc();
    // The format counts years from 1980 in seven bits: a clock outside 1980 to 2107 gives the
    // nearer end.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr || local.tm_year < 80) {
        dosDate_ = (1 << 5) | 1;  // 1980-01-01 00:00
    } else if (local.tm_year > 80 + 127) {
        dosDate_ = (127 << 9) | (12 << 5) | 31;  // 2107-12-31 23:59:58
        dosTime_ = (23 << 11) | (59 << 5) | 29;
    } else {
        dosTime_ = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                              (local.tm_sec / 2));
        dosDate_ = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) |
                                              ((local.tm_mon + 1) << 5) | local.tm_mday);
    }
    pending_.reserve(2 * kGatheredFile);
    // Stored, as the EPUB container format asks, so that its text can be read at byte 38.
    AddEntry("mimetype", kMimeType, false);
}

void ZipContainer::Add(std::string_view path, std::string_view bytes) {
    AddEntry(path, bytes, true);
}

void ZipContainer::AddEntry(std::string_view path, std::string_view bytes, bool mayDeflate) {
    if (path.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw Error("cannot build the EPUB container: a path inside it is too long");
    }
    const std::uint32_t size = Fits32(bytes.size());
    const std::optional<std::string_view> deflated =
        mayDeflate ? Deflate(bytes) : std::optional<std::string_view>();
    const std::string_view data = deflated.value_or(bytes);
    const Entry entry{.Path = std::string(path),
                      .Method = deflated ? kDeflated : kStored,
                      .Crc = libdeflate_crc32(0, bytes.data(), bytes.size()),
                      .CompressedSize = static_cast<std::uint32_t>(data.size()),
                      .Size = size,
                      .Offset = Fits32(written_)};
    std::string header;
    Put32(header, kLocalHeader);
    PutEntryFields(header, entry);
    header += path;
    PassOn(header);
    PassOn(data);
    entries_.push_back(entry);
}

std::optional<std::string_view> ZipContainer::Deflate(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    // Room only for fewer bytes than the file's: a file that would not fit is stored instead.
    // The room only grows, so that it is cleared once rather than for every file.
    const std::size_t room = bytes.size() - 1;
    if (deflated_.size() < room) deflated_.resize(room);
    const std::size_t length = libdeflate_deflate_compress(deflater_.get(), bytes.data(),
                                                           bytes.size(), deflated_.data(), room);
    if (length == 0) return std::nullopt;
    return std::string_view(deflated_.data(), length);
}

void ZipContainer::Finish() {
    const std::uint64_t directoryStart = written_;
    for (const Entry& entry : entries_) {
        std::string header;
        Put32(header, kCentralHeader);
        Put16(header, kMadeByUnix);
        PutEntryFields(header, entry);
        Put16(header, 0);  // comment
        Put16(header, 0);  // disk
        Put16(header, 0);  // internal attributes
        Put32(header, kRegularFile);
        Put32(header, entry.Offset);
        header += entry.Path;
        PassOn(header);
    }
    const std::uint64_t directorySize = written_ - directoryStart;
    const std::uint64_t count = entries_.size();

    std::string end;
    const bool zip64 = count > kMaxClassicEntries;
    if (zip64) {
        const std::uint64_t recordStart = written_;
        Put32(end, kZip64EndOfDirectory);
        Put64(end, 44);  // the size of the rest of this record
        Put16(end, kMadeByUnix);
        Put16(end, kZip64VersionNeeded);
        Put32(end, 0);  // this disk
        Put32(end, 0);  // the disk of the directory
        Put64(end, count);
        Put64(end, count);
        Put64(end, directorySize);
        Put64(end, directoryStart);
        Put32(end, kZip64Locator);
        Put32(end, 0);  // the disk of the record
        Put64(end, recordStart);
        Put32(end, 1);  // disks in all
    }
    const auto classicCount = static_cast<std::uint16_t>(zip64 ? kMaxClassicEntries : count);
    Put32(end, kEndOfDirectory);
    Put16(end, 0);  // this disk
    Put16(end, 0);  // the disk of the directory
    Put16(end, classicCount);
    Put16(end, classicCount);
    Put32(end, Fits32(directorySize));
    Put32(end, Fits32(directoryStart));
    Put16(end, 0);  // no comment
    PassOn(end);
    FlushPending();
}

// The fields that an entry's local header and its header in the central directory share, in
// the same order: from the version needed to the length of the extra field.
void ZipContainer::PutEntryFields(std::string& out, const Entry& entry) const {
    Put16(out, entry.Method == kDeflated ? kDeflatedVersionNeeded : kStoredVersionNeeded);
    Put16(out, NameFlags(entry.Path));
    Put16(out, entry.Method);
    Put16(out, dosTime_);
    Put16(out, dosDate_);
    Put32(out, entry.Crc);
    Put32(out, entry.CompressedSize);
    Put32(out, entry.Size);
    Put16(out, static_cast<std::uint16_t>(entry.Path.size()));
    Put16(out, 0);  // no extra field
}

void ZipContainer::PassOn(std::string_view bytes) {
    written_ += bytes.size();
    if (bytes.size() < kGatheredFile) {
        pending_ += bytes;
        if (pending_.size() < kGatheredFile) return;
        FlushPending();
        return;
    }
    FlushPending();
    write_(bytes);
}

void ZipContainer::FlushPending() {
    if (pending_.empty()) return;
    write_(pending_);
    pending_.clear();
}

}  // namespace cardinex::epub
