#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"

namespace cardinex {

// No entry of a package unpacks past this, whatever its header declares.
constexpr std::size_t kMaxZipEntryBytes = std::size_t{512} << 20;

// The parts that describe a package rather than hold its text (content types, relationships,
// styles, theme) are small in every real document: they get far less room than the main part.
constexpr std::size_t kMaxPackagePartBytes = std::size_t{16} << 20;

// An entry that would unpack past its limit: refused, never read as absent, since the reading
// of a hostile package must not go on as if the part were missing.
class ZipEntryTooLarge : public FileError {
public:
    using FileError::FileError;
};

// A ZIP archive held in memory, read entry by entry: stored or deflated entries, the 64-bit
// format's sizes included; an encrypted entry or another compression method is refused. Every
// read is capped: an entry never unpacks past its declared size nor past a limit, so a small
// damaged or hostile archive cannot grow into gigabytes. The bytes must outlive the archive; the
// path only names the file in errors. Like a file, an archive is read by one thread at a time.
class ZipArchive {
public:
    // A buffer that is not a ZIP archive, or one whose directory is damaged, raises a FileError.
    ZipArchive(std::string_view bytes, const std::string& path);
    ~ZipArchive();

    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // True when the archive holds an entry of that name, told without regard to letter case
    // (Office Open XML part names are case-insensitive).
    bool Contains(std::string_view name) const;

    // The size an entry declares it unpacks to, which a read never passes; nullopt when there
    // is no such entry.
    std::optional<std::size_t> DeclaredSize(std::string_view name) const;

    // The unpacked bytes of an entry, or nullopt when there is none. An entry that would unpack
    // past `limit` or past its declared size, or that fails its checksum, raises a FileError.
    std::optional<std::string> Read(std::string_view name,
                                    std::size_t limit = kMaxZipEntryBytes) const;

    // Unpacks an entry piece by piece, so that a large entry never needs to be held whole:
    // each piece goes to the room that `room(size)` gives for it (at least `size` bytes, such
    // as a parser's own input buffer, so that the piece is never copied), and `filled(length)`
    // then takes its length. False when there is no entry of that name. The caps of Read
    // apply; the pieces handed over before a FileError are not taken back.
    bool ReadInPieces(std::string_view name, const std::function<char*(std::size_t size)>& room,
                      const std::function<void(std::size_t length)>& filled,
                      std::size_t limit = kMaxZipEntryBytes) const;

    const std::string& Path() const { return path_; }

private:
    struct Entry;
    class Directory;

    // The entry of that name, its sizes checked against the limit and its data against the
    // archive's bytes; nullopt when there is none.
    std::optional<Entry> Find(std::string_view name, std::size_t limit) const;

    std::string_view bytes_;
    std::string path_;
    std::unique_ptr<Directory> directory_;
};

}  // namespace cardinex
