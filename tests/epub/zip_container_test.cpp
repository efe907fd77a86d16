#include "epub/zip_container.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>

#include "epub_book.h"
#include "scratch_folder.h"

namespace cardinex::epub {
namespace {

std::string Container(const std::vector<std::pair<std::string, std::string>>& files,
                      ConversionTime time = std::chrono::sys_days(std::chrono::year(2026) / 12 /
                                                                  17)) {
    std::string bytes;
    ZipContainer container([&](std::string_view piece) { bytes += piece; }, time);
    for (const auto& [path, content] : files) container.Add(path, content);
    container.Finish();
    return bytes;
}

// Bytes that deflating cannot make smaller, as those of a picture.
std::string Noise(std::size_t size) {
    std::mt19937 random(3);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A ZIP reader finds every file with its bytes, its name in UTF-8, and the mimetype first, also
// past the 65,535 entries that the classic end record counts, and files larger than the pieces
// that headers are gathered into. The mimetype is stored, as are files that deflating would not
// make smaller; the others are deflated.
TEST(ZipContainer, IsReadBackWholeByAZipReader) {
    const std::string large(200'000, 'L');
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {},
        {{"a.xhtml", "<a/>"},
         {"Глава.xhtml", "глава"},
         {"big", large},
         {"empty", ""},
         {"noise", Noise(100'000)},
         {"text", "Статья 1. " + std::string(1000, 'x')}},
        [] {
            std::vector<std::pair<std::string, std::string>> many;
            for (int i = 0; i < 70'000; ++i)
                many.emplace_back("f" + std::to_string(i), std::to_string(i));
            return many;
        }(),
    };
    cardinex::testing::ScratchFolder scratch;
    for (const auto& files : cases) {
        const std::string path = scratch.PathOf("container.zip");
        const std::string bytes = Container(files);
        std::ofstream(path, std::ios::binary) << bytes;
        // Readers differ in whether they trust the count of the end record: past 65,535 it
        // says 0xFFFF, and the 64-bit record before it (56 bytes, then a 20-byte locator) counts.
        const std::string_view end = std::string_view(bytes).substr(bytes.size() - 22);
        const std::uint32_t count =
            static_cast<std::uint8_t>(end[10]) | static_cast<std::uint8_t>(end[11]) << 8;
        if (files.size() + 1 > 0xFFFF) {
            EXPECT_EQ(count, 0xFFFFu);
            const std::string_view record = std::string_view(bytes).substr(bytes.size() - 98, 56);
            EXPECT_EQ(record.substr(0, 4), "PK\x06\x06");
            std::uint64_t zip64Count = 0;
            for (int i = 7; i >= 0; --i)
                zip64Count = zip64Count << 8 | static_cast<std::uint8_t>(record[32 + i]);
            EXPECT_EQ(zip64Count, files.size() + 1);
        } else {
            EXPECT_EQ(count, files.size() + 1);
        }
        const cardinex::testing::EpubBook book(path);
        ASSERT_EQ(book.Entries().size(), files.size() + 1);
        EXPECT_EQ(book.Entries()[0].Name, "mimetype");
        EXPECT_EQ(book.Entries()[0].Bytes, "application/epub+zip");
        EXPECT_TRUE(book.Entries()[0].Stored);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto& entry = book.Entries()[i + 1];
            ASSERT_EQ(entry.Name, files[i].first);
            ASSERT_EQ(entry.Bytes, files[i].second) << entry.Name;
            // Only these are long enough and repetitive enough to shrink.
            const bool deflated = entry.Name == "big" || entry.Name == "text";
            EXPECT_EQ(entry.Stored, !deflated) << entry.Name;
        }
    }
}

std::uint16_t Field16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Entries are dated in local time (here UTC) to the two seconds that the format holds, and a
// clock outside the years it counts (1980 to 2107) gives the nearer end.
TEST(ZipContainer, DatesEntriesWithinTheYearsTheFormatCounts) {
    setenv("TZ", "UTC", 1);
    tzset();
    using std::chrono::sys_days, std::chrono::year;
    const struct {
        ConversionTime time;
        std::uint16_t dosTime;
        std::uint16_t dosDate;
    } cases[] = {
        {sys_days(year(2026) / 12 / 17) + std::chrono::seconds(5 * 3600 + 30 * 60 + 11),
         (5 << 11) | (30 << 5) | 5, (46 << 9) | (12 << 5) | 17},
        {sys_days(year(1970) / 1 / 1), 0, (1 << 5) | 1},
        {sys_days(year(2200) / 6 / 1), (23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31},
    };
    for (const auto& expected : cases) {
        const std::string bytes = Container({}, expected.time);
        EXPECT_EQ(Field16(bytes, 10), expected.dosTime);
        EXPECT_EQ(Field16(bytes, 12), expected.dosDate);
    }
}

}  // namespace
}  // namespace cardinex::epub
