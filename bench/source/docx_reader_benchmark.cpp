#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/file_bytes.h"
#include "source/containers/opc_package.h"
#include "source/docx/docx_reader.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargeSize = std::size_t{32} << 20;

constexpr const char* kLabourCode =
    "laws/the-romantic-dev+pravo-project/"
    "Трудовой_кодекс_Российской_Федерации_от_30_12_2001_N_197_ФЗ.docx";

// The main part with its body repeated until it holds at least kLargeSize bytes; the section
// properties at the body's end stay once, at the end.
std::string RepeatBody(const std::string& document) {
    const std::size_t bodyStart = document.find("<w:body>") + std::string_view("<w:body>").size();
    const std::size_t bodyEnd = document.rfind("<w:sectPr");
    const std::string body = document.substr(bodyStart, bodyEnd - bodyStart);
    std::string large = document.substr(0, bodyStart);
    while (large.size() < kLargeSize) large += body;
    large += document.substr(bodyEnd);
    return large;
}

// A ZIP archive in memory with the given entries, compressed as office suites do.
std::string WriteZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot create a ZIP archive");
    for (const auto& [name, bytes] : entries) {
        zip_source_t* entry = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write a ZIP archive");
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    std::string zipped(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, zipped.data(), zipped.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return zipped;
}

struct LargeDocxFile {
    std::string Package;
    std::size_t MainPartBytes = 0;
};

// The Labour Code DOCX of the corpus with its main part's body repeated; its other parts
// (styles, theme, relationships) as they are. Empty when the corpus is absent.
LargeDocxFile LargeDocx() {
    const fs::path path = fs::path(CARDINEX_CORPUS_DIR) / kLabourCode;
    if (!fs::exists(path)) return {};
    const std::string law = ReadFileBytes(path.string());
    const OpcPackage package(law, path.string());
    const std::string main = package.MainPart().value();
    std::vector<std::pair<std::string, std::string>> entries;
    for (const char* part :
         {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", "word/styles.xml",
          "word/theme/theme1.xml", "word/fontTable.xml", "word/settings.xml"}) {
        if (std::optional<std::string> bytes = package.Archive().Read(part)) {
            entries.emplace_back(part, std::move(*bytes));
        }
    }
    LargeDocxFile large;
    std::string document = RepeatBody(package.Archive().Read(main).value());
    large.MainPartBytes = document.size();
    entries.emplace_back(main, std::move(document));
    large.Package = WriteZip(entries);
    return large;
}

// Reads the package again and again; the rate is in bytes of its main part per second.
void MeasureReading(benchmark::State& state, const LargeDocxFile& docx) {
    if (docx.Package.empty()) {
        state.SkipWithError("the corpus is absent");
        return;
    }
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        const std::vector<SourceParagraph> read = ReadDocxParagraphs(docx.Package, "law.docx");
        paragraphs = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * docx.MainPartBytes));
    state.counters["main part MB"] = static_cast<double>(docx.MainPartBytes) / 1e6;
    state.counters["package MB"] = static_cast<double>(docx.Package.size()) / 1e6;
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
}

// The Labour Code DOCX itself: its main part of 4.8 MB is parsed into a tree.
void BM_ReadDocx_LabourCode(benchmark::State& state) {
    static const LargeDocxFile docx = [] {
        const fs::path path = fs::path(CARDINEX_CORPUS_DIR) / kLabourCode;
        if (!fs::exists(path)) return LargeDocxFile{};
        LargeDocxFile law{ReadFileBytes(path.string())};
        const OpcPackage package(law.Package, path.string());
        law.MainPartBytes = package.Archive().DeclaredSize(package.MainPart().value()).value();
        return law;
    }();
    MeasureReading(state, docx);
}
BENCHMARK(BM_ReadDocx_LabourCode)->Unit(benchmark::kMillisecond);

// A DOCX whose main part holds over 32 MB, the Labour Code's body repeated: past the size that
// is parsed into a tree, it is streamed as it unpacks.
void BM_ReadDocx_LegalDatabaseForm(benchmark::State& state) {
    static const LargeDocxFile docx = LargeDocx();
    MeasureReading(state, docx);
}
BENCHMARK(BM_ReadDocx_LegalDatabaseForm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardinex
