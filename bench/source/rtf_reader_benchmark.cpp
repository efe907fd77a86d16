#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/file_bytes.h"
#include "source/rtf/rtf_reader.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargeSize = std::size_t{32} << 20;

// A large Rich Text document made from a real law of the corpus: the document's header (font
// table, style sheet, settings) once, then its body repeated until the text is at least
// kLargeSize bytes. Empty when the corpus is absent.
std::string LargeRtfFrom(const char* relativePath) {
    const fs::path path = fs::path(CARDINEX_CORPUS_DIR) / relativePath;
    if (!fs::exists(path)) return {};
    const std::string law = ReadFileBytes(path.string());
    const std::size_t bodyStart = law.find("\\pard");
    const std::size_t bodyEnd = law.rfind('}');
    const std::string body = law.substr(bodyStart, bodyEnd - bodyStart);
    std::string large = law.substr(0, bodyStart);
    while (large.size() < kLargeSize) large += body;
    large += "}";
    return large;
}

void ReadLargeRtf(benchmark::State& state, const std::string& rtf) {
    if (rtf.empty()) {
        state.SkipWithError("the corpus is absent");
        return;
    }
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        // The compact list, as the file opener reads Rich Text.
        const ParagraphList read = ReadRtfParagraphList(rtf, "large.rtf");
        paragraphs = read.Size();
        benchmark::DoNotOptimize(paragraphs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
    state.counters["MB"] = static_cast<double>(rtf.size()) / 1e6;
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
}

// A law as the office suite writes Rich Text: every Cyrillic letter a \'hh escape, runs in
// groups of their own.
void BM_ReadRtf_OfficeSuiteForm(benchmark::State& state) {
    static const std::string rtf = LargeRtfFrom("laws/MarPeh+new.miac-io.ru/fz_prokuratura.rtf");
    ReadLargeRtf(state, rtf);
}
BENCHMARK(BM_ReadRtf_OfficeSuiteForm)->Unit(benchmark::kMillisecond);

// The Housing Code as the legal database exports it: raw Windows-1251 bytes, \bin pictures.
void BM_ReadRtf_LegalDatabaseForm(benchmark::State& state) {
    static const std::string rtf = LargeRtfFrom(
        "laws/pshenopro+moslift/"
        "Жилищный_кодекс_Российской_Федерации_от_29_12_2004_N_188_ФЗ.rtf");
    ReadLargeRtf(state, rtf);
}
BENCHMARK(BM_ReadRtf_LegalDatabaseForm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardinex
