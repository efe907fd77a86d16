#include "recognize/load_document.h"

#include "core/progress.h"
#include "recognize/structure_recognizer.h"

namespace cardinex {
namespace {

// Paragraphs 1 to the body end: the closing block of the document (signature, place and date)
// is left unread. A paragraph taken is not read again, so the source may free it or hand its
// text over: the law's text is then held about once, in the content list, rather than also in
// the source.
DocumentReading ReadParagraphs(LawContent& content, ParagraphSource& source, StatusSink& sink,
                               RecognitionProfile profile) {
    const Recognition recognition = StartRecognition(profile, source, content, sink);
    const std::int32_t count = recognition.bodyEnd;
    for (std::int32_t i = 1; i <= count; ++i) {
        sink.ShowProgress(ProgressPercent(i, count));
        recognition.recognizer->Take(source.TakeParagraph(i));
    }
    return {source.Count(), count, source.Warnings()};
}

void CloseDocument(ParagraphSource& source, StatusSink& sink) {
    sink.ShowStatus("Закрытие документа ...");
    source.Close();
}

}  // namespace

DocumentReading LoadDocument(LawContent& content, DocumentOpener& opener, StatusSink& sink,
                             const std::string& path, RecognitionProfile profile) {
    content.ClearItems();
    content.LawNumber.clear();
    content.LawTitle.clear();
    sink.ShowSubStatus("");
    sink.ShowStatus("Открытие документа ...");
    const std::unique_ptr<ParagraphSource> source = opener.Open(path);
    DocumentReading reading;
    try {
        sink.ShowStatus("Обработка документа ...");
        reading = ReadParagraphs(content, *source, sink, profile);
    } catch (...) {
        try {
            CloseDocument(*source, sink);
        } catch (...) {
            // The error that stopped the reading is the one worth reporting.
        }
        throw;
    }
    CloseDocument(*source, sink);
    return reading;
}

}  // namespace cardinex
