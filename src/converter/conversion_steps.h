#pragma once

#include <string>
#include <vector>

#include "annotara/save_to_annotara.h"
#include "commit/staged_files.h"
#include "core/error.h"

namespace cardinex {

// The work steps of one conversion: LoadDocument first, then the saves in any combination, each
// staging its files among the conversion's outputs. Destroying the object that takes them ends
// the conversion. TLawTextConverter takes them; the dialog's tests put a double in their place.
// The dialog writes only the classic FB2 file and the Annotara files, so the e-books of the
// command line are not required of every taker.
class ConversionSteps {
public:
    virtual ~ConversionSteps() = default;

    virtual void LoadDocument(const std::string& path) = 0;

    // The names of the files that SaveToAnnotara writes into its folder for the loaded document.
    virtual std::vector<std::string> AnnotaraFileNames() const = 0;

    virtual void SaveToFB2(const std::string& fileName, const std::string& coverFileName,
                           commit::StagedFiles& outputs) = 0;
    // Stages the Annotara files, or a share of them (several threads may stage theirs at once).
    virtual void SaveToAnnotara(const std::string& folder, commit::StagedFiles& outputs,
                                annotara::FileShare share) = 0;

    virtual void SaveToStrictFB2(const std::string& /*fileName*/,
                                 const std::string& /*coverFileName*/,
                                 commit::StagedFiles& /*outputs*/) {
        throw Error("this conversion does not write strict FB2 files");
    }
    virtual void SaveToEpub(const std::string& /*fileName*/, const std::string& /*coverFileName*/,
                            commit::StagedFiles& /*outputs*/) {
        throw Error("this conversion does not write EPUB files");
    }
};

}  // namespace cardinex
