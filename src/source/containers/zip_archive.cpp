#include "source/containers/zip_archive.h"

#include <algorithm>
#include <memory>

#include "core/error.h"
#include "core/zip_library.h"

namespace cardinex {
namespace {

// Entries are unpacked in pieces of this size.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

std::string MegabytesOf(zip_uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes, const std::string& path) : path_(path) {
    zip_error_t error;
    Zip().zip_error_init(&error);
    zip_source_t* source = Zip().zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive_ = Zip().zip_open_from_source(source, ZIP_RDONLY, &error);
        if (archive_ == nullptr) Zip().zip_source_free(source);
    }
    if (archive_ == nullptr) {
        // An archive in memory has no file to miss: libzip says "No such file" when a record
        // declares the 64-bit marker (a size or offset of 0xFFFFFFFF) without the 64-bit field
        // that should hold the value.
        const std::string message = error.zip_err == ZIP_ER_NOENT
                                        ? "an entry declares a size or offset that cannot be"
                                        : Zip().zip_error_strerror(&error);
        Zip().zip_error_fini(&error);
        throw FileError(path_, "damaged ZIP archive: " + message);
    }
    Zip().zip_error_fini(&error);
}

ZipArchive::~ZipArchive() { Zip().zip_discard(archive_); }

bool ZipArchive::Contains(std::string_view name) const {
    return Zip().zip_name_locate(archive_, std::string(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

std::optional<std::size_t> ZipArchive::DeclaredSize(std::string_view name) const {
    const zip_int64_t index =
        Zip().zip_name_locate(archive_, std::string(name).c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    Zip().zip_stat_init(&stat);
    if (Zip().zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(stat.size);
}

std::optional<std::string> ZipArchive::Read(std::string_view name, std::size_t limit) const {
    std::string bytes;
    // Room for the bytes declared and the last piece asked for, which finds the end, so that
    // the bytes are never moved as they grow. Only what is filled is touched.
    if (const std::optional<std::size_t> declared = DeclaredSize(name);
        declared && *declared <= limit) {
        bytes.reserve(*declared + kPieceBytes);
    }
    std::size_t length = 0;
    const bool found = ReadInPieces(
        name,
        [&](std::size_t size) {
            bytes.resize(length + size);
            return bytes.data() + length;
        },
        [&](std::size_t filled) { length += filled; }, limit);
    if (!found) return std::nullopt;
    bytes.resize(length);
    return bytes;
}

bool ZipArchive::ReadInPieces(std::string_view name,
                              const std::function<char*(std::size_t size)>& room,
                              const std::function<void(std::size_t length)>& filled,
                              std::size_t limit) const {
    const std::string entryName(name);
    const zip_int64_t index = Zip().zip_name_locate(archive_, entryName.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return false;
    zip_stat_t stat;
    Zip().zip_stat_init(&stat);
    if (Zip().zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        throw FileError(path_, entryName + ": " + Zip().zip_strerror(archive_));
    }
    const bool sizeKnown = (stat.valid & ZIP_STAT_SIZE) != 0;
    if (sizeKnown && stat.size > limit) {
        throw ZipEntryTooLarge(path_, entryName + " would unpack to " + MegabytesOf(stat.size));
    }
    const std::size_t cap = sizeKnown ? static_cast<std::size_t>(stat.size) : limit;
    const std::unique_ptr<zip_file_t, decltype(Zip().zip_fclose)> file(
        Zip().zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0), Zip().zip_fclose);
    if (!file) throw FileError(path_, entryName + ": " + Zip().zip_strerror(archive_));

    // Pieces are asked for in full, so that an entry that unpacks past its cap shows itself
    // instead of being cut silently.
    const std::size_t pieceSize = std::min<std::size_t>(cap + 1, kPieceBytes);
    std::size_t total = 0;
    while (true) {
        const zip_int64_t read = Zip().zip_fread(file.get(), room(pieceSize), pieceSize);
        if (read < 0)
            throw FileError(path_, entryName + ": " + Zip().zip_file_strerror(file.get()));
        if (read == 0) break;
        total += static_cast<std::size_t>(read);
        if (total > cap) {
            if (!sizeKnown) {
                throw ZipEntryTooLarge(
                    path_, entryName + " would unpack to more than " + MegabytesOf(cap));
            }
            throw FileError(path_, entryName + " unpacks past its declared size of " +
                                       std::to_string(cap) + " bytes");
        }
        filled(static_cast<std::size_t>(read));
    }
    return true;
}

}  // namespace cardinex
