#include "converter/conversion_road.h"

#include <filesystem>

#include "converter/target_check.h"
#include "core/error.h"

namespace cardinex {

void RunConversion(ConversionSteps& steps, const ConversionJob& job, FolderFailure folderFailure) {
    steps.LoadDocument(job.Source);
    CheckTargets(job, job.AnnotaraFolder ? steps.AnnotaraFileNames() : std::vector<std::string>{});
    if (job.AnnotaraFolder) {
        std::error_code error;
        std::filesystem::create_directories(*job.AnnotaraFolder, error);
        if (error && folderFailure == FolderFailure::ffStop) {
            throw FileError(*job.AnnotaraFolder, "cannot create the folder: " + error.message());
        }
    }
    xml::StagedFiles outputs;
    if (job.Fb2File) steps.SaveToFB2(*job.Fb2File, job.CoverFile, outputs);
    if (job.StrictFb2File) steps.SaveToStrictFB2(*job.StrictFb2File, job.CoverFile, outputs);
    if (job.EpubFile) steps.SaveToEpub(*job.EpubFile, job.CoverFile, outputs);
    if (job.AnnotaraFolder) steps.SaveToAnnotara(*job.AnnotaraFolder, outputs);
    outputs.Commit();
}

}  // namespace cardinex
