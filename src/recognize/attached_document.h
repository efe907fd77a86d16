#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content_item.h"

namespace cardinex {

// The head of a document that follows an act's own text: one the act approves ("УТВЕРЖДЕНЫ /
// постановлением Правительства / от ... N ...", then its name "ПРАВИЛА / предоставления ..."),
// or an appendix ("Приложение N 2 / к Порядку ...", then its own name "ПЕРЕЧЕНЬ ..." where it
// has one). The stamp lines above the name are the document's text and are kept as its first
// lines; amendment notes in brackets after the name are its revision note.
class AttachedDocumentHead {
public:
    // The head that a paragraph with this first line opens: "УТВЕРЖДЕН", "УТВЕРЖДЕНЫ" ... alone
    // (in any case), or "Приложение", "ПРИЛОЖЕНИЕ" with its number and the "к ..." line it may
    // have; nothing for any other line, a form's own "УТВЕРЖДАЮ" among them.
    static std::optional<AttachedDocumentHead> OpenedBy(std::string_view firstLine);

    // The paragraphs after the opening one, trimmed. True while the paragraph belongs to the
    // head; false for the first paragraph of the document's own text, which is left unread, or
    // when the mark turns out to open no document (Refused).
    bool Take(std::string_view text, std::int32_t alignment);

    // True when the mark stands in a form to be filled in ("УТВЕРЖДЕНА / ________ /
    // (наименование правового акта ...)"): an approval names who approved it.
    bool Refused() const { return refused_; }

    TKindLawItem Kind() const { return kind_; }
    // An appendix's number as written ("1", "2а"); empty for an approved document and an
    // appendix without one.
    const std::string& Number() const { return number_; }
    // What an appendix is attached to, from its "к ..." lines: "Порядку предоставления ...".
    const std::string& Reference() const { return reference_; }
    // The document's name; without one, an appendix's "к ..." line, or an approved document's
    // stamp ("Утверждено постановлением ...").
    std::string Caption() const;
    const std::string& RevisionNote() const { return note_; }
    // The paragraphs of the stamp, the opening one included.
    const std::vector<std::string>& StampLines() const { return stampLines_; }

private:
    enum class Part {
        ptStamp,     // the mark and the lines of who approved it, or what it is attached to
        ptSeekName,  // the stamp is over; the name may follow
        ptName,      // lines of the name
        ptNotes,     // amendment notes after the name
    };

    AttachedDocumentHead(TKindLawItem kind, std::string_view firstLine);
    bool TakeLine(std::string_view line, std::int32_t alignment);
    void TakeStampLine(std::string_view line);

    TKindLawItem kind_;
    Part part_ = Part::ptStamp;
    std::string number_;
    std::string reference_;
    std::string stamp_;  // the stamp's lines joined by blanks
    std::string name_;
    std::string note_;
    std::vector<std::string> stampLines_;
    int linesInPart_ = 0;
    bool refused_ = false;
};

}  // namespace cardinex
