#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "converter/law_text_converter.h"
#include "core/program_heap.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// Writing the three e-books of the Housing Code (about 1.4 MB of FB2): the strict FB2 and the
// EPUB are to take no more than twice the classic FB2's time. The law is read once.
const fs::path kHousingCode = fs::path(CARDINEX_CORPUS_DIR) / "laws" / "pshenopro+moslift" /
                              "Жилищный_кодекс_Российской_Федерации_от_29_12_2004_N_188_ФЗ.rtf";

// The e-books are written by the command-line tool, which tunes its heap first thing: the
// figures are taken under the same heap (without it, each book's fresh buffers cost more in
// page faults than in writing).
[[maybe_unused]] const bool kHeapPrepared = (PrepareProgramHeap(), true);

TLawTextConverter* HousingCode() {
    static const std::unique_ptr<TLawTextConverter> converter = [] {
        auto loaded = std::make_unique<TLawTextConverter>();
        if (fs::exists(kHousingCode)) loaded->LoadDocument(kHousingCode.string());
        return loaded;
    }();
    return converter->ItemCount() > 0 ? converter.get() : nullptr;
}

// Each iteration stages the book and drops it again, so that the flush to disk that puts a
// conversion's outputs in place (the same for every book) does not hide the writers' own time.
template <typename Save>
void WriteEBook(benchmark::State& state, const char* extension, Save save) {
    TLawTextConverter* converter = HousingCode();
    if (!converter) {
        state.SkipWithError("the corpus with the Housing Code is absent");
        return;
    }
    const std::string target =
        (fs::temp_directory_path() / ("cardinex-bench-housing-code." + std::string(extension)))
            .string();
    for (auto _ : state) {
        xml::StagedFiles outputs;
        (converter->*save)(target, "", outputs);
    }
    xml::StagedFiles outputs;
    (converter->*save)(target, "", outputs);
    outputs.Commit();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(target)));
    fs::remove(target);
}

void BM_ClassicFb2(benchmark::State& state) {
    WriteEBook(state, "fb2", &TLawTextConverter::SaveToFB2);
}
void BM_StrictFb2(benchmark::State& state) {
    WriteEBook(state, "strict.fb2", &TLawTextConverter::SaveToStrictFB2);
}
void BM_Epub(benchmark::State& state) { WriteEBook(state, "epub", &TLawTextConverter::SaveToEpub); }

BENCHMARK(BM_ClassicFb2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrictFb2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Epub)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardinex
