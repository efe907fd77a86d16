/*
 * Passes the converter, its Sink() and the folder to annotara::SaveToAnnotara.
 */
#include "annotara/save_to_annotara.h"

#include "converter/law_text_converter.h"

namespace cardinex {

void TLawTextConverter::SaveToAnnotara(const std::string& folder) {
    annotara::SaveToAnnotara(*this, Sink(), folder);
}

}  // namespace cardinex
