/*
 * Builds a sample law for the Annotara writer's tests, saves it into a folder and reads the
 * written files back. SampleLaw gives a title page of blank and heading lines, a head and two
 * chapters, one of which has a paragraph split by CR LF and a revision note. SaveAndCommit stages
 * the outputs and commits them, so the files stand under their final names before a test reads
 * them. ReadParsed checks the bytes with a strict XML parser and returns them decoded from
 * Windows-1251 to UTF-8.
 */
#include "annotara_fixture.h"

#include "annotara/save_to_annotara.h"
#include "core/file_bytes.h"
#include "strict_xml.h"
#include "windows1251_decoder.h"

namespace cardinex::annotara {

TContentItem& AddUnit(LawContent& content, std::int32_t level, TKindLawItem kind,
                      std::string number, std::string caption,
                      std::initializer_list<std::string> lines, std::string revisionNote) {
    // The item is returned by reference, so a caller can set more fields after this call.
    TContentItem& item = content.AddItem();
    item.Level = level;
    item.Kind = kind;
    item.Number = std::move(number);
    item.Caption = std::move(caption);
    item.RevisionNote = std::move(revisionNote);
    item.Lines = lines;
    return item;
}

LawContent SampleLaw() {
    LawContent content;
    content.LawNumber = "12.FZ";
    content.LawTitle = "О ПРИМЕРНОМ ЗАКОНЕ";
    TContentItem& title = content.AddItem();
    title.Caption = "Титульная страница";
    title.Lines = {"",
                   "РОССИЙСКАЯ ФЕДЕРАЦИЯ",
                   "",
                   "ФЕДЕРАЛЬНЫЙ ЗАКОН",
                   "",
                   "О ПРИМЕРНОМ ЗАКОНЕ",
                   "Принят Государственной Думой",
                   ""};
    AddUnit(content, 0, kliHead, "1", "Общие положения и определения");
    AddUnit(content, 1, kliChapter, "1", "Предмет",
            {"Настоящий закон регулирует отношения,\r\nсвязанные с примерами."},
            "(в ред. закона от 2 мая 2001 года N 20-ФЗ)");
    AddUnit(content, 1, kliChapter, "2", "Понятия");
    return content;
}

void SaveAndCommit(const LawContent& content, StatusSink& sink, const std::string& folder) {
    commit::StagedFiles outputs;
    SaveToAnnotara(content, sink, folder, outputs);
    outputs.Commit();
}

std::string AnnotaraFolderTest::Read(const std::string& name) const {
    return ReadFileBytes(PathOf(name));
}

std::string AnnotaraFolderTest::ReadParsed(const std::string& name) const {
    const std::string bytes = Read(name);
    const testing::StrictXml parsed(bytes);
    // EXPECT_TRUE does not end the test, so a malformed file is reported and its text is still
    // returned for the later checks.
    EXPECT_TRUE(parsed.WellFormed()) << name << ": " << parsed.Errors();
    return cardinex::testing::Windows1251ToUtf8(bytes);
}

}  // namespace cardinex::annotara
