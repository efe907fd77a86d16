#include "fb2/save_to_fb2.h"

#include <algorithm>
#include <array>

#include "core/error.h"
#include "core/file_bytes.h"
#include "core/maker_info.h"
#include "core/progress.h"
#include "core/section_id.h"
#include "core/web_address.h"
#include "fb2/fiction_book.h"

namespace cardinex::fb2 {
namespace {

constexpr const char* kIdPrefix = "Tessola.";

void FillDescription(TFictionBook& book, const LawContent& content) {
    TTitleInfo& titleInfo = book.Description().title_info();
    titleInfo.genre().Set("sci_juris");
    titleInfo.lang().Set("ru");
    titleInfo.src_lang().Set("ru");
    titleInfo.author().first_name().Set("РФ");
    titleInfo.author().last_name().Set("Законы");
    titleInfo.book_title().Assign(content.GetItem(0).Lines);

    TDocumentInfo& documentInfo = book.Description().document_info();
    documentInfo.id().Set(kIdPrefix + content.LawNumber);
    documentInfo.program_used().Set("Cardinex");
    documentInfo.author().first_name().Set(WebAddressHost(kMakerWebAddress));
    documentInfo.author().email().Set(kMakerEmail);
}

// The most recent section at each level of the branch being written. Opening a section at a
// level closes the deeper ones, so a unit always lands in the section that precedes it in the
// law.
class OpenSections {
public:
    explicit OpenSections(TSectionCollection& body) : body_(body) {}

    TSectionItem& Open(const TContentItem& item) {
        const auto level = static_cast<std::size_t>(item.Level);  // checked by SectionIdPath
        TSectionCollection* parent = &body_;
        if (level > 0) {
            if (!sections_[level - 1]) {
                throw Error(HeadingLine(item) + ": level " + std::to_string(level) +
                            " has no enclosing unit at level " + std::to_string(level - 1));
            }
            parent = &sections_[level - 1]->Sections();
        }
        TSectionItem& section = parent->Add();
        sections_[level] = &section;
        std::fill(sections_.begin() + static_cast<std::ptrdiff_t>(level) + 1, sections_.end(),
                  nullptr);
        return section;
    }

private:
    TSectionCollection& body_;
    std::array<TSectionItem*, SectionIdPath::kMaxLevel + 1> sections_{};
};

}  // namespace

void SaveToFB2(const LawContent& content, StatusSink& sink, const std::string& fileName,
               const std::string& coverFileName, xml::StagedFiles& outputs) {
    sink.ShowStatus("Сохранение в формате FictionBook2 ...");
    sink.ShowSubStatus("");
    {
        TFictionBook book(fileName);
        FillDescription(book, content);

        SectionIdPath ids(content.LawNumber);
        OpenSections openSections(book.Body());
        const std::int32_t n = content.ItemCount();
        for (std::int32_t i = 1; i < n; ++i) {
            sink.ShowProgress(ProgressPercent(i, n));
            const TContentItem& item = content.GetItem(i);
            const std::string id = kIdPrefix + ids.Next(item);
            TSectionItem& section = openSections.Open(item);
            section.SetId(id);
            const std::string titleText = HeadingLine(item);
            section.Title().Add(titleText);
            sink.ShowSubStatus(titleText);
            if (!item.RevisionNote.empty()) {
                section.Title().AddStyled(item.RevisionNote, tsEmphasis);
            }
            section.Content().Assign(item.Lines);
        }

        // An empty name or a name of nothing (or of a folder) means no cover.
        if (IsExistingFile(coverFileName)) book.AddCover(coverFileName);
        book.Save(outputs);
    }
    sink.ShowProgress(100);
}

}  // namespace cardinex::fb2
