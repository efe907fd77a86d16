#include "fb2/save_to_fb2.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "core/error.h"
#include "core/maker_info.h"
#include "core/web_address.h"
#include "fb2_test_support.h"
#include "golden_file.h"
#include "recording_sink.h"
#include "test_law.h"

namespace cardinex::fb2 {
namespace {

using testing::Dump;
using testing::IsStrictFb2;
using testing::MakeUnreadable;
using testing::ReadFile;
using testing::SaveFb2File;
using testing::TempFolder;
using testing::WriteFile;

using cardinex::testing::TestLaw;
using Unit = cardinex::testing::TestUnit;

// The law of the worked example of the recognition, as the loader leaves it.
LawContent WorkedExample() {
    LawContent content =
        TestLaw("12.FZ",
                {"", "РОССИЙСКАЯ ФЕДЕРАЦИЯ", "", "ФЕДЕРАЛЬНЫЙ ЗАКОН", "", "О ПРИМЕРНОМ ЗАКОНЕ",
                 "Принят Государственной Думой", ""},
                {{0, kliHead, "1", "Общие положения и определения"},
                 {1,
                  kliChapter,
                  "1",
                  "Предмет",
                  "(в ред. закона от 2 мая 2001 года N 20-ФЗ)",
                  {"Настоящий закон определяет предмет\r\nи сферу своего действия & <цели>."}},
                 {1, kliChapter, "2", "Понятия"}});
    content.LawTitle = "О ПРИМЕРНОМ ЗАКОНЕ";
    return content;
}

// The golden files are kept with placeholders in place of the maker's addresses and of the
// web address's host name, so they hold whatever values the build was configured with. The
// whole address goes first: it contains the host name.
std::string WithMakerPlaceholders(std::string text) {
    for (const auto& [value, placeholder] :
         {std::pair{std::string(kMakerWebAddress), std::string("@MAKER_WEB_ADDRESS@")},
          std::pair{WebAddressHost(kMakerWebAddress), std::string("@MAKER_WEB_HOST@")},
          std::pair{std::string(kMakerEmail), std::string("@MAKER_EMAIL@")}}) {
        for (auto at = text.find(value); at != std::string::npos; at = text.find(value, at)) {
            text.replace(at, value.size(), placeholder);
            at += placeholder.size();
        }
    }
    return text;
}

// Compares with tests/fb2/golden/<name>, the maker's addresses written as placeholders.
void ExpectGolden(const std::string& bytes, const std::string& name) {
    cardinex::testing::ExpectMatchesGolden(
        WithMakerPlaceholders(bytes),
        std::filesystem::path(CARDINEX_TEST_DATA_DIR) / "fb2" / "golden" / name);
}

std::vector<std::string> ProgressOf(const RecordingSink& sink) {
    std::vector<std::string> progress;
    for (const std::string& call : sink.calls) {
        if (call.starts_with("progress:")) progress.push_back(call.substr(9));
    }
    return progress;
}

// Guards the whole file of the worked example with a cover, byte for byte, and the status calls
// of a four-item list.
TEST(SaveToFB2, WritesTheWorkedExampleAsTheGoldenFile) {
    TempFolder folder;
    WriteFile(folder / "cover.jpg", "\xFF\xD8\xFF\xE0 cover \xFF\xD9");
    RecordingSink sink;
    SaveFb2File(WorkedExample(), sink, (folder / "law.fb2").string(),
                (folder / "cover.jpg").string());

    const std::string written = ReadFile(folder / "law.fb2");
    ExpectGolden(written, "worked_example.fb2");
    EXPECT_TRUE(IsStrictFb2(written));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{
                              "status:Сохранение в формате FictionBook2 ...", "sub:", "progress:25",
                              "sub:Глава 1. Общие положения и определения", "progress:50",
                              "sub:Статья 1. Предмет", "progress:75", "sub:Статья 2. Понятия",
                              "progress:100"}));
}

// Guards the nesting by level, the ids (enclosing numbers, "." as "_"), the title with and
// without a revision note, and the progress of eight items with halves going to even.
TEST(SaveToFB2, NestsSectionsByLevel) {
    TempFolder folder;
    RecordingSink sink;
    SaveFb2File(TestLaw("123.FZ", {},
                        {{0, kliHead, "2", "A"},
                         {1, kliChapter, "5.1", "B", "введена", {"x", ""}},
                         {2, kliPart, "1", "C"},
                         {1, kliChapter, "6", "D"},
                         {0, kliHead, "3", "E"},
                         {1, kliParagraph, "7", "F"},
                         {1, kliParagraph, "7", "G"}}),
                sink, (folder / "law.fb2").string(), "");

    const std::string written = ReadFile(folder / "law.fb2");
    EXPECT_TRUE(IsStrictFb2(written));
    pugi::xml_document document;
    document.load_string(written.c_str());
    EXPECT_EQ(Dump(document.document_element().child("body")),
              "section[id=Tessola.123.FZ.2]{title{p(Глава 2. A)} "
              "section[id=Tessola.123.FZ.2.5_1]{title{p(Статья 5.1. B) emphasis(введена)} p(x) "
              "empty-line section[id=Tessola.123.FZ.2.5_1.1]{title{p(Часть 1. C)}}} "
              "section[id=Tessola.123.FZ.2.6]{title{p(Статья 6. D)}}} "
              "section[id=Tessola.123.FZ.3]{title{p(Глава 3. E)} "
              "section[id=Tessola.123.FZ.3.7]{title{p(§ 7. F)}} "
              "section[id=Tessola.123.FZ.3.7]{title{p(§ 7. G)}}}");
    EXPECT_EQ(ProgressOf(sink),
              (std::vector<std::string>{"12", "25", "38", "50", "62", "75", "88", "100"}));
}

// Guards the title-page-only law: full description, empty body, progress straight to 100.
TEST(SaveToFB2, ATitlePageAloneGivesAnEmptyBody) {
    TempFolder folder;
    RecordingSink sink;
    SaveFb2File(TestLaw("", {"Закон", ""}, {}), sink, (folder / "law.fb2").string(), "");

    const std::string written = ReadFile(folder / "law.fb2");
    EXPECT_TRUE(IsStrictFb2(written));
    pugi::xml_document document;
    document.load_string(written.c_str());
    EXPECT_EQ(WithMakerPlaceholders(Dump(document.document_element())),
              "description{title-info{genre(sci_juris) lang(ru) src-lang(ru) "
              "author{first-name(РФ) last-name(Законы)} book-title{p(Закон) empty-line}} "
              "document-info{id(Tessola.) program-used(Cardinex) "
              "author{first-name(@MAKER_WEB_HOST@) email(@MAKER_EMAIL@)}}} body");
    EXPECT_EQ(ProgressOf(sink), (std::vector<std::string>{"100"}));
}

// Guards that a cover name that is empty, names nothing or names a folder gives no cover and
// no message.
TEST(SaveToFB2, SkipsACoverThatIsNotThere) {
    TempFolder folder;
    RecordingSink plainSink;
    SaveFb2File(WorkedExample(), plainSink, (folder / "plain.fb2").string(), "");
    const std::string plain = ReadFile(folder / "plain.fb2");
    EXPECT_TRUE(IsStrictFb2(plain));
    EXPECT_EQ(plain.find("binary"), std::string::npos);
    EXPECT_EQ(plain.find("coverpage"), std::string::npos);

    for (const std::string& cover : {(folder / "missing.jpg").string(), folder.Path().string()}) {
        RecordingSink sink;
        SaveFb2File(WorkedExample(), sink, (folder / "law.fb2").string(), cover);
        EXPECT_EQ(ReadFile(folder / "law.fb2"), plain) << cover;
        EXPECT_EQ(sink.calls, plainSink.calls) << cover;
    }
}

// Guards that no failure writes a broken or partial file: an earlier target stays as it was
// and the progress never reaches 100.
TEST(SaveToFB2, AFailureLeavesAnEarlierFileUntouched) {
    TempFolder folder;
    MakeUnreadable(folder / "unreadable.jpg");
    std::vector<Unit> tooDeep;
    for (int level = 0; level <= 21; ++level) tooDeep.push_back({level, kliPart, "1", "P"});
    struct FailureCase {
        const char* name;
        LawContent content;
        std::string cover;
    };
    std::vector<FailureCase> cases;
    cases.push_back({"unreadable cover", WorkedExample(), (folder / "unreadable.jpg").string()});
    cases.push_back({"no content", LawContent{}, ""});
    cases.push_back({"deeper than level 20", TestLaw("L", {}, tooDeep), ""});
    cases.push_back({"no section one level up",
                     TestLaw("L", {}, {{0, kliHead, "1", "A"}, {2, kliChapter, "2", "B"}}), ""});
    cases.push_back({"enclosing section of an earlier branch",
                     TestLaw("L", {},
                             {{0, kliHead, "1", "A"},
                              {1, kliPart1, "1", "B"},
                              {0, kliHead, "2", "C"},
                              {2, kliChapter, "3", "D"}}),
                     ""});
    for (const FailureCase& c : cases) {
        const std::filesystem::path target = folder / "law.fb2";
        WriteFile(target, "earlier");
        RecordingSink sink;
        EXPECT_THROW(SaveFb2File(c.content, sink, target.string(), c.cover), Error) << c.name;
        EXPECT_EQ(ReadFile(target), "earlier") << c.name;
        EXPECT_FALSE(sink.calls.empty() || sink.calls.back() == "progress:100") << c.name;
    }
}

// Guards against a cover that hangs the export or fills the memory: a FIFO, a device and a file
// over 50 MB are refused with the cover's name, and the target stays as it was.
TEST(SaveToFB2, RefusesACoverThatIsNoRegularFileOrTooLarge) {
    TempFolder folder;
    const std::filesystem::path fifo = folder / "fifo.jpg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    const std::filesystem::path huge = folder / "huge.jpg";
    WriteFile(huge, "");
    std::filesystem::resize_file(huge, (std::uintmax_t{50} << 20) + 1);  // sparse: no disk used
    const std::pair<std::string, std::string> cases[] = {
        {fifo.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {huge.string(), "larger than 50 MB"},
    };
    const std::filesystem::path target = folder / "law.fb2";
    WriteFile(target, "earlier");
    for (const auto& [cover, problem] : cases) {
        RecordingSink sink;
        try {
            SaveFb2File(WorkedExample(), sink, target.string(), cover);
            ADD_FAILURE() << cover << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), cover);
            EXPECT_NE(std::string(error.what()).find(problem), std::string::npos) << error.what();
        }
        EXPECT_EQ(ReadFile(target), "earlier") << cover;
    }
}

}  // namespace
}  // namespace cardinex::fb2
