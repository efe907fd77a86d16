// What making one conversion's outputs durable costs, by the way the staged files are flushed.
// The file set is shaped like the Housing Code's outputs: a 4 MB FB2 file, a 300 KB contents
// file and 275 section files of 6 KB. Each run writes every file under a temporary name, flushes
// in the way measured, renames every file into place and flushes the folder once; from the
// second run on, every rename replaces the file of the run before.
//
// The BM_Replace cases measure putting the set in place over an earlier one (a re-conversion)
// against putting it into an empty folder: on a file system that discards a removed file's
// blocks at once (ext4 without a journal, mounted with "discard"), every replaced file costs a
// wait for the disk in the rename that removes it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "commit/commit_journal.h"
#include "commit/staged_files.h"
#include "commit/temporary_names.h"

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
        cardinex::commit::StagedFiles outputs;
        for (const PlannedFile& file : files)
            outputs.Stage((folder / file.name).string(), file.bytes);
        outputs.Commit();
    }
    fs::remove_all(folder);
}

// Argument 0: into an empty folder; 1: over the files of the run before, with other bytes; 2:
// over the files of the run before, with the same bytes (kept as they are).
void BM_StagedFilesReplacing(benchmark::State& state) {
    std::vector<PlannedFile> files = HousingCodeShape();
    const fs::path folder = BenchFolder();
    const auto stage = [&] {
        cardinex::commit::StagedFiles outputs;
        for (const PlannedFile& file : files)
            outputs.Stage((folder / file.name).string(), file.bytes);
        outputs.Commit();
    };
    stage();
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 0) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        if (state.range(0) == 1) {
            for (PlannedFile& file : files) file.bytes[0] = file.bytes[0] == 'x' ? 'y' : 'x';
        }
        state.ResumeTiming();
        stage();
    }
    fs::remove_all(folder);
}

// The journal of a commit of the shape alone, written and flushed to disk with its name, then
// removed: what the commit's safety against a crash between its renames adds to it.
void BM_CommitJournal(benchmark::State& state) {
    const fs::path folder = BenchFolder();
    std::vector<cardinex::commit::StagedRename> renames;
    for (const PlannedFile& file : HousingCodeShape()) {
        const std::string target = (folder / file.name).string();
        renames.push_back({cardinex::commit::TemporaryName(target), target});
    }
    for (auto _ : state) {
        cardinex::commit::CommitJournal journal(renames, true);
        journal.Remove();
    }
    fs::remove_all(folder);
}

// The renames alone, each over an existing file of the shape, shared out among so many threads.
void BM_RenameOverExisting(benchmark::State& state) {
    const std::vector<PlannedFile> files = HousingCodeShape();
    const fs::path folder = BenchFolder();
    const auto writeAll = [&](const char* suffix) {
        for (const PlannedFile& file : files) {
            const int fd = ::open((folder / (file.name + suffix)).c_str(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            CheckedWrite(fd, file.bytes);
            ::close(fd);
        }
        const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::syncfs(folderFd);
        ::close(folderFd);
    };
    writeAll("");
    for (auto _ : state) {
        state.PauseTiming();
        writeAll(".tmp");
        state.ResumeTiming();
        std::atomic<std::size_t> next = 0;
        const auto rename = [&] {
            for (std::size_t i = next++; i < files.size(); i = next++) {
                const std::string target = (folder / files[i].name).string();
                ::rename((target + ".tmp").c_str(), target.c_str());
            }
        };
        std::vector<std::jthread> threads;
        for (int i = 1; i < state.range(0); ++i) threads.emplace_back(rename);
        rename();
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
BENCHMARK(BM_StagedFilesReplacing)->Unit(benchmark::kMillisecond)->Iterations(10)->DenseRange(0, 2);
BENCHMARK(BM_CommitJournal)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_RenameOverExisting)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16);
