/*
 * Tests ZipArchive against archives built by ZipBytes: entries are read whole with Read and
 * through the two callbacks of ReadInPieces, and damaged archives must throw a FileError carrying
 * the archive's path. Damaged copies are made by overwriting header fields in place with Patch,
 * which writes the same value into the local header and the central directory entry so that the
 * two still agree, unless a test wants them to differ.
 */
#include "source/containers/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "core/error.h"
#include "zip_bytes.h"

namespace cardinex {
namespace {

// Text that deflates well but is no plain repetition, larger than the pieces an entry is
// unpacked in, so that a read takes several of them.
std::string LargeText() {
    std::string text;
    // Runs until the text reaches 600 << 10 = 614400 bytes; the line number makes each line
    // differ, so deflate cannot reduce the text to one repeated line.
    for (int line = 0; text.size() < (std::size_t{600} << 10); ++line) {
        text += "Статья " + std::to_string(line) + ". Текст статьи.\n";
    }
    return text;
}

// Overwrites the little-endian field of `width` bytes at `offset` of every ZIP header with
// `signature` (the local file header and the central directory entry of a one-entry archive).
void Patch(std::string& zip, std::string_view signature, std::size_t offset, std::uint32_t value,
           int width = 4) {
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 1)) {
        // Low byte first: the value 1000 at width 4 becomes E8 03 00 00.
        for (int i = 0; i < width; ++i) zip[at + offset + i] = static_cast<char>(value >> (8 * i));
    }
}

const std::string kLocalHeader("PK\x03\x04", 4);
const std::string kCentralEntry("PK\x01\x02", 4);

// An entry read whole and piece by piece, the pieces joined.
std::string ReadInPieces(const ZipArchive& archive, std::string_view name,
                         std::size_t limit = kMaxZipEntryBytes) {
    std::string room;
    std::string pieces;
    // The first callback is asked for a buffer of `size` bytes, and `room` is reallocated on each
    // request; the second reports how much of that buffer was filled. EXPECT_LE checks that the
    // archive never reports more bytes than the room it asked for.
    const bool found = archive.ReadInPieces(
        name,
        [&](std::size_t size) {
            room.assign(size, '\0');
            return room.data();
        },
        [&](std::size_t length) {
            EXPECT_LE(length, room.size());
            pieces.append(room, 0, length);
        },
        limit);
    EXPECT_TRUE(found) << name;
    return pieces;
}

TEST(ZipArchive, ReadsEntriesWholeAndInPieces) {
    const std::string text = LargeText();
    const std::string zip = ZipBytes({{"word/document.xml", text},
                                      {"word/media/image1.png", text, /*Stored=*/true},
                                      {"empty.xml", ""}});
    const ZipArchive archive(zip, "law.docx");
    EXPECT_EQ(archive.Read("WORD/document.xml"), text);  // names are told apart without case
    EXPECT_EQ(archive.Read("word/other.xml"), std::nullopt);
    // A missing entry makes ReadInPieces return false, just as Read returns nullopt.
    EXPECT_FALSE(archive.ReadInPieces(
        "word/other.xml", [](std::size_t) -> char* { return nullptr; }, [](std::size_t) {}));
    EXPECT_EQ(archive.DeclaredSize("word/document.xml"), text.size());
    // The deflated entry, the stored entry and the empty entry must each give the same bytes
    // whether read whole or in pieces.
    for (const char* name : {"word/document.xml", "word/media/image1.png", "empty.xml"}) {
        const std::string expected = std::string_view(name) == "empty.xml" ? "" : text;
        EXPECT_EQ(archive.Read(name), expected) << name;
        EXPECT_EQ(ReadInPieces(archive, name), expected) << name;
    }
}

// An entry never unpacks past what its header declares, nor past the limit, nor with a wrong
// checksum: a small damaged or hostile archive cannot grow into gigabytes. Whole or in pieces,
// a damaged entry is refused alike.
TEST(ZipArchive, RefusesDamagedEntriesAndThoseThatUnpackPastTheirCaps) {
    const std::string text = LargeText();
    const std::string zip = ZipBytes({{"word/document.xml", text}});
    // Each tuple holds the offset in the local header, the offset in the central entry, the value
    // and the width. The central entry has two more bytes before its fields, so in the standard
    // ZIP layout the flags are at 6 and 8, the method at 8 and 10, the CRC-32 at 14 and 16, and
    // the uncompressed size at 22 and 24.
    const auto patched =
        [&](std::initializer_list<std::tuple<std::size_t, std::size_t, std::uint32_t, int>>
                fields) {
            std::string copy = zip;
            for (const auto& [local, central, value, width] : fields) {
                Patch(copy, kLocalHeader, local, value, width);
                Patch(copy, kCentralEntry, central, value, width);
            }
            return copy;
        };
    std::string localHeaderDiffers = zip;
    Patch(localHeaderDiffers, kLocalHeader, 8, 12, 2);  // the method, in the local header only
    std::string cut = zip;
    // The local header comes first in the archive, so find lands on its name; adding the 17
    // characters of the name gives the first byte of the deflated data, as the header carries no
    // extra field.
    const std::size_t data = zip.find("word/document.xml") + 17;
    cut.replace(data + 1000, 200, std::string(200, '\xFF'));  // damage inside the deflated data

    struct Case {
        const char* name;
        std::string zip;
        std::size_t limit;
        std::string message;
    };
    // 400 << 20 is 400 MiB, more than the entry's compressed bytes could inflate to, so the entry
    // is refused before anything is unpacked. For damaged data only the entry name is checked,
    // because the rest of the message comes from the inflater.
    const Case cases[] = {
        {"size understated", patched({{22, 24, 1000, 4}}), kMaxZipEntryBytes,
         "word/document.xml unpacks past its declared size of 1000 bytes"},
        {"size overstated", patched({{22, 24, static_cast<std::uint32_t>(text.size() + 10), 4}}),
         kMaxZipEntryBytes, "word/document.xml unpacks to fewer bytes than its declared size"},
        {"more than deflate can make", patched({{22, 24, 400u << 20, 4}}), kMaxZipEntryBytes,
         "word/document.xml: it declares more bytes than its data can hold"},
        {"past the limit", zip, 1000, "word/document.xml would unpack to 1 MB"},
        {"wrong checksum", patched({{14, 16, 0x12345678, 4}}), kMaxZipEntryBytes,
         "word/document.xml: its checksum does not match its bytes"},
        {"damaged data", cut, kMaxZipEntryBytes, "word/document.xml"},
        {"local header differs", localHeaderDiffers, kMaxZipEntryBytes,
         "word/document.xml: its local header is damaged"},
        {"encrypted", patched({{6, 8, 1, 2}}), kMaxZipEntryBytes,
         "word/document.xml: the entry is encrypted"},
        {"another method", patched({{8, 10, 12, 2}}), kMaxZipEntryBytes,
         "word/document.xml: compressed by a method this program does not read (12)"},
        {"size that cannot be", patched({{22, 24, 0xFFFFFFFF, 4}}), kMaxZipEntryBytes,
         "damaged ZIP archive: an entry declares a size or offset that cannot be"},
    };
    for (const Case& c : cases) {
        // The archive is built inside the try, so an error raised while the directory is read
        // counts as much as one raised while the entry is read.
        for (const bool whole : {true, false}) {
            try {
                const ZipArchive archive(c.zip, "law.docx");
                if (whole) {
                    archive.Read("word/document.xml", c.limit);
                } else {
                    ReadInPieces(archive, "word/document.xml", c.limit);
                }
                ADD_FAILURE() << c.name << (whole ? " whole" : " in pieces") << ": no error";
            } catch (const FileError& error) {
                EXPECT_EQ(error.Path(), "law.docx") << c.name;
                EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                    << c.name << (whole ? " whole: " : " in pieces: ") << error.what();
            }
        }
    }
}

TEST(ZipArchive, RefusesArchivesWhoseDirectoryCannotBeRead) {
    const std::string zip = ZipBytes({{"word/document.xml", "<w:document/>"}});
    std::string directoryMoved = zip;
    // In the end-of-central-directory record, offset 16 holds the directory's start offset; adding
    // 7 to its low byte points it at bytes that are not a directory entry. The other two inputs
    // are not a ZIP at all, and an archive whose last 10 bytes, part of that record, are cut off.
    const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    directoryMoved[end + 16] = static_cast<char>(directoryMoved[end + 16] + 7);
    for (const std::string& bytes :
         {std::string("plain text"), zip.substr(0, zip.size() - 10), directoryMoved}) {
        try {
            const ZipArchive archive(bytes, "law.docx");
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_STREQ(error.what(),
                         "law.docx: damaged ZIP archive: its central directory is missing or "
                         "unreadable");
        }
    }
}

}  // namespace
}  // namespace cardinex
