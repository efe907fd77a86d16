#include <benchmark/benchmark.h>

#include "large_doc.h"
#include "source/doc/doc_reader.h"

namespace cardinex {
namespace {

// The Housing Code as a Word 97 document of 32 MB or more: text in one UTF-16 piece,
// fonts and alignment on disk pages.
void BM_ReadDoc(benchmark::State& state) {
    static const std::string doc = LargeDoc();
    if (doc.empty()) {
        state.SkipWithError("the corpus is absent");
        return;
    }
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        const std::vector<SourceParagraph> read = ReadDocParagraphs(doc, "large.doc");
        paragraphs = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
    state.counters["MB"] = static_cast<double>(doc.size()) / 1e6;
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
}
BENCHMARK(BM_ReadDoc)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardinex
