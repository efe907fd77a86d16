#include "source/containers/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/error.h"
#include "zip_bytes.h"

namespace cardinex {
namespace {

// Text that deflates well but is no plain repetition, larger than the pieces an entry is
// unpacked in, so that a read takes several of them.
std::string LargeText() {
    std::string text;
    for (int line = 0; text.size() < (std::size_t{600} << 10); ++line) {
        text += "Статья " + std::to_string(line) + ". Текст статьи.\n";
    }
    return text;
}

// Overwrites the 32-bit little-endian field at `offset` of every ZIP header with `signature`
// (the local file header and the central directory entry of a one-entry archive).
void Patch(std::string& zip, std::string_view signature, std::size_t offset, std::uint32_t value) {
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 1)) {
        for (int i = 0; i < 4; ++i) zip[at + offset + i] = static_cast<char>(value >> (8 * i));
    }
}

const std::string kLocalHeader("PK\x03\x04", 4);
const std::string kCentralEntry("PK\x01\x02", 4);

TEST(ZipArchive, ReadsAnEntryWholeAndInPieces) {
    const std::string text = LargeText();
    const std::string zip = ZipBytes({{"word/document.xml", text}});
    const ZipArchive archive(zip, "law.docx");
    EXPECT_EQ(archive.Read("WORD/document.xml"), text);  // names are told apart without case
    EXPECT_EQ(archive.Read("word/other.xml"), std::nullopt);

    std::string room;
    std::string pieces;
    int count = 0;
    const bool found = archive.ReadInPieces(
        "word/document.xml",
        [&](std::size_t size) {
            room.assign(size, '\0');
            return room.data();
        },
        [&](std::size_t length) {
            ASSERT_LE(length, room.size());
            pieces.append(room, 0, length);
            ++count;
        });
    EXPECT_TRUE(found);
    EXPECT_GT(count, 1);
    EXPECT_EQ(pieces, text);
}

// An entry never unpacks past what its header declares, nor past the limit, nor with a wrong
// checksum: a small damaged or hostile archive cannot grow into gigabytes.
TEST(ZipArchive, RefusesEntriesThatUnpackPastTheirCaps) {
    const std::string text = LargeText();
    const std::string zip = ZipBytes({{"word/document.xml", text}});
    std::string understated = zip;
    Patch(understated, kCentralEntry, 24, 1000);  // uncompressed size
    Patch(understated, kLocalHeader, 22, 1000);
    std::string impossibleSize = zip;
    Patch(impossibleSize, kCentralEntry, 24, 0xFFFFFFFF);  // the 64-bit marker, no 64-bit field
    std::string wrongChecksum = zip;
    Patch(wrongChecksum, kCentralEntry, 16, 0x12345678);  // CRC-32
    Patch(wrongChecksum, kLocalHeader, 14, 0x12345678);

    struct Case {
        const char* name;
        std::string zip;
        std::size_t limit;
        std::string message;
    };
    const Case cases[] = {
        {"size understated", understated, kMaxZipEntryBytes,
         "word/document.xml unpacks past its declared size of 1000 bytes"},
        {"past the limit", zip, 1000, "word/document.xml would unpack to 1 MB"},
        {"wrong checksum", wrongChecksum, kMaxZipEntryBytes, "word/document.xml: "},
        {"size that cannot be", impossibleSize, kMaxZipEntryBytes,
         "damaged ZIP archive: an entry declares a size or offset that cannot be"},
    };
    for (const Case& c : cases) {
        try {
            const ZipArchive archive(c.zip, "law.docx");
            archive.Read("word/document.xml", c.limit);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), "law.docx") << c.name;
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace cardinex
