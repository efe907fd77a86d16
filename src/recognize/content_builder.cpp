#include "recognize/content_builder.h"

#include <algorithm>

#include "core/content_item.h"
#include "core/names.h"
#include "core/text.h"
#include "recognize/add_content_item.h"

namespace cardinex {
namespace {

// Word's manual line break; in a unit's body it becomes a line end of the output.
constexpr char kManualLineBreak = '\x0b';

// Joins a trimmed text to a trimmed target with one blank, in place: the result equals
// trimming target + " " + text, without copying what the target already holds.
void AppendWithBlank(std::string& target, std::string_view text) {
    text = Trim(text);
    if (text.empty()) return;
    if (!target.empty()) target.push_back(' ');
    target.append(text);
}

// Notes the cell of the line about to be appended to the item.
void NotePlace(TContentItem& item, TablePlace place) {
    if (place.InTable())
        item.Places.push_back({static_cast<std::int32_t>(item.Lines.size()), place});
}

}  // namespace

ContentBuilder::ContentBuilder(LawContent& content, StatusSink& sink)
    : content_(content), sink_(sink), title_(&content.AddItem()), current_(title_) {
    title_->Caption = "Титульная страница";
}

void ContentBuilder::AddUnit(std::string_view heading, TKindLawItem kind) {
    current_ = &AddContentItem(content_, levelStack_, heading, kind);
}

void ContentBuilder::AddUnit(TKindLawItem kind, std::string_view number, std::string_view caption) {
    auto item = std::make_unique<TContentItem>();
    item->Kind = kind;
    item->Number = number;
    item->Caption = caption;
    current_ = &AppendUnit(content_, levelStack_, std::move(item));
}

void ContentBuilder::AddUnitUnder(std::int32_t parentLevel, TKindLawItem kind,
                                  std::string_view number, std::string_view caption,
                                  bool holdsUnits) {
    TContentItem& item = content_.AddItem();
    item.Kind = kind;
    item.Number = number;
    item.Caption = caption;
    const auto depth = static_cast<std::size_t>(std::max(parentLevel + 1, 0));
    levelStack_.resize(std::min(depth, levelStack_.size()));
    item.Level = static_cast<std::int32_t>(levelStack_.size());
    if (holdsUnits) levelStack_.push_back(kind);
    current_ = &item;
}

void ContentBuilder::AddHeadLine(std::string_view text) {
    if (IsRevisionNote(text)) {
        AddToRevisionNote(text);
    } else {
        AddToCaption(text);
    }
}

void ContentBuilder::AddToCaption(std::string_view text) {
    AppendWithBlank(current_->Caption, text);
}

void ContentBuilder::AddToRevisionNote(std::string_view text) {
    AppendWithBlank(current_->RevisionNote, text);
}

void ContentBuilder::CloseHead() { sink_.ShowSubStatus(HeadingLine(*current_)); }

void ContentBuilder::AddBodyLine(std::string text, TablePlace place) {
    if (text.empty()) return;
    NotePlace(*current_, place);
    std::size_t at = text.find(kManualLineBreak);
    if (at == std::string::npos) {
        current_->Lines.push_back(std::move(text));
        return;
    }
    // Written anew in one pass: replacing each break in place would move the rest of the text
    // once per break.
    std::string line;
    line.reserve(text.size() +
                 static_cast<std::size_t>(std::count(text.begin(), text.end(), kManualLineBreak)));
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find(kManualLineBreak, from)) {
        line.append(text, from, at - from).append("\r\n");
        from = at + 1;
    }
    line.append(text, from);
    current_->Lines.push_back(std::move(line));
}

void ContentBuilder::AddTitleLine(std::string text, TablePlace place) {
    NotePlace(*title_, place);
    title_->Lines.push_back(std::move(text));
}

void ContentBuilder::SetLawNumber(std::string_view number) {
    content_.LawNumber = MapNameChars(Trim(number));
}

void ContentBuilder::AddToLawTitle(std::string_view text) {
    AppendWithBlank(content_.LawTitle, text);
}

}  // namespace cardinex
