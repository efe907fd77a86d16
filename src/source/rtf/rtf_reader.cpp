#include "source/rtf/rtf_reader.h"

#include "core/error.h"
#include "source/rtf/rtf_document_state.h"
#include "source/rtf/rtf_tokenizer.h"

namespace cardinex {

std::vector<SourceParagraph> ReadRtfParagraphs(std::string_view bytes, const std::string& path,
                                               std::vector<std::string>* warnings) {
    if (!bytes.starts_with("{\\rtf")) {
        throw FileError(path, "not a Rich Text file: it does not start with {\\rtf");
    }
    RtfTokenizer tokenizer(bytes);
    RtfDocumentState state(path);
    while (!state.Ended()) {
        const RtfToken token = tokenizer.Next();
        if (token.Kind == RtfTokenKind::tkEnd) break;
        state.Handle(token);
    }
    if (warnings && !state.Ended()) {
        warnings->push_back(
            "the file ends inside a group, so it may be cut short; it was read "
            "as far as it goes");
    }
    return state.Finish();
}

}  // namespace cardinex
