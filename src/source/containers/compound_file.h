#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex {

// No stream of a compound file is read past this.
constexpr std::size_t kMaxCompoundStreamBytes = std::size_t{512} << 20;

// An OLE2 compound file held in memory (the container of Word 97-2003 documents and of
// password-protected Office Open XML packages), read stream by stream from its root storage.
// The bytes must outlive the file; the path only names it in errors. Its tables and directory
// are read when it is opened; every sector number it holds is checked against the file before
// it is used.
class CompoundFile {
public:
    // A buffer that is not a compound file, or a damaged one, raises a FileError
    // ("damaged compound file").
    CompoundFile(std::string_view bytes, const std::string& path);

    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // True when the root storage holds a stream of that name, told without regard to case.
    bool HasStream(std::string_view name) const;

    // The bytes of a root-storage stream, or nullopt when there is none. A stream larger than
    // `limit`, or one that cannot be read to its end, raises a FileError.
    std::optional<std::string> ReadStream(std::string_view name,
                                          std::size_t limit = kMaxCompoundStreamBytes) const;

    // The bytes of a root-storage stream without a copy where the stream lies in the file in
    // one piece (the view then points into the bytes the file was opened on); otherwise a
    // copy kept in `storage`, which the view then points into. Limits and errors as ReadStream.
    std::optional<std::string_view> ReadStreamView(
        std::string_view name, std::string& storage,
        std::size_t limit = kMaxCompoundStreamBytes) const;

private:
    struct Stream {
        std::string Name;  // UTF-8
        std::uint32_t Start = 0;
        std::uint64_t Size = 0;
    };

    // A table of next-sector numbers kept in sectors of the file (the allocation table, the
    // small-sector table), read where it lies.
    struct Table {
        std::vector<std::uint32_t> Sectors;
        std::uint32_t Entries = 0;  // those that name a sector the file has
    };

    [[noreturn]] void Fail(const std::string& problem) const;
    void ReadAllocationTable();
    // The table in those sectors, each checked to lie whole in the file, its entries no more
    // than `limit`.
    Table TableIn(std::vector<std::uint32_t> sectors, std::size_t limit,
                  std::string_view what) const;
    std::uint32_t Next(const Table& table, std::uint32_t sector) const;
    // Calls `visit` with each sector of the chain that starts at `start`, in order; a chain
    // that leaves the table or loops raises a FileError naming `what`.
    template <typename Visit>
    void WalkChain(const Table& table, std::uint32_t start, std::string_view what,
                   Visit visit) const;
    std::vector<std::uint32_t> Chain(const Table& table, std::uint32_t start,
                                     std::string_view what) const;
    // Bytes of a sector from `offset`, up to `size` or the sector's end; fewer where the file
    // ends before them.
    std::string_view Sector(std::uint32_t sector, std::size_t offset = 0,
                            std::size_t size = std::string_view::npos) const;
    void ReadRootStreams(const std::vector<std::uint32_t>& directory);
    const Stream* FindStream(std::string_view name) const;
    // The stream's bytes as the runs of the file it lies in, adjacent sectors merged; a stream
    // larger than `limit`, or longer than its chain, raises a FileError.
    std::vector<std::string_view> StreamRuns(const Stream& stream, std::string_view name,
                                             std::size_t limit) const;

    std::string_view bytes_;
    std::string path_;
    int majorVersion_ = 3;
    unsigned sectorShift_ = 9;
    std::size_t headerSize_ = 512;   // sector 0 starts here
    std::uint32_t sectorCount_ = 0;  // sectors the file holds, the last one perhaps cut short
    std::uint64_t miniCutoff_ = 4096;
    Table fat_;                                     // the next sector of each sector of the file
    Table miniFat_;                                 // the next small sector of each small sector
    std::vector<std::uint32_t> miniStreamSectors_;  // the sectors that hold the small streams
    std::vector<Stream> streams_;                   // of the root storage
};

}  // namespace cardinex
