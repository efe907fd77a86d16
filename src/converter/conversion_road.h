#pragma once

#include <optional>
#include <string>

#include "converter/conversion_steps.h"

namespace cardinex {

// What one conversion reads and what it writes; an absent target is not written.
struct ConversionJob {
    std::string Source{};
    std::optional<std::string> Fb2File{};
    std::string CoverFile{};  // "" or a file that does not exist: no cover
    std::optional<std::string> AnnotaraFolder{};
    std::optional<std::string> StrictFb2File{};  // the FB2 file that validates against the schema
    std::optional<std::string> EpubFile{};
    // A folder that holds targets and is made, with its missing parents, only once the source
    // is read and the targets are checked (the command line's --output-dir).
    std::optional<std::string> OutputFolder{};
};

// What happens when the Annotara folder cannot be created. The command line stops at once with
// the folder's own error; the dialog goes on, and the writer reports the first file that it
// cannot write there.
enum class FolderFailure { ffStop, ffLeaveToWriter };

// How many threads write a conversion's outputs: one, in the order below, or two, the outputs
// side by side (see StageOutputs).
enum class WriterThreads { wtOne, wtTwo };

// Stages the outputs the job asks for: the FB2 file, the strict FB2 file, the EPUB book (all with
// the same cover), then the Annotara files. With two threads the last of them is written on the
// calling thread, which alone reports status, and the others meanwhile on a second thread; the
// first error in that order reaches the caller once both are done.
void StageOutputs(ConversionSteps& steps, const ConversionJob& job, commit::StagedFiles& outputs,
                  WriterThreads threads);

// The road of every conversion: load the source; check the targets against the inputs and one
// another (CheckTargets); create the output folder; wait until no other conversion writes the
// same targets (TargetLocks), and hold them until the end; finish or undo what a conversion into
// them that was killed left half done (RepairFolders); create the Annotara folder with its
// missing parents where they are asked for; stage the FB2 file, the strict FB2 file, the EPUB book
// (all with the same cover), then the Annotara files, as they are asked for; and only when all are
// written put them in place together. The first error ends the road and reaches the caller, leaving
// every earlier output as it was and no temporary behind.
void RunConversion(ConversionSteps& steps, const ConversionJob& job, FolderFailure folderFailure,
                   WriterThreads threads = WriterThreads::wtOne);

}  // namespace cardinex
