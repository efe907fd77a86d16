#include "converter/conversion_road.h"

#include <filesystem>

#include "converter/target_check.h"
#include "core/error.h"

namespace cardinex {
namespace {

void CreateFolder(const std::string& folder, FolderFailure folderFailure) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error && folderFailure == FolderFailure::ffStop) {
        throw FileError(folder, "cannot create the folder: " + error.message());
    }
}

}  // namespace

void RunConversion(ConversionSteps& steps, const ConversionJob& job, FolderFailure folderFailure) {
    steps.LoadDocument(job.Source);
    CheckTargets(job, job.AnnotaraFolder ? steps.AnnotaraFileNames() : std::vector<std::string>{});
    if (job.OutputFolder) CreateFolder(*job.OutputFolder, FolderFailure::ffStop);
    if (job.AnnotaraFolder) CreateFolder(*job.AnnotaraFolder, folderFailure);
    xml::StagedFiles outputs;
    if (job.Fb2File) steps.SaveToFB2(*job.Fb2File, job.CoverFile, outputs);
    if (job.StrictFb2File) steps.SaveToStrictFB2(*job.StrictFb2File, job.CoverFile, outputs);
    if (job.EpubFile) steps.SaveToEpub(*job.EpubFile, job.CoverFile, outputs);
    if (job.AnnotaraFolder) steps.SaveToAnnotara(*job.AnnotaraFolder, outputs);
    outputs.Commit();
}

}  // namespace cardinex
