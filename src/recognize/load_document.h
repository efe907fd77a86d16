#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/law_content.h"
#include "core/status_sink.h"
#include "recognize/recognition_profile.h"
#include "source/paragraph_source.h"

namespace cardinex {

// What a reading of a law saw beyond its content: how much of the document the recognition
// read, and what the reader noticed.
struct DocumentReading {
    std::int32_t Paragraphs = 0;        // the document's paragraphs
    std::int32_t BodyEnd = 0;           // the last one read; the closing block follows it
    std::size_t TextRead = 0;           // bytes of the text of the paragraphs read
    std::vector<std::string> Warnings;  // the reader's (ParagraphSource::Warnings)
};

// Reads the law at path through the opener and fills content anew: the title item, one item
// per recognised heading, LawNumber and LawTitle, the document's tables with the cells of the
// lines that came from them, and the tables that reach into the closing block. The first status
// line shows "Открытие документа ...", "Обработка документа ..." and "Закрытие документа ...",
// the second the heading line of each unit read, and the progress bar the share of paragraphs
// read. The profile says how the law's layout is read; both fill the content alike. Once
// opened, the document is closed also when reading fails; that error travels on, and the
// content keeps what was recognised until then. Returns how much of the document was read and
// what the reader noticed.
DocumentReading LoadDocument(LawContent& content, DocumentOpener& opener, StatusSink& sink,
                             const std::string& path,
                             RecognitionProfile profile = RecognitionProfile::rpClassic);

// A profile and the content it fills.
struct ProfileTarget {
    RecognitionProfile Profile = RecognitionProfile::rpClassic;
    LawContent* Content = nullptr;
};

// LoadDocument by several profiles at once: the document is opened and read once, and each
// profile fills its own content, as LoadDocument would. The second status line follows the
// last profile; the readings are in the order of the targets.
std::vector<DocumentReading> LoadDocumentByProfiles(const std::vector<ProfileTarget>& targets,
                                                    DocumentOpener& opener, StatusSink& sink,
                                                    const std::string& path);

}  // namespace cardinex
