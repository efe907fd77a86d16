#include "recognize/load_document.h"

#include <algorithm>

#include "core/progress.h"
#include "recognize/structure_recognizer.h"

namespace cardinex {
namespace {

// The tables given, each with the tables it is nested in, in ascending order. A table nests
// only in one before it, as readers open an outer table first.
std::vector<std::int32_t> WithEnclosingTables(const std::vector<TableShape>& tables,
                                              std::vector<std::int32_t> held) {
    std::vector<std::int32_t> all;
    for (std::int32_t table : held) {
        while (table >= 0 && table < static_cast<std::int32_t>(tables.size())) {
            all.push_back(table);
            const std::int32_t parent = tables[static_cast<std::size_t>(table)].Parent.Table;
            table = parent < table ? parent : -1;
        }
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// Gives each content the document's tables, once every paragraph is read, and the tables that
// reach into the closing block it left unread (heldPastEnd: the tables of those paragraphs).
void FileTables(const std::vector<ProfileTarget>& targets, const ParagraphSource& source,
                std::vector<std::vector<std::int32_t>> heldPastEnd) {
    const std::vector<TableShape>& tables = source.Tables();
    for (std::size_t r = 0; r < targets.size(); ++r) {
        targets[r].Content->Tables = tables;
        targets[r].Content->ClosingBlockTables =
            WithEnclosingTables(tables, std::move(heldPastEnd[r]));
    }
}

// Paragraphs 1 to each profile's body end: the closing block of the document (signature, place
// and date) is left unread, but for the tables its paragraphs sit in. A paragraph taken is not read
// again, so the source may free it or hand its text over: with one profile, the law's text is then
// held about once, in the content list, rather than also in the source. Every profile but the last
// reports to a sink that shows nothing, so that the status lines follow one reading.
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
    // Per profile, the tables of the paragraphs past its body's end.
    std::vector<std::vector<std::int32_t>> heldPastEnd(recognitions.size());
    const auto notePastEnd = [&](std::int32_t index, TablePlace place) {
        if (!place.InTable()) return;
        for (std::size_t r = 0; r < recognitions.size(); ++r) {
            if (recognitions[r].BodyEnd < index) heldPastEnd[r].push_back(place.Table);
        }
    };
    for (std::int32_t i = 1; i <= count; ++i) {
        sink.ShowProgress(ProgressPercent(i, count));
        SourceParagraph paragraph = source.TakeParagraph(i);
        notePastEnd(i, paragraph.Place);
        std::size_t last = recognitions.size();
        while (last > 0 && recognitions[last - 1].BodyEnd < i) --last;
        for (std::size_t r = 0; r < last; ++r) {
            if (recognitions[r].BodyEnd < i) continue;
            readings[r].TextRead += paragraph.Text.size();
            recognitions[r].Recognizer->Take(r + 1 == last ? std::move(paragraph) : paragraph);
        }
    }
    // The closing block is read only for its tables, in a document that has any.
    const std::int32_t paragraphs = source.Count();
    if (!source.Tables().empty()) {
        for (std::int32_t i = count + 1; i <= paragraphs; ++i)
            notePastEnd(i, source.Paragraph(i).Place);
    }
    FileTables(targets, source, std::move(heldPastEnd));
    for (std::size_t r = 0; r < recognitions.size(); ++r) {
        recognitions[r].Recognizer->Finish();
        readings[r].Paragraphs = paragraphs;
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
        target.Content->Tables.clear();
        target.Content->ClosingBlockTables.clear();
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
