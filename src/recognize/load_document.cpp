#include "recognize/load_document.h"

#include <algorithm>

#include "core/progress.h"
#include "recognize/structure_recognizer.h"

namespace cardinex {
namespace {

// Paragraphs 1 to each profile's body end: the closing block of the document (signature, place
// and date) is left unread. A paragraph taken is not read again, so the source may free it or
// hand its text over: with one profile, the law's text is then held about once, in the content
// list, rather than also in the source. Every profile but the last reports to a sink that
// shows nothing, so that the status lines follow one reading.
std::vector<DocumentReading> ReadParagraphs(const std::vector<ProfileTarget>& targets,
                                            ParagraphSource& source, StatusSink& sink) {
    IdleStatusSink quiet;
    std::vector<Recognition> recognitions;
    std::int32_t count = 0;
    for (const ProfileTarget& target : targets) {
        StatusSink& profileSink = &target == &targets.back() ? sink : quiet;
        recognitions.push_back(
            StartRecognition(target.Profile, source, *target.Content, profileSink));
        count = std::max(count, recognitions.back().BodyEnd);
    }
    std::vector<DocumentReading> readings(recognitions.size());
    for (std::int32_t i = 1; i <= count; ++i) {
        sink.ShowProgress(ProgressPercent(i, count));
        SourceParagraph paragraph = source.TakeParagraph(i);
        std::size_t last = recognitions.size();
        while (last > 0 && recognitions[last - 1].BodyEnd < i) --last;
        for (std::size_t r = 0; r < last; ++r) {
            if (recognitions[r].BodyEnd < i) continue;
            readings[r].TextRead += paragraph.Text.size();
            recognitions[r].Recognizer->Take(r + 1 == last ? std::move(paragraph) : paragraph);
        }
    }
    for (std::size_t r = 0; r < recognitions.size(); ++r) {
        recognitions[r].Recognizer->Finish();
        readings[r].Paragraphs = source.Count();
        readings[r].BodyEnd = recognitions[r].BodyEnd;
        readings[r].Warnings = source.Warnings();
    }
    return readings;
}

void CloseDocument(ParagraphSource& source, StatusSink& sink) {
    sink.ShowStatus("Закрытие документа ...");
    source.Close();
}

}  // namespace

std::vector<DocumentReading> LoadDocumentByProfiles(const std::vector<ProfileTarget>& targets,
                                                    DocumentOpener& opener, StatusSink& sink,
                                                    const std::string& path) {
    for (const ProfileTarget& target : targets) {
        target.Content->ClearItems();
        target.Content->LawNumber.clear();
        target.Content->LawTitle.clear();
    }
    sink.ShowSubStatus("");
    sink.ShowStatus("Открытие документа ...");
    const std::unique_ptr<ParagraphSource> source = opener.Open(path);
    std::vector<DocumentReading> readings;
    try {
        sink.ShowStatus("Обработка документа ...");
        readings = ReadParagraphs(targets, *source, sink);
    } catch (...) {
        try {
            CloseDocument(*source, sink);
        } catch (...) {
            // The error that stopped the reading is the one worth reporting.
        }
        throw;
    }
    CloseDocument(*source, sink);
    return readings;
}

DocumentReading LoadDocument(LawContent& content, DocumentOpener& opener, StatusSink& sink,
                             const std::string& path, RecognitionProfile profile) {
    return LoadDocumentByProfiles({{profile, &content}}, opener, sink, path).front();
}

}  // namespace cardinex
