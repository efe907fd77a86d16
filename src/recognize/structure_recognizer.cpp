#include "recognize/structure_recognizer.h"

#include "recognize/classic_recognizer.h"
#include "recognize/current_recognizer.h"
#include "recognize/document_survey.h"

namespace cardinex {

Recognition StartRecognition(RecognitionProfile profile, ParagraphSource& source,
                             LawContent& content, StatusSink& sink) {
    if (profile == RecognitionProfile::rpCurrent) {
        const DocumentSurvey survey = SurveyDocument(source);
        return {survey.bodyEnd, std::make_unique<CurrentRecognizer>(content, sink, survey)};
    }
    const std::int32_t bodyEnd = FindBodyEnd(source);
    return {bodyEnd, std::make_unique<ClassicRecognizer>(content, sink)};
}

}  // namespace cardinex
