#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "recognize/load_document.h"
#include "source/file_opener.h"

namespace cardinex {
namespace {

// Real law documents read with the current profile give the number the document states, the
// act's name as the title, and as many units of each kind as the document's text export has
// heading lines (counted by law-outline-reference).
TEST(CurrentProfileOnRealLaws, FindsNumberTitleAndEveryUnit) {
    const std::filesystem::path laws = std::filesystem::path(CARDINEX_CORPUS_DIR) / "laws";
    if (!std::filesystem::exists(laws)) GTEST_SKIP() << laws << " is absent";
    const struct {
        const char* file;
        const char* number;
        const char* title;
        std::array<int, kKindCount>
            units;  // by TKindLawItem: -, part, chapter, section, §, article
    } cases[] = {
        {"pshenopro+moslift/"
         "Жилищный_кодекс_Российской_Федерации_от_29_12_2004_N_188_ФЗ.rtf",
         "188.FZ",
         "ЖИЛИЩНЫЙ КОДЕКС РОССИЙСКОЙ ФЕДЕРАЦИИ",
         {0, 0, 21, 12, 0, 243}},
        // The document states no number of its own; 168-ФЗ heads its amendment list.
        {"MarPeh+new.miac-io.ru/fz_prokuratura.rtf",
         "",
         "О ПРОКУРАТУРЕ РОССИЙСКОЙ ФЕДЕРАЦИИ",
         {0, 0, 4, 7, 0, 72}},
        {"pshenopro+moslift/"
         "Постановление_Правительства_РФ_от_16_11_2016_N_1204_Об_утверждении.rtf",
         "1204",
         "ОБ УТВЕРЖДЕНИИ ПРАВИЛ ПРОВЕДЕНИЯ ЦЕНТРОМ ОЦЕНКИ КВАЛИФИКАЦИЙ НЕЗАВИСИМОЙ ОЦЕНКИ "
         "КВАЛИФИКАЦИИ В ФОРМЕ ПРОФЕССИОНАЛЬНОГО ЭКЗАМЕНА",
         {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = laws / c.file;
        if (!std::filesystem::exists(path)) continue;
        FileDocumentOpener opener;
        IdleStatusSink sink;
        TLawContent content;
        LoadDocument(content, opener, sink, path.string(), RecognitionProfile::rpCurrent);
        EXPECT_EQ(content.LawNumber, c.number) << c.file;
        EXPECT_EQ(content.LawTitle, c.title) << c.file;
        std::array<int, kKindCount> units{};
        for (std::int32_t i = 1; i < content.ItemCount(); ++i) ++units[content.GetItem(i).Kind];
        EXPECT_EQ(units, c.units) << c.file;
    }
}

}  // namespace
}  // namespace cardinex
