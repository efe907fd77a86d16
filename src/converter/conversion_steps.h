#pragma once

#include <string>

namespace cardinex {

// The three work steps of one conversion: LoadDocument first, then either save in any
// combination. Destroying the object that takes them ends the conversion. TLawTextConverter
// takes them; the dialog's tests put a double in its place.
class ConversionSteps {
public:
    virtual ~ConversionSteps() = default;

    virtual void LoadDocument(const std::string& path) = 0;
    virtual void SaveToFB2(const std::string& fileName, const std::string& coverFileName) = 0;
    virtual void SaveToAnnotara(const std::string& folder) = 0;
};

}  // namespace cardinex
