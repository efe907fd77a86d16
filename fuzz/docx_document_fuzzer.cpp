#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"
#include "source/docx/docx_document_state.h"
#include "source/docx/docx_styles.h"
#include "source/docx/docx_xml_parser.h"

// A bare main part, without the package around it: the input is read as the style part and
// then, with the styles it gave, as the document, so that one input reaches both. Any input
// must end in paragraphs or in a cardinex::Error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const std::string path = "fuzz.docx";
    const std::string part = "word/document.xml";
    cardinex::DocxStyles styles;
    try {
        styles.ReadStyles(xml, path, part);
    } catch (const cardinex::Error&) {
    }
    try {
        cardinex::DocxDocumentState state(styles, path, part);
        cardinex::ParseXmlPart(xml, path, part, state);
        state.Finish();
    } catch (const cardinex::Error&) {
    }
    return 0;
}
