#include "source/containers/zip_archive.h"

#define ZLIB_CONST
#include <libdeflate.h>
#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace cardinex {
namespace {

// Entries are unpacked in pieces of this size when they are read piece by piece.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

// Deflate makes at most 1,032 bytes of each byte it is given (258 from a code of two bits): an
// entry that declares more cannot be honest, and is refused before room is made for it.
constexpr std::uint64_t kMostDeflateRatio = 1032;

// The fields of an entry's header as PKWARE's APPNOTE gives them.
constexpr uLong kEncryptedFlag = 1;
constexpr uLong kStored = 0;
constexpr uLong kDeflated = 8;
// A size of this value says that the true one is in the 64-bit extra field.
constexpr ZPOS64_T kZip64Marker = 0xFFFFFFFF;
// minizip's value for names told apart without regard to letter case.
constexpr int kCaseBlind = 2;

std::string MegabytesOf(std::uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// The archive as minizip reads it: a cursor over the bytes in memory.
struct MemoryFile {
    std::string_view bytes;
    ZPOS64_T position = 0;
};

voidpf OpenMemory(voidpf opaque, const void* /*name*/, int /*mode*/) { return opaque; }

uLong ReadMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
    auto& file = *static_cast<MemoryFile*>(stream);
    const std::size_t count = std::min<ZPOS64_T>(size, file.bytes.size() - file.position);
    std::memcpy(buffer, file.bytes.data() + file.position, count);
    file.position += count;
    return static_cast<uLong>(count);
}

uLong WriteNothing(voidpf /*opaque*/, voidpf /*stream*/, const void* /*buffer*/, uLong /*size*/) {
    return 0;
}

ZPOS64_T TellMemory(voidpf /*opaque*/, voidpf stream) {
    return static_cast<MemoryFile*>(stream)->position;
}

long SeekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto& file = *static_cast<MemoryFile*>(stream);
    const ZPOS64_T size = file.bytes.size();
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file.position;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = size;
    if (offset > size - base) return -1;
    file.position = base + offset;
    return 0;
}

int CloseMemory(voidpf /*opaque*/, voidpf /*stream*/) { return 0; }
int NoMemoryError(voidpf /*opaque*/, voidpf /*stream*/) { return 0; }

}  // namespace

struct ZipArchive::Entry {
    std::string Name;
    uLong Method = kStored;
    std::uint32_t Crc = 0;
    std::uint64_t Size = 0;
    std::string_view Data;  // as stored in the archive, compressed or not

    FileError Damage(const std::string& path, const std::string& what) const {
        return FileError(path, Name + ": " + what);
    }
    FileError PastSize(const std::string& path) const {
        return FileError(
            path, Name + " unpacks past its declared size of " + std::to_string(Size) + " bytes");
    }
    FileError ShortOfSize(const std::string& path) const {
        return FileError(path, Name + " unpacks to fewer bytes than its declared size of " +
                                   std::to_string(Size));
    }
    void CheckCrc(const std::string& path, std::uint32_t crc) const {
        if (crc != Crc) throw Damage(path, "its checksum does not match its bytes");
    }
};

// The archive's central directory as minizip reads it, which finds the entries and their data.
class ZipArchive::Directory {
public:
    explicit Directory(std::string_view bytes) : file_{.bytes = bytes} {
        zlib_filefunc64_def functions{OpenMemory, ReadMemory,  WriteNothing,  TellMemory,
                                      SeekMemory, CloseMemory, NoMemoryError, &file_};
        handle_ = unzOpen2_64("", &functions);
    }
    ~Directory() {
        if (handle_ != nullptr) unzClose(handle_);
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    // Whether the directory's end record was found and its first record (if any) read:
    // minizip takes a directory whose first record it cannot read for an empty one.
    bool IsReadable() const {
        unz_global_info64 global;
        return handle_ != nullptr && unzGetGlobalInfo64(handle_, &global) == UNZ_OK &&
               (global.number_entry == 0 || unzGoToFirstFile(handle_) == UNZ_OK);
    }
    // Makes the entry of that name the current one; false when there is none (or the name is
    // longer than any that minizip compares). A directory that breaks off before its end raises
    // a FileError.
    bool Locate(const std::string& name, const std::string& path) {
        switch (unzLocateFile(handle_, name.c_str(), kCaseBlind)) {
            case UNZ_OK:
                return true;
            case UNZ_END_OF_LIST_OF_FILE:
            case UNZ_PARAMERROR:
                return false;
            default:
                throw FileError(path, "damaged ZIP archive: its central directory is damaged");
        }
    }
    bool CurrentInfo(unz_file_info64& info) {
        return unzGetCurrentFileInfo64(handle_, &info, nullptr, 0, nullptr, 0, nullptr, 0) ==
               UNZ_OK;
    }
    // Where the current entry's data starts, its local header checked against the directory.
    std::optional<ZPOS64_T> CurrentDataStart() {
        int method = 0;
        int level = 0;
        if (unzOpenCurrentFile2(handle_, &method, &level, /*raw=*/1) != UNZ_OK) return std::nullopt;
        const ZPOS64_T start = unzGetCurrentFileZStreamPos64(handle_);
        unzCloseCurrentFile(handle_);
        return start;
    }

private:
    MemoryFile file_;
    unzFile handle_ = nullptr;
};

ZipArchive::ZipArchive(std::string_view bytes, const std::string& path)
    : bytes_(bytes), path_(path), directory_(std::make_unique<Directory>(bytes)) {
    if (!directory_->IsReadable()) {
        throw FileError(path_,
                        "damaged ZIP archive: its central directory is missing or unreadable");
    }
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::Contains(std::string_view name) const {
    return directory_->Locate(std::string(name), path_);
}

std::optional<std::size_t> ZipArchive::DeclaredSize(std::string_view name) const {
    unz_file_info64 info;
    if (!directory_->Locate(std::string(name), path_) || !directory_->CurrentInfo(info)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(info.uncompressed_size);
}

std::optional<ZipArchive::Entry> ZipArchive::Find(std::string_view name, std::size_t limit) const {
    Entry entry;
    entry.Name = name;
    if (!directory_->Locate(entry.Name, path_)) return std::nullopt;
    unz_file_info64 info;
    if (!directory_->CurrentInfo(info))
        throw entry.Damage(path_, "its directory record is damaged");
    if (info.uncompressed_size == kZip64Marker || info.compressed_size == kZip64Marker) {
        throw FileError(path_,
                        "damaged ZIP archive: an entry declares a size or offset that cannot be");
    }
    if (info.uncompressed_size > limit) {
        throw ZipEntryTooLarge(
            path_, entry.Name + " would unpack to " + MegabytesOf(info.uncompressed_size));
    }
    if ((info.flag & kEncryptedFlag) != 0) throw entry.Damage(path_, "the entry is encrypted");
    if (info.compression_method != kStored && info.compression_method != kDeflated) {
        throw entry.Damage(path_, "compressed by a method this program does not read (" +
                                      std::to_string(info.compression_method) + ")");
    }
    const bool stored = info.compression_method == kStored;
    if (stored ? info.compressed_size != info.uncompressed_size
               : info.uncompressed_size / kMostDeflateRatio > info.compressed_size) {
        throw entry.Damage(path_, "it declares more bytes than its data can hold");
    }
    const std::optional<ZPOS64_T> start = directory_->CurrentDataStart();
    if (!start) throw entry.Damage(path_, "its local header is damaged");
    if (*start > bytes_.size() || info.compressed_size > bytes_.size() - *start) {
        throw entry.Damage(path_, "its data runs past the end of the archive");
    }
    entry.Method = info.compression_method;
    entry.Crc = static_cast<std::uint32_t>(info.crc);
    entry.Size = info.uncompressed_size;
    entry.Data = bytes_.substr(*start, info.compressed_size);
    return entry;
}

std::optional<std::string> ZipArchive::Read(std::string_view name, std::size_t limit) const {
    const std::optional<Entry> entry = Find(name, limit);
    if (!entry) return std::nullopt;
    if (entry->Method == kStored) {
        entry->CheckCrc(path_, libdeflate_crc32(0, entry->Data.data(), entry->Data.size()));
        return std::string(entry->Data);
    }
    std::string bytes(entry->Size, '\0');
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
        decompressor(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!decompressor) throw std::bad_alloc();
    std::size_t length = 0;
    switch (libdeflate_deflate_decompress(decompressor.get(), entry->Data.data(),
                                          entry->Data.size(), bytes.data(), bytes.size(),
                                          &length)) {
        case LIBDEFLATE_SUCCESS:
            break;
        case LIBDEFLATE_INSUFFICIENT_SPACE:
            throw entry->PastSize(path_);
        default:
            throw entry->Damage(path_, "its compressed data is damaged");
    }
    if (length < bytes.size()) throw entry->ShortOfSize(path_);
    entry->CheckCrc(path_, libdeflate_crc32(0, bytes.data(), bytes.size()));
    return bytes;
}

bool ZipArchive::ReadInPieces(std::string_view name,
                              const std::function<char*(std::size_t size)>& room,
                              const std::function<void(std::size_t length)>& filled,
                              std::size_t limit) const {
    const std::optional<Entry> entry = Find(name, limit);
    if (!entry) return false;
    std::uint32_t crc = 0;
    const auto hand = [&](const char* piece, std::size_t length) {
        crc = libdeflate_crc32(crc, piece, length);
        filled(length);
    };
    if (entry->Method == kStored) {
        for (std::size_t at = 0; at < entry->Data.size(); at += kPieceBytes) {
            const std::size_t length = std::min(kPieceBytes, entry->Data.size() - at);
            char* const piece = room(length);
            std::memcpy(piece, entry->Data.data() + at, length);
            hand(piece, length);
        }
        entry->CheckCrc(path_, crc);
        return true;
    }

    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> inflater(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(entry->Data.data());
    std::size_t unread = entry->Data.size();
    // Pieces are asked for in full, so that an entry that unpacks past its size shows itself
    // instead of being cut silently.
    const std::size_t pieceSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(entry->Size + 1, kPieceBytes));
    std::uint64_t total = 0;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        char* const piece = room(pieceSize);
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = static_cast<uInt>(pieceSize);
        const auto given = static_cast<uInt>(
            std::min<std::size_t>(unread + stream.avail_in, std::numeric_limits<uInt>::max()));
        unread -= given - stream.avail_in;
        stream.avail_in = given;
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t length = pieceSize - stream.avail_out;
        // Input that ends before the stream does gives Z_BUF_ERROR on the call after.
        if (result != Z_OK && result != Z_STREAM_END) {
            throw entry->Damage(path_, "its compressed data is damaged");
        }
        total += length;
        if (total > entry->Size) throw entry->PastSize(path_);
        if (length > 0) hand(piece, length);
    }
    if (total < entry->Size) throw entry->ShortOfSize(path_);
    entry->CheckCrc(path_, crc);
    return true;
}

}  // namespace cardinex
