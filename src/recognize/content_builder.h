#pragma once

#include <string>
#include <string_view>

#include "core/law_content.h"
#include "core/status_sink.h"
#include "recognize/level_stack.h"

namespace cardinex {

// What every recognition profile does with what it has found: it keeps the title item and the
// item that receives the next lines, appends unit items with their levels, and files lines as
// captions, revision notes, body lines and title-page lines. Every step takes time in
// proportion to the text it is given, however long a caption, note or title grows.
class ContentBuilder {
public:
    // Appends the title item to the content list, which the caller has emptied.
    ContentBuilder(LawContent& content, StatusSink& sink);

    // The caption of the item that receives the next lines.
    std::string_view CurrentCaption() const { return current_->Caption; }

    // A heading given whole, split into number and caption after its kind's word.
    void AddUnit(std::string_view heading, TKindLawItem kind);
    // A heading whose number and caption the profile has already told apart.
    void AddUnit(TKindLawItem kind, std::string_view number, std::string_view caption);
    // A unit placed by what it is rather than by the kinds around it: under the unit at
    // parentLevel (-1: at the top level). Units that follow nest in it, unless it holds no
    // units (the act's own text before its first heading), when they start at its level.
    void AddUnitUnder(std::int32_t parentLevel, TKindLawItem kind, std::string_view number,
                      std::string_view caption, bool holdsUnits = true);

    const LawContent& Content() const { return content_; }

    // A line of the current unit's head block: an amendment note goes to its revision note,
    // anything else extends its caption.
    void AddHeadLine(std::string_view text);
    void AddToCaption(std::string_view text);
    void AddToRevisionNote(std::string_view text);
    // The head block is complete: its heading line goes to the second status line.
    void CloseHead();

    // A body paragraph of the current unit; an empty one is dropped, and each manual line break
    // becomes a carriage return and line feed. The place is the table cell the paragraph came
    // from whole, if any.
    void AddBodyLine(std::string text, TablePlace place = {});
    // A paragraph of the title page, kept as it is, also when empty.
    void AddTitleLine(std::string text, TablePlace place = {});

    // The law's number as written, turned into an identifier.
    void SetLawNumber(std::string_view number);
    void AddToLawTitle(std::string_view text);

private:
    LawContent& content_;
    StatusSink& sink_;
    TContentItem* title_;
    TContentItem* current_;
    TArrKindLawItem levelStack_;
};

}  // namespace cardinex
