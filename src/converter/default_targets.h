#pragma once

#include <string>

namespace cardinex {

// The targets a conversion proposes for a source file S: the FB2 file is S with its extension
// (from the last full stop of the file name) replaced by ".fb2", or ".fb2" appended when it has
// none, as a name whose only full stop is its first character (".rtf") has none; the Annotara
// folder is S's folder plus S's name without extension and a path delimiter.
// So /laws/law1.rtf gives /laws/law1.fb2 and /laws/law1/.
std::string DefaultFb2FileName(const std::string& source);
std::string DefaultAnnotaraFolder(const std::string& source);

}  // namespace cardinex
