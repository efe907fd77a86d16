#include "converter/conversion_road.h"

#include <filesystem>

#include "core/error.h"

namespace cardinex {

void RunConversion(ConversionSteps& steps, const ConversionJob& job, TFolderFailure folderFailure) {
    steps.LoadDocument(job.Source);
    if (job.Fb2File) steps.SaveToFB2(*job.Fb2File, job.CoverFile);
    if (job.AnnotaraFolder) {
        std::error_code error;
        std::filesystem::create_directories(*job.AnnotaraFolder, error);
        if (error && folderFailure == TFolderFailure::ffStop) {
            throw FileError(*job.AnnotaraFolder, "cannot create the folder: " + error.message());
        }
        steps.SaveToAnnotara(*job.AnnotaraFolder);
    }
}

}  // namespace cardinex
