/*
 * Tests the compound-file reader on files that WriteCompoundFile builds in memory. It covers
 * reading large and small streams of both versions by name, headers that list the allocation table
 * in extra sectors, in-place views, size limits, and a range of damaged files. Each damaged file
 * must end in a FileError naming the file. The damage is made by patching bytes at places that
 * SectorAt, EntryAt, FatAt and MiniFatAt compute the way the writer lays out a version 3 file.
 */
#include "source/containers/compound_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "compound_file_writer.h"
#include "core/error.h"

namespace cardinex {
namespace {

using testing::CompoundFileLayout;
using testing::WriteCompoundFile;

// Bytes that differ from sector to sector, so a sector read out of place shows.
std::string Numbered(std::size_t size, const std::string& tag) {
    // Numbered(8, "t") builds "t0 t1 t2 " and cuts it to 8 bytes, giving "t0 t1 t2". The growing
    // numbers keep any two sectors of one stream different.
    std::string bytes;
    for (int number = 0; bytes.size() < size; ++number) bytes += tag + std::to_string(number) + ' ';
    bytes.resize(size);
    return bytes;
}

// 10000 bytes fill 20 sectors of 512 bytes, the last one partly. The damage cases below link into
// sectors 9 and 19 of this stream.
const std::string kLarge = Numbered(10000, "w");
const std::string kSmall = Numbered(300, "t");
const std::string kOtherLarge = Numbered(5000, "o");

// Reads four bytes, least significant first: bytes 01 02 00 00 give 0x201.
std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index)
        value = value << 8 | static_cast<unsigned char>(bytes[at + index]);
    return value;
}

// Writes the value least significant byte first, the inverse of Get32.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int index = 0; index < 4; ++index)
        bytes[at + index] = static_cast<char>(value >> 8 * index);
}

// Places in a version 3 file as the writer lays it out: the directory's entries lie in its
// first sector, the allocation table's first 128 entries in its first sector.
std::size_t SectorAt(std::uint32_t sector) { return 512 * (1 + std::size_t{sector}); }
// Each entry takes 128 bytes from the sector that the header word at 0x30 names. With that sector
// at 3, entry 1 starts at 512 × 4 + 128 = 2176.
std::size_t EntryAt(const std::string& file, int entry) {
    return SectorAt(Get32(file, 0x30)) + 128 * entry;
}
// Each table entry is four bytes, so sector 5's link lies 20 bytes into the table's first sector.
std::size_t FatAt(const std::string& file, std::uint32_t sector) {
    return SectorAt(Get32(file, 0x4C)) + 4 * sector;
}
std::size_t MiniFatAt(const std::string& file, std::uint32_t sector) {
    return SectorAt(Get32(file, 0x3C)) + 4 * sector;
}

// A large stream (entry 1) and a small one (entry 2).
std::string TwoStreams(const CompoundFileLayout& layout = {}) {
    return WriteCompoundFile({{"WordDocument", kLarge}, {"1Table", kSmall}}, layout);
}

TEST(CompoundFile, ReadsLargeAndSmallStreamsOfEitherVersion) {
    for (const int version : {3, 4}) {
        const std::string bytes =
            WriteCompoundFile({{"WordDocument", kLarge}, {"1Table", kSmall}, {"Empty", ""}},
                              {.MajorVersion = version});
        const CompoundFile file(bytes, "law.doc");
        EXPECT_EQ(file.ReadStream("worddocument"), kLarge) << version;  // names without case
        EXPECT_EQ(file.ReadStream("1Table"), kSmall) << version;
        EXPECT_EQ(file.ReadStream("Empty"), "") << version;
        EXPECT_FALSE(file.HasStream("0Table")) << version;
        // A missing stream gives nullopt rather than an error.
        EXPECT_EQ(file.ReadStream("0Table"), std::nullopt) << version;
    }
}

// The allocation table's sectors past the header's 109 are listed in a chain of sectors.
TEST(CompoundFile, ReadsAnAllocationTableListedBeyondTheHeader) {
    const std::string bytes = TwoStreams({.MinFatSectors = 300});
    // 300 table sectors: 109 are listed in the header, 127 in the first list sector because its
    // last four bytes link on, and the remaining 64 in the second.
    ASSERT_EQ(Get32(bytes, 0x48), 2u);  // two list sectors: 109 + 127 + 64
    const CompoundFile file(bytes, "law.doc");
    EXPECT_EQ(file.ReadStream("WordDocument"), kLarge);
    EXPECT_EQ(file.ReadStream("1Table"), kSmall);
}

// A stream in one piece is used where it lies; one in scattered sectors is copied.
TEST(CompoundFile, ViewsAStreamInPlaceOnlyWhereItLiesInOnePiece) {
    for (const bool interleaved : {false, true}) {
        const std::string bytes =
            WriteCompoundFile({{"WordDocument", kLarge}, {"Data", kOtherLarge}, {"1Table", kSmall}},
                              {.InterleaveLargeStreams = interleaved});
        const CompoundFile file(bytes, "law.doc");
        for (const auto& [name, expected] :
             {std::pair{"WordDocument", kLarge}, {"Data", kOtherLarge}, {"1Table", kSmall}}) {
            std::string storage;
            const std::optional<std::string_view> view = file.ReadStreamView(name, storage);
            ASSERT_TRUE(view) << name;
            EXPECT_EQ(*view, expected) << name;
            // A view inside bytes means the stream was used where it lies. Otherwise it was copied
            // into storage, so storage stays empty exactly when the view is in place.
            const bool inPlace = view->data() >= bytes.data() &&
                                 view->data() + view->size() <= bytes.data() + bytes.size();
            // With the large streams interleaved, only the 300-byte stream, under 4096 bytes, is
            // still expected in place.
            EXPECT_EQ(inPlace, !interleaved || expected.size() < 4096) << name << interleaved;
            EXPECT_EQ(storage.empty(), inPlace) << name << interleaved;
        }
    }
}

// Version 3 sizes have 32 bits; the high half of the field may hold anything there.
TEST(CompoundFile, IgnoresTheHighHalfOfAVersion3Size) {
    std::string bytes = TwoStreams();
    Put32(bytes, EntryAt(bytes, 1) + 0x7C, 0xDEADBEEF);
    EXPECT_EQ(CompoundFile(bytes, "law.doc").ReadStream("WordDocument"), kLarge);
    std::string version4 = TwoStreams({.MajorVersion = 4});
    // Version 4 sectors are 4096 bytes with the header padded to one sector, so entry 1 lies at
    // 4096 × (1 + first directory sector) + 128. There a high half of 1 makes the size too large,
    // and the read fails.
    const std::size_t entry = 4096 * (1 + std::size_t{Get32(version4, 0x30)}) + 128;
    Put32(version4, entry + 0x7C, 1);
    EXPECT_THROW(CompoundFile(version4, "law.doc").ReadStream("WordDocument"), FileError);
}

// A sibling number past the directory's end leads nowhere; the other streams are read.
TEST(CompoundFile, ReadsTheStreamsBesideALinkPastTheDirectory) {
    std::string bytes = TwoStreams();
    // Entry 2's sibling link is set to 77, past the entries the directory holds.
    Put32(bytes, EntryAt(bytes, 2) + 0x44, 77);
    const CompoundFile file(bytes, "law.doc");
    EXPECT_EQ(file.ReadStream("WordDocument"), kLarge);
    EXPECT_EQ(file.ReadStream("1Table"), kSmall);
}

TEST(CompoundFile, RefusesAStreamOverTheLimit) {
    const std::string bytes = TwoStreams();
    const CompoundFile file(bytes, "law.doc");
    // The limit is inclusive: a stream exactly at it is read, and one byte more is refused.
    EXPECT_EQ(file.ReadStream("WordDocument", kLarge.size()), kLarge);
    EXPECT_THROW(file.ReadStream("WordDocument", kLarge.size() - 1), FileError);
}

std::string Changed(std::string bytes, const std::function<void(std::string&)>& change) {
    change(bytes);
    return bytes;
}

// Every kind of damage gives an error naming the file, never a crash, a hang or a huge
// allocation.
TEST(CompoundFile, RefusesDamagedFiles) {
    const std::string good = TwoStreams();
    const std::string withList = TwoStreams({.MinFatSectors = 300});
    // Reads entry 1's starting sector, the first sector of the large stream.
    const auto largeStart = [](const std::string& b) { return Get32(b, EntryAt(b, 1) + 0x74); };
    struct BadCase {
        const char* name;
        std::string bytes;
    };
    // Most cases patch one word of a good file. The stream-chain cases rely on kLarge's 20 sectors
    // following one another from largeStart: sector 19 linking back to the start makes a loop, and
    // sector 9 ending the chain leaves only 5120 of 10000 bytes reachable.
    const BadCase cases[] = {
        {"empty", ""},
        {"header cut short", good.substr(0, 300)},
        {"wrong signature", Changed(good, [](std::string& b) { b[7] = 'X'; })},
        {"sectors of 1024 bytes", Changed(good, [](std::string& b) { b[0x1E] = 10; })},
        {"small sectors of 128 bytes", Changed(good, [](std::string& b) { b[0x20] = 7; })},
        {"allocation table larger than the file",
         Changed(good, [](std::string& b) { Put32(b, 0x2C, 0x00FFFFFF); })},
        {"allocation table sector past the end",
         Changed(good, [](std::string& b) { Put32(b, 0x4C, 99999); })},
        {"allocation table list loops", Changed(withList,
                                                [](std::string& b) {
                                                    const std::uint32_t list = Get32(b, 0x44);
                                                    // The last four bytes of a 512-byte list sector link
                                                    // to the next one; pointing them at the sector
                                                    // itself makes a loop.
                                                    Put32(b, SectorAt(list) + 508, list);
                                                })},
        {"allocation table list leaves the file",
         Changed(withList, [](std::string& b) { Put32(b, 0x44, 0xFFFFFFFA); })},
        {"file cut inside the allocation table", good.substr(0, FatAt(good, 0) + 100)},
        {"directory chain loops", Changed(good,
                                          [](std::string& b) {
                                              const std::uint32_t directory = Get32(b, 0x30);
                                              // The directory's first sector is made to link to
                                              // itself in the allocation table.
                                              Put32(b, FatAt(b, directory), directory);
                                          })},
        {"first entry no root", Changed(good, [](std::string& b) { b[EntryAt(b, 0) + 0x42] = 1; })},
        {"directory loops",
         Changed(good, [](std::string& b) { Put32(b, EntryAt(b, 2) + 0x44, 1); })},
        {"directory loops to the root",
         Changed(good, [](std::string& b) { Put32(b, EntryAt(b, 2) + 0x44, 0); })},
        {"stream chain loops",
         Changed(good,
                 [&](std::string& b) { Put32(b, FatAt(b, largeStart(b) + 19), largeStart(b)); })},
        {"stream chain ends early",
         Changed(good, [&](std::string& b) { Put32(b, FatAt(b, largeStart(b) + 9), 0xFFFFFFFE); })},
        {"stream chain runs into a free sector",
         Changed(good, [&](std::string& b) { Put32(b, FatAt(b, largeStart(b) + 9), 0xFFFFFFFF); })},
        {"stream size larger than its chain",
         Changed(good, [](std::string& b) { Put32(b, EntryAt(b, 1) + 0x78, 20000); })},
        {"stream starts past the file",
         Changed(good, [](std::string& b) { Put32(b, EntryAt(b, 1) + 0x74, 5000); })},
        {"small stream chain loops",
         Changed(good, [](std::string& b) { Put32(b, MiniFatAt(b, 4), 0); })},
        {"small stream starts past the small sectors",
         Changed(good, [](std::string& b) { Put32(b, EntryAt(b, 2) + 0x74, 8); })},
        {"small sectors' container past the file",
         Changed(good, [](std::string& b) { Put32(b, EntryAt(b, 0) + 0x74, 99999); })},
        {"small-sector table past the file",
         Changed(good, [](std::string& b) { Put32(b, 0x3C, 99999); })},
    };
    // Both streams are read so that damage in either the large or the small area is reached. A
    // FileError with another message, or no error at all, fails the case, and an exception of
    // another type escapes and fails the test.
    for (const BadCase& c : cases) {
        try {
            const CompoundFile file(c.bytes, "bad.doc");
            file.ReadStream("WordDocument");
            file.ReadStream("1Table");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("bad.doc: damaged compound file"))
                << c.name << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace cardinex
