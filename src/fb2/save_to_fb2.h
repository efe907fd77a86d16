#pragma once

#include <string>

#include "commit/staged_files.h"
#include "core/law_content.h"
#include "core/status_sink.h"

namespace cardinex::fb2 {

// Stages the law as an FB2 e-book under fileName (used as given) among the outputs: the fixed
// description with the title page as book title, one section per unit after the title page, nested
// by level, and the cover picture when coverFileName is not empty and names an existing file
// (otherwise none, and no message). Reports "Сохранение в формате FictionBook2 ...", each unit's
// heading line and the progress, then 100 after staging. The content must start with the title
// item; a unit deeper than level 20, or one with no open section one level up, raises an Error.
// Nothing is in place before the outputs are committed.
void SaveToFB2(const LawContent& content, StatusSink& sink, const std::string& fileName,
               const std::string& coverFileName, commit::StagedFiles& outputs);

}  // namespace cardinex::fb2
