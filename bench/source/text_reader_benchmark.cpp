#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <filesystem>
#include <string>

#include "core/file_bytes.h"
#include "source/text/text_reader.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargeSize = std::size_t{32} << 20;

// The texts of the corpus, one after another and again, until they are at least kLargeSize
// bytes. Empty when the corpus is absent.
std::string LargeTextOf(std::initializer_list<const char*> relativePaths) {
    std::string texts;
    for (const char* relativePath : relativePaths) {
        const fs::path path = fs::path(CARDINEX_CORPUS_DIR) / relativePath;
        if (!fs::exists(path)) return {};
        texts += ReadFileBytes(path.string());
    }
    std::string large;
    while (large.size() < kLargeSize) large += texts;
    return large;
}

// The laws that the legal databases exported as hard-wrapped text, 67 and 80 columns wide.
const std::string& HardWrappedLaws() {
    static const std::string text =
        LargeTextOf({"laws/ispras+dedoc/31(1).txt", "laws/ispras+dedoc/1710323261_94.txt",
                     "laws/ispras+dedoc/minsport_24.12.2013_1112.txt"});
    return text;
}

std::string InWindows1251(const std::string& utf8) {
    std::string bytes(utf8.size(), '\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        ucnv_convert("windows-1251", "UTF-8", bytes.data(), static_cast<int32_t>(bytes.size()),
                     utf8.data(), static_cast<int32_t>(utf8.size()), &error);
    bytes.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
    return bytes;
}

void ReadLargeText(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("the corpus is absent");
        return;
    }
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        // The compact list, as the file opener reads text.
        const ParagraphList read = ReadTextParagraphList(text, "large.txt");
        paragraphs = read.Size();
        benchmark::DoNotOptimize(paragraphs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
}

// Hard-wrapped laws in UTF-8, read where they lie.
void BM_ReadText_HardWrappedUtf8(benchmark::State& state) {
    ReadLargeText(state, HardWrappedLaws());
}
BENCHMARK(BM_ReadText_HardWrappedUtf8)->Unit(benchmark::kMillisecond);

// The same laws in Windows-1251, decoded first.
void BM_ReadText_HardWrappedWindows1251(benchmark::State& state) {
    static const std::string text = InWindows1251(HardWrappedLaws());
    ReadLargeText(state, text);
}
BENCHMARK(BM_ReadText_HardWrappedWindows1251)->Unit(benchmark::kMillisecond);

// The Housing Code as an office suite exports it: one line a paragraph.
void BM_ReadText_OneLineAParagraph(benchmark::State& state) {
    static const std::string text =
        LargeTextOf({"laws/pshenopro+moslift/"
                     "Жилищный_кодекс_Российской_Федерации_от_29_12_2004_N_188_ФЗ.rtf.office.txt"});
    ReadLargeText(state, text);
}
BENCHMARK(BM_ReadText_OneLineAParagraph)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardinex
