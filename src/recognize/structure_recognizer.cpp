/*
 * Starts recognition through the Start function named in the profile's table entry, passing its
 * arguments on.
 */
#include "recognize/structure_recognizer.h"

namespace cardinex {

Recognition StartRecognition(RecognitionProfile profile, ParagraphSource& source,
                             LawContent& content, StatusSink& sink) {
    return EntryOf(profile).Start(source, content, sink);
}

}  // namespace cardinex
