/*
 * Writes a compound file binary document in memory from named streams, for tests of a reader.
 * Streams of 1 to 4095 bytes are packed into a mini stream of 64-byte mini sectors, and larger
 * streams take whole sectors. `take` numbers sectors consecutively in the order they are
 * requested: large streams first, then the mini stream container, directory, mini FAT, FAT and
 * DIFAT. The FAT size is solved first, because the FAT must also cover its own sectors. Then every
 * table, every stream's data and the directory are written into their sector slots after a header
 * one sector long.
 */
#include "compound_file_writer.h"

#include <algorithm>
#include <numeric>

namespace cardinex::testing {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;  // also "no entry" in the directory
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::size_t kMiniSectorSize = 64;
// Streams shorter than this go to the mini stream; the same value is written into the header at
// 0x38.
constexpr std::size_t kMiniCutoff = 4096;
constexpr std::size_t kEntrySize = 128;
// The header itself holds the first 109 FAT sector numbers; further ones need DIFAT sectors.
constexpr std::size_t kHeaderFatSectors = 109;

void Put(std::string& out, std::size_t at, std::uint64_t value, int size) {
    for (int index = 0; index < size; ++index)
        out[at + index] = static_cast<char>(value >> 8 * index);
}

// Rounds up: Ceil(100, 64) is 2, and Ceil(0, 64) is 0.
std::size_t Ceil(std::size_t value, std::size_t unit) { return (value + unit - 1) / unit; }

// Enters a chain into a table of next sectors.
void Link(std::vector<std::uint32_t>& table, const std::vector<std::uint32_t>& chain) {
    // The table must already reach past the largest sector of the chain. For the chain {5, 6, 9},
    // table[5] becomes 6, table[6] becomes 9, and table[9] becomes end-of-chain.
    for (std::size_t index = 0; index < chain.size(); ++index)
        table[chain[index]] = index + 1 < chain.size() ? chain[index + 1] : kEndOfChain;
}

}  // namespace

std::string WriteCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams,
                              const CompoundFileLayout& layout) {
    const std::size_t sectorSize = layout.MajorVersion == 4 ? 4096 : 512;
    // Entries of four bytes per table sector: 128 for 512-byte sectors.
    const std::size_t perSector = sectorSize / 4;
    std::uint32_t sectorCount = 0;
    const auto take = [&](std::size_t count) {
        std::vector<std::uint32_t> sectors(count);
        std::iota(sectors.begin(), sectors.end(), sectorCount);
        sectorCount += static_cast<std::uint32_t>(count);
        return sectors;
    };

    std::string miniStream;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint32_t> starts(streams.size(), kEndOfChain);
    std::vector<std::vector<std::uint32_t>> largeChains(streams.size());
    for (std::size_t index = 0; index < streams.size(); ++index) {
        const std::string& bytes = streams[index].second;
        // An empty stream gets no chain, so its start stays end-of-chain.
        if (bytes.empty() || bytes.size() >= kMiniCutoff) continue;
        std::vector<std::uint32_t> chain(Ceil(bytes.size(), kMiniSectorSize));
        // Mini sectors are numbered from the current end of the mini stream: a 100-byte stream
        // that follows 128 bytes gets mini sectors 2 and 3.
        std::iota(chain.begin(), chain.end(), miniStream.size() / kMiniSectorSize);
        miniStream += bytes;
        // Pads to a whole mini sector, so the next stream starts on a boundary.
        miniStream.resize(Ceil(miniStream.size(), kMiniSectorSize) * kMiniSectorSize, '\0');
        miniFat.resize(miniStream.size() / kMiniSectorSize);
        Link(miniFat, chain);
        starts[index] = chain.front();
    }
    // With interleaving, each pass gives every unfinished large stream a single sector, so two
    // streams of three sectors each get 0, 2, 4 and 1, 3, 5. Otherwise one pass gives each stream
    // a contiguous chain, and `more` stays false.
    for (bool more = true; more;) {
        more = false;
        for (std::size_t index = 0; index < streams.size(); ++index) {
            const std::size_t size = streams[index].second.size();
            auto& chain = largeChains[index];
            if (size < kMiniCutoff || chain.size() == Ceil(size, sectorSize)) continue;
            if (layout.InterleaveLargeStreams) {
                chain.push_back(take(1).front());
                more = true;
            } else {
                chain = take(Ceil(size, sectorSize));
            }
            starts[index] = chain.front();
        }
    }
    const std::vector<std::uint32_t> miniContainer = take(Ceil(miniStream.size(), sectorSize));
    // One 128-byte entry per stream plus the root: three streams need 512 bytes, which is one
    // sector of 512 bytes.
    const std::vector<std::uint32_t> directory =
        take(Ceil((streams.size() + 1) * kEntrySize, sectorSize));
    miniFat.resize(Ceil(miniFat.size(), perSector) * perSector, kFree);
    const std::vector<std::uint32_t> miniFatSectors = take(miniFat.size() / perSector);

    // The allocation table covers itself and its list, whose length depends on its own.
    std::size_t fatCount = layout.MinFatSectors;
    std::size_t difatCount = 0;
    // Iterates until the counts stop changing. With 512-byte sectors, 200 sectors taken so far and
    // no minimum, the first pass wants Ceil(200, 128) = 2 FAT sectors, and the second finds
    // Ceil(202, 128) = 2 and stops. Each DIFAT sector lists perSector - 1 FAT sectors, because its
    // last slot links to the next one.
    for (;;) {
        const std::size_t wanted =
            std::max<std::size_t>(fatCount, Ceil(sectorCount + fatCount + difatCount, perSector));
        const std::size_t difatWanted =
            wanted > kHeaderFatSectors ? Ceil(wanted - kHeaderFatSectors, perSector - 1) : 0;
        if (wanted == fatCount && difatWanted == difatCount) break;
        fatCount = wanted;
        difatCount = difatWanted;
    }
    const std::vector<std::uint32_t> fatSectors = take(fatCount);
    const std::vector<std::uint32_t> difatSectors = take(difatCount);
    std::vector<std::uint32_t> fat(fatCount * perSector, kFree);
    for (const auto& chain : largeChains) Link(fat, chain);
    for (const auto* chain : {&miniContainer, &directory, &miniFatSectors}) Link(fat, *chain);
    // FAT and DIFAT sectors are marked with their own values in the FAT instead of chain links.
    for (const std::uint32_t sector : fatSectors) fat[sector] = kFatSector;
    for (const std::uint32_t sector : difatSectors) fat[sector] = kDifatSector;

    std::string out(sectorSize * (1 + std::size_t{sectorCount}), '\0');
    // The header takes the first sector-sized block, so sector n begins at sectorSize * (n + 1).
    const auto at = [&](std::uint32_t sector) { return sectorSize * (1 + std::size_t{sector}); };
    const auto putSectors = [&](const std::vector<std::uint32_t>& sectors,
                                const std::string& bytes) {
        for (std::size_t index = 0; index < sectors.size(); ++index) {
            // The last sector of a stream receives only the bytes that remain; the rest of it
            // stays zero.
            const std::size_t count = std::min(sectorSize, bytes.size() - index * sectorSize);
            out.replace(at(sectors[index]), count, bytes, index * sectorSize, count);
        }
    };
    const auto putTable = [&](const std::vector<std::uint32_t>& sectors,
                              const std::vector<std::uint32_t>& table) {
        for (std::size_t index = 0; index < table.size(); ++index)
            Put(out, at(sectors[index / perSector]) + 4 * (index % perSector), table[index], 4);
    };

    out.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    // Minor version, major version, byte-order mark, sector shift (9 or 12), and mini sector shift
    // 6, for 64 bytes.
    Put(out, 0x18, 0x3E, 2);
    Put(out, 0x1A, layout.MajorVersion, 2);
    Put(out, 0x1C, 0xFFFE, 2);
    Put(out, 0x1E, sectorSize == 4096 ? 12 : 9, 2);
    Put(out, 0x20, 6, 2);
    // The directory sector count is written only for version 4; for version 3 it stays zero.
    if (layout.MajorVersion == 4) Put(out, 0x28, directory.size(), 4);
    Put(out, 0x2C, fatCount, 4);
    Put(out, 0x30, directory.front(), 4);
    Put(out, 0x38, kMiniCutoff, 4);
    Put(out, 0x3C, miniFatSectors.empty() ? kEndOfChain : miniFatSectors.front(), 4);
    Put(out, 0x40, miniFatSectors.size(), 4);
    Put(out, 0x44, difatSectors.empty() ? kEndOfChain : difatSectors.front(), 4);
    Put(out, 0x48, difatCount, 4);
    for (std::size_t index = 0; index < kHeaderFatSectors; ++index)
        Put(out, 0x4C + 4 * index, index < fatCount ? fatSectors[index] : kFree, 4);
    std::vector<std::uint32_t> difat;
    for (std::size_t index = kHeaderFatSectors; index < fatCount; ++index) {
        difat.push_back(fatSectors[index]);
        // Every perSector-th slot is held back for the link to the next DIFAT sector; the links
        // are filled in below.
        if (difat.size() % perSector == perSector - 1) difat.push_back(kFree);  // the link
    }
    difat.resize(difatCount * perSector, kFree);
    for (std::size_t index = 0; index < difatCount; ++index)
        difat[index * perSector + perSector - 1] =
            index + 1 < difatCount ? difatSectors[index + 1] : kEndOfChain;
    putTable(difatSectors, difat);
    putTable(fatSectors, fat);
    putTable(miniFatSectors, miniFat);
    putSectors(miniContainer, miniStream);
    for (std::size_t index = 0; index < streams.size(); ++index)
        putSectors(largeChains[index], streams[index].second);

    // The streams hang off the root as a chain of right siblings: a lopsided tree, but one a
    // reader must walk all the same.
    std::string entries(directory.size() * sectorSize, '\0');
    for (std::size_t entry = 0; entry < entries.size() / kEntrySize; ++entry) {
        const std::size_t base = entry * kEntrySize;
        // Left sibling, right sibling and child start as "no entry"; the entries past the last
        // stream keep only these fields.
        for (const std::size_t field : {0x44, 0x48, 0x4C}) Put(entries, base + field, kFree, 4);
        if (entry > streams.size()) continue;
        const std::string& name = entry == 0 ? "Root Entry" : streams[entry - 1].first;
        for (std::size_t index = 0; index < name.size(); ++index)
            Put(entries, base + 2 * index, static_cast<unsigned char>(name[index]), 2);
        Put(entries, base + 0x40, 2 * (name.size() + 1), 2);
        // Type 5 marks the root storage, and type 2 marks a stream.
        Put(entries, base + 0x42, entry == 0 ? 5 : 2, 1);
        Put(entries, base + 0x43, 1, 1);  // black
        if (entry == 0) {
            if (!streams.empty()) Put(entries, base + 0x4C, 1, 4);
            // The root's start sector and size describe the mini stream container.
            Put(entries, base + 0x74, miniContainer.empty() ? kEndOfChain : miniContainer.front(),
                4);
            Put(entries, base + 0x78, miniStream.size(), 8);
        } else {
            if (entry < streams.size()) Put(entries, base + 0x48, entry + 1, 4);
            // The start is a mini sector or a regular sector, depending on the stream's size
            // compared with kMiniCutoff.
            Put(entries, base + 0x74, starts[entry - 1], 4);
            Put(entries, base + 0x78, streams[entry - 1].second.size(), 8);
        }
    }
    putSectors(directory, entries);
    return out;
}

}  // namespace cardinex::testing
