#include "source/rtf/rtf_reader.h"

#include <array>

#include "core/error.h"
#include "source/assembly/paragraph_list_source.h"
#include "source/rtf/rtf_document_state.h"
#include "source/rtf/rtf_tokenizer.h"

namespace cardinex {

std::vector<SourceParagraph> ReadRtfParagraphs(std::string_view bytes, const std::string& path,
                                               std::vector<std::string>* warnings) {
    return ReadRtfParagraphList(bytes, path, warnings).TakeAll();
}

ParagraphList ReadRtfParagraphList(std::string_view bytes, const std::string& path,
                                   std::vector<std::string>* warnings,
                                   const std::function<void(std::size_t)>& done) {
    if (!bytes.starts_with("{\\rtf")) {
        throw FileError(path, "not a Rich Text file: it does not start with {\\rtf");
    }
    constexpr std::size_t kStep = std::size_t{4} << 20;
    std::size_t nextStep = kStep;
    RtfTokenizer tokenizer(bytes);
    RtfDocumentState state(path);
    while (!state.Ended()) {
        const RtfToken token = tokenizer.Next();
        if (token.Kind == RtfTokenKind::tkEnd) break;
        state.Handle(token);
        // Every few megabytes, rather than for every token, so that reading costs no more.
        if (tokenizer.Position() >= nextStep) {
            state.SetInputLeft(bytes.size() - tokenizer.Position());
            // The document state keeps nothing of a token's bytes once it has handled it.
            if (done) done(tokenizer.Position());
            nextStep = tokenizer.Position() + kStep;
        }
    }
    if (warnings && !state.Ended()) {
        warnings->push_back(
            "the file ends inside a group, so it may be cut short; it was read "
            "as far as it goes");
    }
    return state.Finish();
}

namespace {

constexpr std::string_view kRtfSignature = "{\\rtf";
constexpr std::array<std::string_view, 1> kRtfExtensions = {".rtf"};

bool IsRichText(std::string_view bytes) { return bytes.starts_with(kRtfSignature); }

// Rich Text is read from start to end, so the file's pages are freed as the reading passes
// them: the file and its paragraphs are never both held whole.
std::unique_ptr<ParagraphSource> OpenRichText(std::string_view bytes, const std::string& path,
                                              const ReadingContext& context) {
    std::vector<std::string> warnings;
    ParagraphList paragraphs = ReadRtfParagraphList(bytes, path, &warnings, context.bytesDone);
    return std::make_unique<ParagraphListSource>(std::move(paragraphs), std::move(warnings));
}

}  // namespace

constinit const DocumentReader kRtfReader = {"Rich Text", kRtfExtensions, IsRichText, OpenRichText};

}  // namespace cardinex
