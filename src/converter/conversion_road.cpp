#include "converter/conversion_road.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "commit/journal_repair.h"
#include "converter/target_check.h"
#include "converter/target_locks.h"
#include "core/error.h"
#include "core/link_target.h"

namespace cardinex {
namespace {

void CreateFolder(const std::string& folder, FolderFailure folderFailure) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error && folderFailure == FolderFailure::ffStop) {
        throw FileError(folder, "cannot create the folder: " + error.message());
    }
}

// A folder that is not there yet is made with all its files at once on the commit; one that is
// there has its files replaced one by one.
void PrepareAnnotaraFolder(const std::string& folder, FolderFailure folderFailure,
                           commit::StagedFiles& outputs) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (std::filesystem::symlink_status(path, error).type() ==
        std::filesystem::file_type::not_found) {
        error.clear();
        const std::filesystem::path parent =
            (path.has_filename() ? path : path.parent_path()).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, error);
        if (!error) {
            try {
                outputs.StageNewFolder(folder);
                return;
            } catch (const FileError&) {
                // Made in place instead, which reports its own error.
            }
        }
    }
    CreateFolder(folder, folderFailure);
}

// Every folder that the job's files go into, where a conversion killed while putting the same
// targets in place left its journals: the folder of each file, beside what a link there leads
// to, and the Annotara folder (once it exists, its files) and the one it lies in.
std::vector<std::string> TargetFolders(const ConversionJob& job) {
    std::vector<std::string> folders;
    for (const auto& file : {job.Fb2File, job.StrictFb2File, job.EpubFile}) {
        if (file) folders.push_back(std::filesystem::path(PathLinkedTo(*file)).parent_path());
    }
    if (job.AnnotaraFolder) {
        std::filesystem::path folder = PathLinkedTo(*job.AnnotaraFolder);
        if (!folder.has_filename()) folder = folder.parent_path();
        folders.push_back(folder.string());
        folders.push_back(folder.parent_path().string());
    }
    return folders;
}

}  // namespace

void StageOutputs(ConversionSteps& steps, const ConversionJob& job, commit::StagedFiles& outputs,
                  WriterThreads threads) {
    // The Annotara files are the most, and written on both threads where there are two.
    const unsigned annotaraShares = threads == WriterThreads::wtTwo ? 2 : 1;
    std::vector<std::function<void()>> writers;
    if (job.Fb2File)
        writers.emplace_back([&] { steps.SaveToFB2(*job.Fb2File, job.CoverFile, outputs); });
    if (job.StrictFb2File) {
        writers.emplace_back(
            [&] { steps.SaveToStrictFB2(*job.StrictFb2File, job.CoverFile, outputs); });
    }
    if (job.EpubFile)
        writers.emplace_back([&] { steps.SaveToEpub(*job.EpubFile, job.CoverFile, outputs); });
    if (job.AnnotaraFolder) {
        for (unsigned share = annotaraShares; share-- > 0;) {
            writers.emplace_back([&, share] {
                steps.SaveToAnnotara(*job.AnnotaraFolder, outputs, {share, annotaraShares});
            });
        }
    }
    if (threads == WriterThreads::wtOne || writers.size() < 2) {
        for (const auto& write : writers) write();
        return;
    }
    // The last writer (the first share of the Annotara files, or else the last e-book) is the
    // one whose status the owner sees; the others go before it in order on a second thread. An
    // error of an earlier writer is the one reported, as it would be one after another.
    std::exception_ptr earlierFailure;
    std::exception_ptr lastFailure;
    {
        const std::jthread earlier([&] {
            try {
                for (std::size_t i = 0; i + 1 < writers.size(); ++i) writers[i]();
            } catch (...) {
                earlierFailure = std::current_exception();
            }
        });
        try {
            writers.back()();
        } catch (...) {
            lastFailure = std::current_exception();
        }
    }
    if (earlierFailure) std::rethrow_exception(earlierFailure);
    if (lastFailure) std::rethrow_exception(lastFailure);
}

void RunConversion(ConversionSteps& steps, const ConversionJob& job, FolderFailure folderFailure,
                   WriterThreads threads) {
    steps.LoadDocument(job.Source);
    CheckTargets(job, job.AnnotaraFolder ? steps.AnnotaraFileNames() : std::vector<std::string>{});
    if (job.OutputFolder) CreateFolder(*job.OutputFolder, FolderFailure::ffStop);
    std::vector<std::string> targets;
    for (const auto& target : {job.Fb2File, job.StrictFb2File, job.EpubFile, job.AnnotaraFolder}) {
        if (target) targets.push_back(*target);
    }
    const TargetLocks locks(targets);
    // Before anything is looked at: finishing an earlier commit may even make the Annotara
    // folder appear.
    commit::RepairFolders(TargetFolders(job));
    commit::StagedFiles outputs;
    if (job.AnnotaraFolder) PrepareAnnotaraFolder(*job.AnnotaraFolder, folderFailure, outputs);
    StageOutputs(steps, job, outputs, threads);
    outputs.Commit();
}

}  // namespace cardinex
