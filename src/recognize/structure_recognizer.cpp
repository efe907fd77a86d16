#include "recognize/structure_recognizer.h"

#include <string_view>

#include "core/names.h"
#include "core/text.h"
#include "recognize/add_content_item.h"
#include "recognize/heading.h"

namespace cardinex {
namespace {

// "N" and a no-break space stand before the law's number on its first line: "от ... N 12-ФЗ".
// With an ordinary blank after the N the line gives no number.
constexpr std::string_view kNumberMark = "N\xC2\xA0";

// Word's manual line break; in a unit's body it becomes a line end of the output.
constexpr char kManualLineBreak = '\x0b';

void AppendWithBlank(std::string& target, std::string_view text) {
    std::string joined = target;
    joined.append(" ").append(text);
    target = Trim(joined);
}

bool IsTitleHeaderLine(std::string_view text) {
    return EqualsIgnoreCase(text, "ФЕДЕРАЛЬНЫЙ ЗАКОН") ||
           EqualsIgnoreCase(text, "РОССИЙСКАЯ ФЕДЕРАЦИЯ");
}

}  // namespace

StructureRecognizer::StructureRecognizer(TLawContent& content, StatusSink& sink)
    : content_(content), sink_(sink), title_(&content.AddItem()), current_(title_) {
    title_->Caption = "Титульная страница";
}

void StructureRecognizer::Take(const TParagraph& paragraph) {
    std::string text(Trim(paragraph.Text));
    std::string font = ToUpper(paragraph.FontName);
    // A heading stands after an empty paragraph in another font. The text is tested last, as
    // the cheaper conditions rule out nearly every paragraph.
    const TKindLawItem kind =
        prevText_.empty() && !EqualsIgnoreCase(font, prevFont_) ? HeadingKind(text) : kliNone;
    if (kind != kliNone) {
        headOpen_ = true;
        current_ = &AddContentItem(content_, levelStack_, text, kind);
    } else if (current_ != title_) {
        if (headOpen_) {
            TakeHeadLine(text);
        } else {
            TakeBodyLine(text);
        }
    } else if (headOpen_) {
        TakeNumberLine(text);
    } else {
        TakeTitleLine(text, paragraph.Alignment);
    }
    prevText_ = std::move(text);
    prevFont_ = std::move(font);
}

void StructureRecognizer::TakeHeadLine(const std::string& text) {
    if (text.empty()) {
        headOpen_ = false;
        sink_.ShowSubStatus(HeadingLine(*current_));
    } else if (IsRevisionNote(text)) {
        AppendWithBlank(current_->RevisionNote, text);
    } else {
        AppendWithBlank(current_->Caption, text);
    }
}

void StructureRecognizer::TakeBodyLine(std::string& text) {
    if (text.empty()) return;
    for (std::size_t at = text.find(kManualLineBreak); at != std::string::npos;
         at = text.find(kManualLineBreak, at + 2)) {
        text.replace(at, 1, "\r\n");
    }
    current_->Lines.push_back(text);
}

void StructureRecognizer::TakeNumberLine(const std::string& text) {
    if (text.empty()) return;
    const std::size_t mark = text.find(kNumberMark);
    if (mark != std::string::npos) {
        content_.LawNumber =
            MapNameChars(Trim(std::string_view(text).substr(mark + kNumberMark.size())));
    }
    headOpen_ = false;
}

void StructureRecognizer::TakeTitleLine(const std::string& text, std::int32_t alignment) {
    title_->Lines.push_back(text);
    if (!titleOpen_ || text.empty()) return;
    if (alignment != alCenter) {
        titleOpen_ = false;
    } else if (!IsTitleHeaderLine(text)) {
        AppendWithBlank(content_.LawTitle, text);
    }
}

}  // namespace cardinex
