#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/file_bytes.h"
#include "core/program_heap.h"
#include "source/html/html_reader.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// The Civil Code, part one, as the official legal portal publishes it: 1.7 MB of markup, its
// classes in the page's style sheet, superscript numbers in spans. Empty when the corpus is
// absent.
std::string CivilCodePage() {
    const fs::path path =
        fs::path(CARDINEX_CORPUS_DIR) / "laws/deep-foundation+russian-laws/102033239.html";
    return fs::exists(path) ? ReadFileBytes(path.string()) : std::string();
}

void BM_ReadHtml_OfficialPortalPage(benchmark::State& state) {
    // The heap as `cardinex` and the dialog set it up before they read: the paragraphs' fresh
    // megabytes would otherwise cost a page fault every four kilobytes, on every iteration.
    static const bool heap = (PrepareProgramHeap(), true);
    benchmark::DoNotOptimize(heap);
    static const std::string page = CivilCodePage();
    if (page.empty()) {
        state.SkipWithError("the corpus is absent");
        return;
    }
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        // The compact list, as the file opener reads web pages.
        const ParagraphList read = ReadHtmlParagraphList(page, "page.html");
        paragraphs = read.Size();
        benchmark::DoNotOptimize(paragraphs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    state.counters["MB"] = static_cast<double>(page.size()) / 1e6;
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
}
BENCHMARK(BM_ReadHtml_OfficialPortalPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardinex
