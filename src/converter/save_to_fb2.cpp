/*
 * Passes the converter, its Sink(), the file name and the cover file name to fb2::SaveToFB2.
 */
#include "fb2/save_to_fb2.h"

#include "converter/law_text_converter.h"

namespace cardinex {

void TLawTextConverter::SaveToFB2(const std::string& fileName, const std::string& coverFileName) {
    fb2::SaveToFB2(*this, Sink(), fileName, coverFileName);
}

}  // namespace cardinex
