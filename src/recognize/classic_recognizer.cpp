#include "recognize/classic_recognizer.h"

#include <string_view>

#include "core/text.h"
#include "recognize/body_end.h"
#include "recognize/heading.h"

namespace cardinex {
namespace {

// "N" and a no-break space stand before the law's number on its first line: "от ... N 12-ФЗ".
// With an ordinary blank after the N the line gives no number.
constexpr std::string_view kNumberMark = "N\xC2\xA0";

bool IsTitleHeaderLine(std::string_view text) {
    return EqualsIgnoreCase(text, "ФЕДЕРАЛЬНЫЙ ЗАКОН") ||
           EqualsIgnoreCase(text, "РОССИЙСКАЯ ФЕДЕРАЦИЯ");
}

}  // namespace

ClassicRecognizer::ClassicRecognizer(LawContent& content, StatusSink& sink)
    : builder_(content, sink) {}

void ClassicRecognizer::Take(SourceParagraph paragraph) {
    std::string text = Trimmed(std::move(paragraph.Text));
    std::string font = ToUpper(paragraph.FontName);
    // A heading stands after an empty paragraph in another font. The text is tested last, as
    // the cheaper conditions rule out nearly every paragraph.
    const TKindLawItem kind =
        prevEmpty_ && !EqualsIgnoreCase(font, prevFont_) ? HeadingKind(text) : kliNone;
    prevEmpty_ = text.empty();
    if (kind != kliNone) {
        builder_.AddUnit(text, kind);
        phase_ = Phase::phHeadBlock;
    } else {
        switch (phase_) {
            case Phase::phNumberLine:
                TakeNumberLine(text);
                break;
            case Phase::phTitlePage:
                TakeTitleLine(std::move(text), paragraph.Alignment, paragraph.Place);
                break;
            case Phase::phHeadBlock:
                TakeHeadLine(text);
                break;
            case Phase::phUnitBody:
                builder_.AddBodyLine(std::move(text), paragraph.Place);
                break;
        }
    }
    prevFont_ = std::move(font);
}

void ClassicRecognizer::TakeHeadLine(const std::string& text) {
    if (text.empty()) {
        phase_ = Phase::phUnitBody;
        builder_.CloseHead();
    } else {
        builder_.AddHeadLine(text);
    }
}

void ClassicRecognizer::TakeNumberLine(const std::string& text) {
    if (text.empty()) return;
    const std::size_t mark = text.find(kNumberMark);
    if (mark != std::string::npos) {
        builder_.SetLawNumber(std::string_view(text).substr(mark + kNumberMark.size()));
    }
    phase_ = Phase::phTitlePage;
}

void ClassicRecognizer::TakeTitleLine(std::string text, std::int32_t alignment, TablePlace place) {
    const bool collect = titleOpen_ && !text.empty();
    if (collect && alignment != alCenter) {
        titleOpen_ = false;
    } else if (collect && !IsTitleHeaderLine(text)) {
        builder_.AddToLawTitle(text);
    }
    builder_.AddTitleLine(std::move(text), place);
}

Recognition StartClassicRecognition(ParagraphSource& source, LawContent& content,
                                    StatusSink& sink) {
    const std::int32_t bodyEnd = FindBodyEnd(source);
    return {bodyEnd, std::make_unique<ClassicRecognizer>(content, sink)};
}

}  // namespace cardinex
