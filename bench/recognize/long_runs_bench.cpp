#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "prepared_law.h"
#include "recognize/load_document.h"

namespace cardinex {
namespace {

// The three runs of lines that the recognition joins into one text: the title's centred lines,
// a heading's continuation lines and a unit's revision notes; and a body paragraph of many
// lines parted by manual line breaks, each of which becomes a line end. Each must cost time in
// proportion to its length, not to its square.
enum Run { kTitleLines, kCaptionLines, kRevisionNotes, kLineBreaks };

std::vector<SourceParagraph> MakeRun(Run run, int lines) {
    std::vector<SourceParagraph> law = {
        {"N\xC2\xA0"
         "1-ФЗ",
         "A", alLeft}};
    if (run == kTitleLines) {
        law.push_back({"", "A", alLeft});
        law.insert(law.end(), static_cast<std::size_t>(lines),
                   {"О ПРИМЕРНОМ ЗАКОНЕ", "A", alCenter});
    } else if (run == kLineBreaks) {
        law.push_back({"", "A", alLeft});
        law.push_back({"Статья 1. Предмет", "B", alLeft});
        law.push_back({"", "A", alLeft});
        std::string text;
        for (int i = 0; i < lines; ++i) text.append("строка текста\x0b");
        law.push_back({text, "A", alLeft});
    } else {
        law.push_back({"", "A", alLeft});
        law.push_back({"Статья 1. Предмет", "B", alLeft});
        const SourceParagraph line =
            run == kCaptionLines
                ? SourceParagraph{"и продолжение заголовка", "B", alLeft}
                : SourceParagraph{"(в ред. закона от 2 мая 2001 года)", "A", alLeft};
        law.insert(law.end(), static_cast<std::size_t>(lines), line);
    }
    law.push_back({"", "A", alLeft});
    law.push_back({"Президент", "A", alLeft});
    return law;
}

// Arguments: the run, the number of its lines and the profile.
void BM_LongRun(benchmark::State& state) {
    const auto run = static_cast<Run>(state.range(0));
    const auto lines = static_cast<int>(state.range(1));
    const auto profile = static_cast<RecognitionProfile>(state.range(2));
    static const char* const kRunNames[] = {"title lines", "caption lines", "revision notes",
                                            "line breaks"};
    state.SetLabel(std::string(kRunNames[run]) + ", " + std::string(ProfileName(profile)));
    const std::vector<SourceParagraph> paragraphs = MakeRun(run, lines);
    PreparedLaw opener(paragraphs);
    IdleStatusSink sink;
    LawContent content;
    for (auto _ : state) {
        LoadDocument(content, opener, sink, "law.rtf", profile);
        benchmark::DoNotOptimize(content.Items.data());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_LongRun)
    ->ArgsProduct({{kTitleLines, kCaptionLines, kRevisionNotes, kLineBreaks},
                   {100000, 1000000},
                   {static_cast<int>(RecognitionProfile::rpClassic),
                    static_cast<int>(RecognitionProfile::rpCurrent)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardinex
