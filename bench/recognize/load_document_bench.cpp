/*
 * Times LoadDocument on a synthetic law of kParagraphCount paragraphs, once for each recognition
 * profile registered below. MakeLaw builds the law once and PreparedLaw serves it, so each
 * iteration times recognition alone. The same LawContent and sink are passed to every load, and
 * the item count of the last load is reported as a counter.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "prepared_law.h"
#include "recognize/load_document.h"

namespace cardinex {
namespace {

constexpr int kParagraphCount = 100000;

// A law of kParagraphCount paragraphs laid out like a real one: title page, chapters of ten
// articles, each article a heading in its own font with an amendment note, then body paragraphs
// of Cyrillic text, some with manual line breaks, separated by empty paragraphs.
std::vector<SourceParagraph> MakeLaw() {
    const std::string body =
        "Настоящий Федеральный закон регулирует отношения, возникающие при "
        "осуществлении деятельности в области примеров. Действие настоящего "
        "закона распространяется на все организации, независимо от их "
        "организационно-правовой формы и формы собственности.";
    std::vector<SourceParagraph> law = {
        {"", "Times New Roman", alLeft},
        {"от 1 марта 2000 года N\xC2\xA0"
         "12-ФЗ",
         "Times New Roman", alLeft},
        {"", "Times New Roman", alLeft},
        {"РОССИЙСКАЯ ФЕДЕРАЦИЯ", "Times New Roman", alCenter},
        {"ФЕДЕРАЛЬНЫЙ ЗАКОН", "Times New Roman", alCenter},
        {"О ПРИМЕРНОМ ЗАКОНЕ", "Times New Roman", alCenter},
        {"Принят Государственной Думой 1 февраля 2000 года", "Times New Roman", alRight},
    };
    // Each article adds twelve paragraphs, and each article ending in 1 adds two more for its
    // chapter heading. The last article can therefore run up to thirteen past the bound, and the
    // resize below trims the law back to exactly kParagraphCount - 3, possibly in mid-article.
    for (int article = 1; law.size() < kParagraphCount - 3; ++article) {
        if (article % 10 == 1) {
            law.push_back({"", "Times New Roman", alLeft});
            // Article 1 opens chapter 1, article 11 opens chapter 2 and article 21 opens chapter
            // 3: article / 10 + 1.
            law.push_back({"Глава " + std::to_string(article / 10 + 1) + ". Общие положения",
                           "Arial", alCenter});
        }
        law.push_back({"", "Times New Roman", alLeft});
        law.push_back(
            {"Статья " + std::to_string(article) + ". Предмет регулирования", "Arial", alLeft});
        law.push_back(
            {"(в ред. Федерального закона от 2 мая 2001 года N\xC2\xA0"
             "20-ФЗ)",
             "Times New Roman", alLeft});
        law.push_back({"", "Times New Roman", alLeft});
        for (int part = 1; part <= 4; ++part) {
            // The second part joins its two copies of the body with \x0b, a manual line break; the
            // other parts use a space. Each part is followed by an empty paragraph.
            law.push_back(
                {"\t" + std::to_string(part) + ". " + body + (part == 2 ? "\x0b" : " ") + body,
                 "Times New Roman", alJustify});
            law.push_back({"", "Times New Roman", alLeft});
        }
    }
    // With the three closing paragraphs below, the total comes to exactly kParagraphCount.
    law.resize(kParagraphCount - 3, {"", "Times New Roman", alLeft});
    law.push_back({"", "Times New Roman", alLeft});
    law.push_back({"Президент Российской Федерации", "Times New Roman", alLeft});
    law.push_back({"Москва, Кремль", "Times New Roman", alLeft});
    return law;
}

// Reads the law with the profile given as the benchmark's argument.
void BM_LoadDocument(benchmark::State& state) {
    const auto profile = static_cast<RecognitionProfile>(state.range(0));
    state.SetLabel(std::string(ProfileName(profile)));
    const std::vector<SourceParagraph> paragraphs = MakeLaw();
    PreparedLaw opener(paragraphs);
    IdleStatusSink sink;
    LawContent content;
    for (auto _ : state) {
        LoadDocument(content, opener, sink, "law.rtf", profile);
        benchmark::DoNotOptimize(content.Items.data());
    }
    state.counters["items"] = static_cast<double>(content.ItemCount());
    // The rate counts source paragraphs, not the recognised items reported above.
    state.SetItemsProcessed(state.iterations() * kParagraphCount);
}
BENCHMARK(BM_LoadDocument)
    ->Arg(static_cast<int>(RecognitionProfile::rpClassic))
    ->Arg(static_cast<int>(RecognitionProfile::rpCurrent))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardinex
