#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "recognize/load_document.h"
#include "source/file_opener.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// What a law document must give with the current profile: the number the document states
// (after MapNameChars), the act's name, and as many units of each kind as the lines of its text
// export that law-outline-reference counts as headings, less those it quotes into another act.
struct LawOutline {
    const char* file;
    const char* number;
    const char* title;
    // By TKindLawItem: -, part, chapter, section, §, article, the act's text, approved document,
    // appendix, roman-numbered section.
    std::array<int, kKindCount> units;
};

void ExpectOutline(const fs::path& folder, const LawOutline& expected) {
    const fs::path path = folder / expected.file;
    FileDocumentOpener opener;
    IdleStatusSink sink;
    LawContent content;
    LoadDocument(content, opener, sink, path.string(), RecognitionProfile::rpCurrent);
    EXPECT_EQ(content.LawNumber, expected.number) << expected.file;
    EXPECT_EQ(content.LawTitle, expected.title) << expected.file;
    std::array<int, kKindCount> units{};
    for (std::int32_t i = 1; i < content.ItemCount(); ++i) ++units[content.GetItem(i).Kind];
    EXPECT_EQ(units, expected.units) << expected.file;
}

// Laws made in today's layouts by scripts/make-layout-law from the .txt beside each.
TEST(CurrentProfile, ReadsTheLayoutsOfTodaysLaws) {
    const LawOutline laws[] = {
        // The reference counts 4 articles: 2 of them stand in the text quoted into the Code.
        {"amending-law.rtf",
         "98.FZ",
         "О ВНЕСЕНИИ ИЗМЕНЕНИЙ В ОТДЕЛЬНЫЕ ЗАКОНОДАТЕЛЬНЫЕ АКТЫ РОССИЙСКОЙ ФЕДЕРАЦИИ",
         {0, 0, 0, 0, 0, 2}},
        {"city-code.rtf",
         "45",
         "КОДЕКС ГОРОДА МОСКВЫ ОБ АДМИНИСТРАТИВНЫХ ПРАВОНАРУШЕНИЯХ",
         {0, 2, 2, 2, 1, 4}},
        {"municipal-decree.rtf",
         "241.па",
         "ОБ УТВЕРЖДЕНИИ ПОРЯДКА РАССМОТРЕНИЯ ОБРАЩЕНИЙ ГРАЖДАН",
         {0, 0, 2, 0, 0, 0, 1}},
        {"regional-decision.rtf",
         "9",
         "О ПОРЯДКЕ ПРОВЕДЕНИЯ ПУБЛИЧНЫХ СЛУШАНИЙ",
         {0, 0, 0, 0, 0, 3, 1}},
    };
    for (const LawOutline& law : laws) {
        ExpectOutline(fs::path(CARDINEX_TEST_DATA_DIR) / "recognize" / "laws", law);
    }
}

// The law documents of the shared corpus that the readers read.
TEST(CurrentProfile, ReadsTheRealLawsOfTheCorpus) {
    const fs::path laws = fs::path(CARDINEX_CORPUS_DIR) / "laws";
    if (!fs::exists(laws)) GTEST_SKIP() << laws << " is absent";
    const LawOutline corpus[] = {
        {"pshenopro+moslift/Жилищный_кодекс_Российской_Федерации_от_29_12_2004_N_188_ФЗ.rtf",
         "188.FZ",
         "ЖИЛИЩНЫЙ КОДЕКС РОССИЙСКОЙ ФЕДЕРАЦИИ",
         {0, 0, 21, 12, 0, 243}},
        // The document states no number of its own; 168-ФЗ heads its amendment list.
        {"MarPeh+new.miac-io.ru/fz_prokuratura.rtf",
         "",
         "О ПРОКУРАТУРЕ РОССИЙСКОЙ ФЕДЕРАЦИИ",
         {0, 0, 4, 7, 0, 72}},
        {"pshenopro+moslift/Постановление_Правительства_РФ_от_16_11_2016_N_1204_Об_утверждении.rtf",
         "1204",
         "ОБ УТВЕРЖДЕНИИ ПРАВИЛ ПРОВЕДЕНИЯ ЦЕНТРОМ ОЦЕНКИ КВАЛИФИКАЦИЙ НЕЗАВИСИМОЙ ОЦЕНКИ "
         "КВАЛИФИКАЦИИ В ФОРМЕ ПРОФЕССИОНАЛЬНОГО ЭКЗАМЕНА",
         {0, 0, 0, 0, 0, 0, 1, 1}},
        // A decree, the six documents it approves, and the form appended to one of them.
        {"MarPeh+new.miac-io.ru/bills_1_pp1142.doc",
         "1142",
         "О РЕАЛИЗАЦИИ ОТДЕЛЬНЫХ НОРМ ФЕДЕРАЛЬНОГО ЗАКОНА \"О ПОРЯДКЕ ВЫЕЗДА ИЗ РОССИЙСКОЙ "
         "ФЕДЕРАЦИИ И ВЪЕЗДА В РОССИЙСКУЮ ФЕДЕРАЦИЮ\"",
         {0, 0, 0, 0, 0, 0, 1, 6, 1}},
        // An order without a name, its points, two appendices, the first in roman sections.
        {"MarPeh+new.miac-io.ru/raspor-1993.doc",
         "1993.р",
         "Распоряжение Правительства Российской Федерации от 17.12.2009 N 1993-р",
         {0, 0, 0, 0, 0, 0, 1, 0, 2, 7}},
        // A regulation that is itself the appendix to an order, in roman sections; the number in
        // its heading block is the order's.
        {"MarPeh+new.miac-io.ru/ADM-REGL.doc",
         "",
         "АДМИНИСТРАТИВНЫЙ РЕГЛАМЕНТ ИСПОЛНЕНИЯ ФЕДЕРАЛЬНОЙ СЛУЖБОЙ ГОСУДАРСТВЕННОЙ СТАТИСТИКИ "
         "ГОСУДАРСТВЕННОЙ ФУНКЦИИ «ПРЕДОСТАВЛЕНИЕ ОФИЦИАЛЬНОЙ СТАТИСТИЧЕСКОЙ ИНФОРМАЦИИ "
         "ПРЕЗИДЕНТУ РОССИЙСКОЙ ФЕДЕРАЦИИ, ФЕДЕРАЛЬНОМУ СОБРАНИЮ РОССИЙСКОЙ ФЕДЕРАЦИИ, "
         "ПРАВИТЕЛЬСТВУ РОССИЙСКОЙ ФЕДЕРАЦИИ, ИНЫМ ФЕДЕРАЛЬНЫМ ОРГАНАМ ГОСУДАРСТВЕННОЙ ВЛАСТИ, "
         "ОРГАНАМ ГОСУДАРСТВЕННОЙ ВЛАСТИ СУБЪЕКТОВ РОССИЙСКОЙ ФЕДЕРАЦИИ, ОРГАНАМ МЕСТНОГО "
         "САМОУПРАВЛЕНИЯ, СУДАМ, ОРГАНАМ ПРОКУРАТУРЫ, БАНКУ РОССИИ, ГОСУДАРСТВЕННЫМ "
         "ВНЕБЮДЖЕТНЫМ ФОНДАМ, ПРОФСОЮЗНЫМ ОБЪЕДИНЕНИЯМ И ОБЪЕДИНЕНИЯМ РАБОТОДАТЕЛЕЙ, А ТАКЖЕ "
         "МЕЖДУНАРОДНЫМ ОРГАНИЗАЦИЯМ»",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
    };
    for (const LawOutline& law : corpus) {
        if (fs::exists(laws / law.file)) ExpectOutline(laws, law);
    }
}

}  // namespace
}  // namespace cardinex
