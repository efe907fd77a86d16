#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/book_title.h"
#include "core/conversion_time.h"
#include "core/cover_picture.h"
#include "core/error.h"
#include "scratch_folder.h"
#include "test_law.h"

namespace cardinex {
namespace {

TEST(ConversionTime, WritesDateAndTimeInUtc) {
    using namespace std::chrono;
    // 29 February 2024, 23:59:58 UTC, and the first second of the epoch.
    const ConversionTime leapDay = sys_days(2024y / February / 29) + 23h + 59min + 58s;
    EXPECT_EQ(IsoDate(leapDay), "2024-02-29");
    EXPECT_EQ(IsoDateTime(leapDay), "2024-02-29T23:59:58Z");
    EXPECT_EQ(IsoDateTime(ConversionTime{}), "1970-01-01T00:00:00Z");
}

TEST(BookTitle, IsTheLawTitleElseTheTitlePageElseAWord) {
    LawContent content = testing::TestLaw("L", {"", " ФЕДЕРАЛЬНЫЙ ЗАКОН ", "", "О ЗАКОНЕ"}, {});
    EXPECT_EQ(BookTitle(content), "ФЕДЕРАЛЬНЫЙ ЗАКОН О ЗАКОНЕ");
    content.LawTitle = " О ЗАКОНЕ\t";
    EXPECT_EQ(BookTitle(content), "О ЗАКОНЕ");
    EXPECT_EQ(BookTitle(testing::TestLaw("L", {"", " "}, {})), "Закон");
}

// The type comes from the first bytes, never from the name; anything else is refused by name.
TEST(CoverPicture, TellsJpegAndPngByTheirFirstBytesAndRefusesOthers) {
    testing::ScratchFolder scratch;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(scratch.PathOf(name), std::ios::binary) << bytes;
        return scratch.PathOf(name);
    };
    const CoverPicture jpeg = ReadCoverPicture(write("a.png", "\xFF\xD8\xFF\xE0 jpeg"));
    EXPECT_EQ(jpeg.MediaType, "image/jpeg");
    EXPECT_EQ(jpeg.Extension, "jpg");
    EXPECT_EQ(jpeg.Bytes, "\xFF\xD8\xFF\xE0 jpeg");
    const CoverPicture png = ReadCoverPicture(write("b.jpg", "\x89PNG\r\n\x1A\n png"));
    EXPECT_EQ(png.MediaType, "image/png");
    EXPECT_EQ(png.Extension, "png");

    for (const std::string& bytes : {std::string("GIF89a"), std::string(""),
                                     std::string("\xFF\xD8", 2), std::string("\x89PNG\r\n")}) {
        const std::string path = write("c.jpg", bytes);
        try {
            ReadCoverPicture(path);
            ADD_FAILURE() << "accepted " << bytes;
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), path);
            EXPECT_STREQ(error.what(),
                         (path + ": the cover is neither a JPEG nor a PNG picture").c_str());
        }
    }
}

}  // namespace
}  // namespace cardinex
