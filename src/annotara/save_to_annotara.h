#pragma once

#include <string>
#include <vector>

#include "commit/staged_files.h"
#include "core/law_content.h"
#include "core/status_sink.h"

namespace cardinex::annotara {

// A share of the Annotara files, so that threads may stage them side by side: the section
// files whose place among them leaves Index when divided by Count. The first share also
// stages the contents file and alone reports to the sink.
struct FileShare {
    unsigned Index = 0;
    unsigned Count = 1;
};

// Stages the Annotara file set of a loaded law, or the given share of it, in an existing folder
// among the outputs: "contents.xml" first, then one section file per unit with body lines
// (SectionFileNames). Shows "Сохранение в формате Annotara ...", clears the second status line,
// and runs the progress bar up twice (contents, then section files, counting every unit),
// ending at 100. Nothing is in place before the outputs are committed; the failure travels on.
void SaveToAnnotara(const LawContent& content, StatusSink& sink, const std::string& folder,
                    commit::StagedFiles& outputs, FileShare share = {});

// The names of the files SaveToAnnotara writes into its folder: "contents.xml", then the
// section files in the order of the content list.
std::vector<std::string> AnnotaraFileNames(const LawContent& content);

}  // namespace cardinex::annotara
