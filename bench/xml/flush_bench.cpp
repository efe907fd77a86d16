// What making one conversion's outputs durable costs, by the way the staged files are flushed.
// The file set is shaped like the Housing Code's outputs: a 4 MB FB2 file, a 300 KB contents
// file and 275 section files of 6 KB. Each run writes every file under a temporary name, flushes
// in the way measured, renames every file into place and flushes the folder once.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "xml/staged_files.h"

namespace {

namespace fs = std::filesystem;

enum class Flush { flNone, flFsyncEach, flFdatasyncEach, flSyncfsOnce, flStartEachSyncfsOnce };

struct PlannedFile {
    std::string name;
    std::string bytes;
};

std::vector<PlannedFile> HousingCodeShape() {
    std::vector<PlannedFile> files{{"law.fb2", std::string(4 << 20, 'f')},
                                   {"contents.xml", std::string(300 << 10, 'c')}};
    for (int i = 1; i <= 275; ++i) {
        files.push_back({"section_" + std::to_string(i) + ".xml", std::string(6 << 10, 's')});
    }
    return files;
}

fs::path BenchFolder() {
    const fs::path folder = fs::current_path() / "flush-bench-output";
    fs::create_directories(folder);
    return folder;
}

void CheckedWrite(int fd, const std::string& bytes) {
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("write failed");
    }
}

void WriteAndRename(benchmark::State& state, Flush flush) {
    const std::vector<PlannedFile> files = HousingCodeShape();
    const fs::path folder = BenchFolder();
    for (auto _ : state) {
        std::vector<std::pair<std::string, std::string>> staged;
        for (const PlannedFile& file : files) {
            const std::string target = (folder / file.name).string();
            const std::string temporary = target + ".tmp";
            const int fd =
                ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            CheckedWrite(fd, file.bytes);
            if (flush == Flush::flFsyncEach) ::fsync(fd);
            if (flush == Flush::flFdatasyncEach) ::fdatasync(fd);
            if (flush == Flush::flStartEachSyncfsOnce) {
                ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            }
            ::close(fd);
            staged.emplace_back(temporary, target);
        }
        const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (flush == Flush::flSyncfsOnce || flush == Flush::flStartEachSyncfsOnce) {
            ::syncfs(folderFd);
        }
        for (const auto& [temporary, target] : staged) ::rename(temporary.c_str(), target.c_str());
        if (flush != Flush::flNone) ::fsync(folderFd);
        ::close(folderFd);
    }
    fs::remove_all(folder);
}

void BM_NoFlush(benchmark::State& state) { WriteAndRename(state, Flush::flNone); }
void BM_FsyncEachFile(benchmark::State& state) { WriteAndRename(state, Flush::flFsyncEach); }
void BM_FdatasyncEachFile(benchmark::State& state) {
    WriteAndRename(state, Flush::flFdatasyncEach);
}
void BM_SyncfsOnce(benchmark::State& state) { WriteAndRename(state, Flush::flSyncfsOnce); }
// Writeback of each file is started as soon as it is written, so that it overlaps the writing
// of the next.
void BM_StartEachSyncfsOnce(benchmark::State& state) {
    WriteAndRename(state, Flush::flStartEachSyncfsOnce);
}

// The project's own staging, as a conversion uses it.
void BM_StagedFiles(benchmark::State& state) {
    const std::vector<PlannedFile> files = HousingCodeShape();
    const fs::path folder = BenchFolder();
    for (auto _ : state) {
        cardinex::xml::StagedFiles outputs;
        for (const PlannedFile& file : files)
            outputs.Stage((folder / file.name).string(), file.bytes);
        outputs.Commit();
    }
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_NoFlush)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FsyncEachFile)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FdatasyncEachFile)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SyncfsOnce)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartEachSyncfsOnce)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StagedFiles)->Unit(benchmark::kMillisecond)->Iterations(20);
