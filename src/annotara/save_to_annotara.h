#pragma once

#include <string>

#include "core/law_content.h"
#include "core/status_sink.h"

namespace cardinex::annotara {

// Writes the Annotara file set of a loaded law into an existing folder: "contents.xml" first,
// then one section file per unit with body lines, each complete on disk before the next is
// begun. Shows "Сохранение в формате Annotara ...", clears the second status line, and runs the
// progress bar up twice (contents, then section files, counting every unit), ending at 100.
// Files written before a failure stay; the failure travels on.
void SaveToAnnotara(const TLawContent& content, StatusSink& sink, const std::string& folder);

}  // namespace cardinex::annotara
