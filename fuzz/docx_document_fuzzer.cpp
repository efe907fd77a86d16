#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "source/docx/docx_document_state.h"
#include "source/docx/docx_styles.h"
#include "source/docx/docx_xml_parser.h"

// A bare main part, without the package around it: the input is read as the style part and
// then, with the styles it gave, as the document, so that one input reaches both. Any input
// must end in paragraphs or in a cardinex::Error. The document is read twice, as a package's
// part is (into a tree where the part allows it) and by the streaming parser alone: the tree's
// parser forgives some faults that the streaming parser refuses, but a part that both read must
// give the same paragraphs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const std::string path = "fuzz.docx";
    const std::string part = "word/document.xml";
    cardinex::DocxStyles styles;
    try {
        styles.ReadStyles(xml, path, part);
    } catch (const cardinex::Error&) {
    }
    using Parse = void (*)(std::string_view, const std::string&, const std::string&,
                           cardinex::XmlPartHandler&);
    const auto read = [&](Parse parse) -> std::optional<std::vector<cardinex::SourceParagraph>> {
        try {
            cardinex::DocxDocumentState state(styles, path, part);
            parse(xml, path, part, state);
            return state.Finish();
        } catch (const cardinex::Error&) {
            return std::nullopt;
        }
    };
    const auto whole = read(&cardinex::ParseXmlPart);
    const auto streamed = read(&cardinex::StreamXmlPart);
    if (whole && streamed && *whole != *streamed) __builtin_trap();
    return 0;
}
