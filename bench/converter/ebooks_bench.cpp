#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "converter/conversion_road.h"
#include "converter/law_text_converter.h"
#include "core/program_heap.h"
#include "epub/zip_container.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// Writing the e-books of the Housing Code (about 1.4 MB of FB2), each alone and the strict FB2
// with the EPUB as one conversion writes them; the EPUB's time holds the deflating of its files
// (README, "The e-books"), which BM_EpubCompression takes alone. The law is read once; the books
// are written one after the other, as the command line writes a source of this size.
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

fs::path Target(const char* extension) {
    return fs::temp_directory_path() / ("cardinex-bench-housing-code." + std::string(extension));
}

// Each iteration stages the books and drops them again, so that the flush to disk that puts a
// conversion's outputs in place (the same for every book) does not hide the writers' own time.
void WriteEBooks(benchmark::State& state, const ConversionJob& job) {
    TLawTextConverter* converter = HousingCode();
    if (!converter) {
        state.SkipWithError("the corpus with the Housing Code is absent");
        return;
    }
    for (auto _ : state) {
        commit::StagedFiles outputs;
        StageOutputs(*converter, job, outputs, WriterThreads::wtOne);
    }
    commit::StagedFiles outputs;
    StageOutputs(*converter, job, outputs, WriterThreads::wtOne);
    outputs.Commit();
    std::int64_t bytes = 0;
    for (const auto& target : {job.Fb2File, job.StrictFb2File, job.EpubFile}) {
        if (!target) continue;
        bytes += static_cast<std::int64_t>(fs::file_size(*target));
        fs::remove(*target);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ClassicFb2(benchmark::State& state) { WriteEBooks(state, {.Fb2File = Target("fb2")}); }
void BM_StrictFb2(benchmark::State& state) {
    WriteEBooks(state, {.StrictFb2File = Target("strict.fb2")});
}
void BM_Epub(benchmark::State& state) { WriteEBooks(state, {.EpubFile = Target("epub")}); }
void BM_StrictFb2AndEpub(benchmark::State& state) {
    WriteEBooks(state, {.StrictFb2File = Target("strict.fb2"), .EpubFile = Target("epub")});
}

// The files of an EPUB in order, read back with libzip.
std::vector<std::pair<std::string, std::string>> EpubFiles(const fs::path& book) {
    std::vector<std::pair<std::string, std::string>> files;
    int error = 0;
    zip_t* archive = zip_open(book.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return files;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(zip_get_num_entries(archive, 0)); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        files.emplace_back(stat.name, std::move(bytes));
    }
    zip_close(archive);
    return files;
}

// The part of an EPUB conversion that is the compression: the Housing Code's book files, as the
// writer makes them, packed into a container again (deflating, checksums, ZIP records), so that
// the writer's own time is its time less this one.
void BM_EpubCompression(benchmark::State& state) {
    TLawTextConverter* converter = HousingCode();
    if (!converter) {
        state.SkipWithError("the corpus with the Housing Code is absent");
        return;
    }
    const ConversionJob job{.EpubFile = Target("epub")};
    commit::StagedFiles outputs;
    StageOutputs(*converter, job, outputs, WriterThreads::wtOne);
    outputs.Commit();
    const auto files = EpubFiles(*job.EpubFile);
    fs::remove(*job.EpubFile);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::size_t written = 0;
        epub::ZipContainer container([&](std::string_view piece) { written += piece.size(); },
                                     ConversionTimeNow());
        for (const auto& [name, fileBytes] : files) {
            if (name != "mimetype") container.Add(name, fileBytes);
        }
        container.Finish();
        benchmark::DoNotOptimize(written);
        bytes += static_cast<std::int64_t>(written);
    }
    state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_ClassicFb2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StrictFb2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Epub)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StrictFb2AndEpub)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EpubCompression)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cardinex
