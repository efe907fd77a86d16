#include "converter/law_text_converter.h"

#include "annotara/save_to_annotara.h"
#include "fb2/save_to_fb2.h"
#include "recognize/load_document.h"
#include "source/file_opener.h"

namespace cardinex {

TLawTextConverter::TLawTextConverter(StatusSink* owner, const OpenerFactory& makeOpener)
    : owner_(owner) {
    ShowStatus("Инициализация приложения ...");
    try {
        opener_ = makeOpener();
    } catch (...) {
        // A failed start is reported as itself, never as a fault of the clean-up after it.
        ShowClosingStatus();
        throw;
    }
}

TLawTextConverter::~TLawTextConverter() {
    ShowClosingStatus();
    opener_.reset();
    ClearItems();
}

void TLawTextConverter::ShowClosingStatus() noexcept {
    try {
        ShowStatus("Завершение работы ...");
    } catch (...) {
        // A sink that fails while the converter goes away has nowhere to report to.
    }
}

void TLawTextConverter::LoadDocument(const std::string& path) {
    cardinex::LoadDocument(*this, Opener(), Sink(), path);
}

void TLawTextConverter::SaveToFB2(const std::string& fileName, const std::string& coverFileName) {
    fb2::SaveToFB2(*this, Sink(), fileName, coverFileName);
}

void TLawTextConverter::SaveToAnnotara(const std::string& folder) {
    annotara::SaveToAnnotara(*this, Sink(), folder);
}

std::unique_ptr<DocumentOpener> TLawTextConverter::DefaultOpener() {
    return std::make_unique<FileDocumentOpener>();
}

}  // namespace cardinex
