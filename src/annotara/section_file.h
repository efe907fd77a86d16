#pragma once

#include <string>

#include "commit/staged_files.h"
#include "core/content_item.h"
#include "core/status_sink.h"

namespace cardinex::annotara {

// Shows the unit's heading line on the second status line, then stages its section file under
// the given name in the folder among the outputs, in Windows-1251: root "section" with the
// identifier as "id", "caption" (the caption alone), "version" (the revision note, when there
// is one), "text" with one child per body line ("empty-line" for an empty one, "version" for a
// revision note, "p" otherwise, each unchanged) and an empty "comments". The commit replaces an
// existing file; a failed save is a FileError naming the path.
void WriteSectionFile(const std::string& folder, const std::string& fileName, const std::string& id,
                      const TContentItem& item, StatusSink& sink, commit::StagedFiles& outputs);

}  // namespace cardinex::annotara
