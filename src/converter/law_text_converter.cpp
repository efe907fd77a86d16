#include "converter/law_text_converter.h"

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

std::unique_ptr<DocumentOpener> TLawTextConverter::DefaultOpener() {
    return std::make_unique<FileDocumentOpener>();
}

}  // namespace cardinex
