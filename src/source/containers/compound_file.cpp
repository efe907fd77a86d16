/*
 * Reads an OLE2 compound file straight from its bytes in memory, checking every sector number,
 * chain and table bound on the way and raising a FileError through Fail on any damage. The
 * constructor validates the header, counts the file's sectors, and builds the allocation table
 * from the header's list and the DIFAT chain; it must do this before following the directory's
 * chain. It then records each stream entry reachable from the root's child tree in streams_, and
 * reads the small-sector container and table only when some stream needs them. Reading a stream
 * looks it up by name, walks its chain in the matching table, and gathers views into the file's
 * bytes, merging neighbouring ones; it copies only when more than one run remains.
 */
#include "source/containers/compound_file.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/text.h"

namespace cardinex {
namespace {

// The file is a header followed by sectors of one size; sector N starts at (N + 1) sector
// sizes, so a 4096-byte-sector file pads its 512-byte header to a whole sector. The allocation
// table (FAT) gives each sector's successor in its chain; the sectors that hold the FAT are
// listed by the header (the first 109) and then by a chain of DIFAT sectors, each ending in
// the number of the next. Streams shorter than the cutoff lie in 64-byte small sectors instead,
// chained by the small-sector table (mini FAT), inside the root entry's stream.
constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kHeaderBytes = 512;
constexpr std::size_t kHeaderFatSectors = 109;
constexpr std::uint32_t kLastSector = 0xFFFFFFFA;  // larger numbers mark chain ends and such
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr unsigned kMiniSectorShift = 6;
constexpr std::size_t kEntryBytes = 128;

// Header fields.
constexpr std::size_t kMajorVersionAt = 0x1A;
constexpr std::size_t kSectorShiftAt = 0x1E;
constexpr std::size_t kMiniSectorShiftAt = 0x20;
constexpr std::size_t kFatSectorCountAt = 0x2C;
constexpr std::size_t kFirstDirectorySectorAt = 0x30;
constexpr std::size_t kMiniCutoffAt = 0x38;
constexpr std::size_t kFirstMiniFatSectorAt = 0x3C;
constexpr std::size_t kFirstDifatSectorAt = 0x44;
constexpr std::size_t kHeaderFatSectorsAt = 0x4C;

// Directory entry fields.
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kNameLengthAt = 0x40;
constexpr std::size_t kTypeAt = 0x42;
constexpr std::size_t kLeftAt = 0x44;
constexpr std::size_t kRightAt = 0x48;
constexpr std::size_t kChildAt = 0x4C;
constexpr std::size_t kStartAt = 0x74;
constexpr std::size_t kSizeAt = 0x78;
constexpr std::uint8_t kStreamType = 2;
constexpr std::uint8_t kRootType = 5;

// Little-endian: for example, the bytes 01 02 03 04 give 0x04030201.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index)
        value = value << 8 | static_cast<unsigned char>(bytes[at + index]);
    return value;
}

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// A directory entry's name: UTF-16 code units up to its length or its first null.
std::string EntryName(std::string_view entry) {
    // The stored length is in bytes and is capped at the 64-byte name field, then halved; a length
    // of 10 gives 5 code units.
    const std::size_t units = std::min<std::size_t>(Read16(entry, kNameLengthAt), kNameBytes) / 2;
    std::string name;
    for (std::size_t index = 0; index < units; ++index) {
        char32_t unit = Read16(entry, 2 * index);
        if (unit == 0) break;
        // A high surrogate followed by a low one is combined, so 0xD83D then 0xDE00 give U+1F600;
        // an unpaired surrogate is appended as it stands.
        if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < units) {
            const char32_t low = Read16(entry, 2 * (index + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++index;
            }
        }
        AppendUtf8(name, unit);
    }
    return name;
}

// Reserving the total size first means the runs are concatenated with a single allocation.
std::string Joined(const std::vector<std::string_view>& runs) {
    std::size_t size = 0;
    for (const std::string_view run : runs) size += run.size();
    std::string bytes;
    bytes.reserve(size);
    for (const std::string_view run : runs) bytes += run;
    return bytes;
}

}  // namespace

CompoundFile::CompoundFile(std::string_view bytes, const std::string& path)
    : bytes_(bytes), path_(path) {
    const std::string_view signature(kSignature, 8);
    // Only as many signature bytes as the file holds are compared, so a file shorter than 8 bytes
    // that matches them fails at the length check below instead.
    if (bytes_.substr(0, 8) != signature.substr(0, std::min<std::size_t>(bytes_.size(), 8))) {
        Fail("it is not a compound file");
    }
    if (bytes_.size() < kHeaderBytes) Fail("its header is cut short");
    majorVersion_ = Read16(bytes_, kMajorVersionAt);
    sectorShift_ = Read16(bytes_, kSectorShiftAt);
    if (sectorShift_ != 9 && sectorShift_ != 12) Fail("its sectors are neither 512 nor 4096 bytes");
    if (Read16(bytes_, kMiniSectorShiftAt) != kMiniSectorShift) {
        Fail("its small sectors are not 64 bytes");
    }
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    // The header takes up one whole sector, 512 or 4096 bytes, and sector 0 follows it.
    headerSize_ = sectorSize;
    if (bytes_.size() > headerSize_) {
        // A partial sector at the end still counts. For example, 1000 bytes after a 512-byte
        // header give (1000 + 511) >> 9 = 2 sectors. The cap keeps every sector number below the
        // special values.
        const std::size_t sectors = (bytes_.size() - headerSize_ + sectorSize - 1) >> sectorShift_;
        sectorCount_ = static_cast<std::uint32_t>(std::min<std::size_t>(sectors, kLastSector + 1));
    }
    miniCutoff_ = Read32(bytes_, kMiniCutoffAt);

    ReadAllocationTable();
    const std::vector<std::uint32_t> directory =
        Chain(fat_, Read32(bytes_, kFirstDirectorySectorAt), "the directory");
    ReadRootStreams(directory);
}

void CompoundFile::Fail(const std::string& problem) const {
    throw FileError(path_, "damaged compound file: " + problem);
}

void CompoundFile::ReadAllocationTable() {
    const std::uint32_t fatSectorCount = Read32(bytes_, kFatSectorCountAt);
    // Each FAT sector is a sector of the file, so there can be no more of them than the file has
    // sectors.
    if (fatSectorCount > sectorCount_) Fail("its allocation table is larger than the file");
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatSectorCount);
    for (std::size_t index = 0; index < std::min<std::size_t>(fatSectorCount, kHeaderFatSectors);
         ++index) {
        fatSectors.push_back(Read32(bytes_, kHeaderFatSectorsAt + 4 * index));
    }
    const std::size_t perSector = (std::size_t{1} << sectorShift_) / 4;
    std::vector<bool> seen(sectorCount_);
    // DIFAT sectors are followed until the list is full; the last entry of each one names the
    // next.
    for (std::uint32_t difat = Read32(bytes_, kFirstDifatSectorAt);
         fatSectors.size() < fatSectorCount; difat = Read32(Sector(difat), 4 * (perSector - 1))) {
        if (difat >= sectorCount_) Fail("the list of its allocation table leaves the file");
        // `seen` marks each DIFAT sector visited, so a chain that comes back on itself fails
        // instead of looping forever.
        if (seen[difat]) Fail("the list of its allocation table loops");
        seen[difat] = true;
        if (Sector(difat).size() < 4 * perSector)
            Fail("the list of its allocation table is cut short");
        // Every entry but the last is a FAT sector; with 512-byte sectors that makes 127 per DIFAT
        // sector.
        for (std::size_t index = 0; index + 1 < perSector && fatSectors.size() < fatSectorCount;
             ++index) {
            fatSectors.push_back(Read32(Sector(difat), 4 * index));
        }
    }
    // Entries past the file's last sector are of no use: no chain may lead there.
    fat_ = TableIn(std::move(fatSectors), sectorCount_, "its allocation table");
}

CompoundFile::Table CompoundFile::TableIn(std::vector<std::uint32_t> sectors, std::size_t limit,
                                          std::string_view what) const {
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    for (const std::uint32_t sector : sectors) {
        if (sector >= sectorCount_) Fail(std::string(what) + " leaves the file");
        if (Sector(sector).size() < sectorSize) Fail(std::string(what) + " is cut short");
    }
    // Every table sector holds sectorSize / 4 entries, capped at `limit`. For example, two
    // 512-byte FAT sectors give 256 entries, cut to 100 in a file of 100 sectors.
    const std::size_t entries =
        std::min({sectors.size() * (sectorSize / 4), limit, std::size_t{kLastSector} + 1});
    return {std::move(sectors), static_cast<std::uint32_t>(entries)};
}

std::uint32_t CompoundFile::Next(const Table& table, std::uint32_t sector) const {
    // The table's sectors lie whole in the file (TableIn checks them).
    const unsigned perSectorShift = sectorShift_ - 2;
    // With 512-byte sectors perSectorShift is 7, so sector 300 is entry 44 of the table's third
    // sector (300 >> 7 = 2).
    const std::uint32_t inSector = sector & ((std::uint32_t{1} << perSectorShift) - 1);
    return Read32(bytes_,
                  headerSize_ +
                      (std::size_t{table.Sectors[sector >> perSectorShift]} << sectorShift_) +
                      4 * std::size_t{inSector});
}

template <typename Visit>
void CompoundFile::WalkChain(const Table& table, std::uint32_t start, std::string_view what,
                             Visit visit) const {
    // A chain visits each sector once at most, so one longer than the table loops.
    std::uint32_t length = 0;
    // Only kEndOfChain ends a chain; any other number at or past the table's entries, including
    // the other special values, fails below.
    for (std::uint32_t sector = start; sector != kEndOfChain; sector = Next(table, sector)) {
        if (sector >= table.Entries) Fail("the chain of " + std::string(what) + " leaves the file");
        // No chain can visit more sectors than the table has entries, so one that goes past that
        // count must loop.
        if (length++ == table.Entries) Fail("the chain of " + std::string(what) + " loops");
        visit(sector);
    }
}

std::vector<std::uint32_t> CompoundFile::Chain(const Table& table, std::uint32_t start,
                                               std::string_view what) const {
    std::vector<std::uint32_t> chain;
    WalkChain(table, start, what, [&chain](std::uint32_t sector) { chain.push_back(sector); });
    return chain;
}

std::string_view CompoundFile::Sector(std::uint32_t sector, std::size_t offset,
                                      std::size_t size) const {
    // The start is clamped to the file's end and the size to what is left of the sector, so a
    // sector near or past the end gives a short or empty view, which callers check.
    const std::size_t start = headerSize_ + (std::size_t{sector} << sectorShift_) + offset;
    return bytes_.substr(std::min(start, bytes_.size()),
                         std::min(size, (std::size_t{1} << sectorShift_) - offset));
}

void CompoundFile::ReadRootStreams(const std::vector<std::uint32_t>& directory) {
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    // With 128-byte entries that is 4 entries per 512-byte sector and 32 per 4096-byte one.
    const std::size_t perSector = sectorSize / kEntryBytes;
    const std::size_t entryCount = directory.size() * perSector;
    const auto entry = [&](std::uint32_t index) {
        const std::string_view bytes =
            Sector(directory[index / perSector], index % perSector * kEntryBytes, kEntryBytes);
        if (bytes.size() < kEntryBytes) Fail("its directory is cut short");
        return bytes;
    };
    if (entryCount == 0 || static_cast<std::uint8_t>(entry(0)[kTypeAt]) != kRootType) {
        Fail("its directory does not start with the root storage");
    }

    const std::string_view root = entry(0);
    // The root's children form a tree through their left and right siblings; it is walked
    // without recursion, and an entry met twice means a loop. A number past the directory's
    // end leads nowhere, and the entries reached otherwise are still read: damaged files in
    // the wild carry such links beside whole streams.
    std::vector<bool> seen(entryCount);
    seen[0] = true;
    // Only the root's own child tree is walked, so only streams of the root storage are listed;
    // the children of nested storages are never visited.
    std::vector<std::uint32_t> pending{Read32(root, kChildAt)};
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        // An index at or past the directory's end, such as the marker for no sibling, simply ends
        // that branch of the walk.
        if (index >= entryCount) continue;
        if (seen[index]) Fail("its directory loops");
        seen[index] = true;
        const std::string_view child = entry(index);
        pending.push_back(Read32(child, kRightAt));
        // The left sibling is pushed last so it is popped first, which lists each entry before its
        // left subtree and that before its right one.
        pending.push_back(Read32(child, kLeftAt));
        // Entries that are not streams, such as storages, are not listed, but their siblings have
        // already been queued.
        if (static_cast<std::uint8_t>(child[kTypeAt]) != kStreamType) continue;
        // Version 3 files keep only 32 bits of a size; the high ones may hold anything.
        std::uint64_t size = Read32(child, kSizeAt);
        if (majorVersion_ >= 4) size |= std::uint64_t{Read32(child, kSizeAt + 4)} << 32;
        streams_.push_back({EntryName(child), Read32(child, kStartAt), size});
    }

    // The small streams' container and table are read only where a stream lies in them.
    if (std::none_of(streams_.begin(), streams_.end(), [this](const Stream& stream) {
            return stream.Size > 0 && stream.Size < miniCutoff_;
        })) {
        return;
    }
    // The small sectors lie in the stream that starts at the root entry's start sector, chained
    // through the main FAT.
    miniStreamSectors_ = Chain(fat_, Read32(root, kStartAt), "the small streams");
    // The small-sector table is limited to the small sectors the container holds; for example, 3
    // sectors of 512 bytes hold 24 small sectors of 64 bytes.
    miniFat_ = TableIn(Chain(fat_, Read32(bytes_, kFirstMiniFatSectorAt), "the small-sector table"),
                       miniStreamSectors_.size() << (sectorShift_ - kMiniSectorShift),
                       "the small-sector table");
}

const CompoundFile::Stream* CompoundFile::FindStream(std::string_view name) const {
    // Streams are matched without regard to case, and the first one found in directory order wins.
    const auto found = std::find_if(streams_.begin(), streams_.end(), [name](const Stream& s) {
        return EqualsIgnoreCase(s.Name, name);
    });
    return found == streams_.end() ? nullptr : &*found;
}

bool CompoundFile::HasStream(std::string_view name) const { return FindStream(name) != nullptr; }

std::vector<std::string_view> CompoundFile::StreamRuns(const Stream& stream, std::string_view name,
                                                       std::size_t limit) const {
    const std::string what = "the stream " + std::string(name);
    if (stream.Size > limit) {
        Fail(what + " is larger than " + std::to_string(limit >> 20) + " MB");
    }
    std::vector<std::string_view> runs;
    // An empty stream returns no runs, and its start sector is never looked at.
    if (stream.Size == 0) return runs;
    // The choice between tables depends only on the size: a stream below the cutoff is read from
    // small sectors through miniFat_.
    const bool small = stream.Size < miniCutoff_;
    const unsigned pieceShift = small ? kMiniSectorShift : sectorShift_;
    const std::size_t pieceSize = std::size_t{1} << pieceShift;
    const std::size_t size = stream.Size;
    std::size_t done = 0;
    WalkChain(small ? miniFat_ : fat_, stream.Start, what, [&](std::uint32_t sector) {
        // The chain is still walked to its end, so a loop or a bad number past the stream's end
        // still fails.
        if (done == size) return;  // the chain goes on past the stream's end
        std::string_view piece;
        if (small) {
            // A small sector's byte offset within the container is mapped to a container sector
            // and an offset in it. For example, small sector 10 in a 512-byte file is 640 bytes
            // in, which is sector 1 at offset 128.
            const std::size_t at = std::size_t{sector} << kMiniSectorShift;
            piece = Sector(miniStreamSectors_[at >> sectorShift_],
                           at & ((std::size_t{1} << sectorShift_) - 1), pieceSize);
        } else {
            piece = Sector(sector);
        }
        // The last piece is cut to the bytes the stream has left, so a chain's surplus sector
        // contributes nothing.
        const std::size_t wanted = std::min(pieceSize, size - done);
        if (piece.size() < wanted) Fail(what + " cannot be read to its end");
        done += wanted;
        // A piece that starts where the last run ends widens that run, so a stream stored in
        // consecutive sectors stays one view.
        if (!runs.empty() && runs.back().data() + runs.back().size() == piece.data()) {
            runs.back() = std::string_view(runs.back().data(), runs.back().size() + wanted);
        } else {
            runs.push_back(piece.substr(0, wanted));
        }
    });
    // The chain ended before the stream's size was reached.
    if (done < size) Fail(what + " cannot be read to its end");
    return runs;
}

std::optional<std::string> CompoundFile::ReadStream(std::string_view name,
                                                    std::size_t limit) const {
    const Stream* stream = FindStream(name);
    if (stream == nullptr) return std::nullopt;
    return Joined(StreamRuns(*stream, name, limit));
}

std::optional<std::string_view> CompoundFile::ReadStreamView(std::string_view name,
                                                             std::string& storage,
                                                             std::size_t limit) const {
    const Stream* stream = FindStream(name);
    if (stream == nullptr) return std::nullopt;
    const std::vector<std::string_view> runs = StreamRuns(*stream, name, limit);
    // Only a stream that breaks into several runs is copied, into `storage`.
    if (runs.size() > 1) {
        storage = Joined(runs);
        return std::string_view(storage);
    }
    // A stream in one run is a view into the file's own bytes, and an empty stream gives an empty
    // view.
    return runs.empty() ? std::string_view() : runs.front();
}

}  // namespace cardinex
