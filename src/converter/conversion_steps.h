#pragma once

#include <string>
#include <vector>

#include "xml/staged_files.h"

namespace cardinex {

// The work steps of one conversion: LoadDocument first, then either save in any combination,
// each staging its files among the conversion's outputs. Destroying the object that takes them
// ends the conversion. TLawTextConverter takes them; the dialog's tests put a double in their
// place.
class ConversionSteps {
public:
    virtual ~ConversionSteps() = default;

    virtual void LoadDocument(const std::string& path) = 0;
    // The names of the files that SaveToAnnotara writes into its folder for the loaded document.
    virtual std::vector<std::string> AnnotaraFileNames() const = 0;
    virtual void SaveToFB2(const std::string& fileName, const std::string& coverFileName,
                           xml::StagedFiles& outputs) = 0;
    virtual void SaveToAnnotara(const std::string& folder, xml::StagedFiles& outputs) = 0;
};

}  // namespace cardinex
