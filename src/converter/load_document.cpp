/*
 * Hands the converter itself, its Opener(), its Sink(), the path and Profile to
 * cardinex::LoadDocument.
 */
#include "recognize/load_document.h"

#include "converter/law_text_converter.h"

namespace cardinex {

void TLawTextConverter::LoadDocument(const std::string& path) {
    cardinex::LoadDocument(*this, Opener(), Sink(), path, Profile);
}

}  // namespace cardinex
