#include "converter/law_text_converter.h"

#include "annotara/save_to_annotara.h"
#include "core/conversion_time.h"
#include "epub/save_to_epub.h"
#include "fb2/save_to_fb2.h"
#include "fb2/save_to_strict_fb2.h"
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
    const auto load = [&](RecognitionProfile profile) {
        Reading = cardinex::LoadDocument(*this, Opener(), Sink(), path, profile);
    };
    if (Profile) {
        load(*Profile);
        Choice = {*Profile, "asked for"};
        return;
    }
    load(RecognitionProfile::rpClassic);
    const std::int32_t units = ItemCount() - 1;
    if (!LawNumber.empty() || units > 0) {
        Choice = {
            RecognitionProfile::rpClassic,
            "the classic profile finds " +
                (LawNumber.empty() ? std::string("no law number") : "the law number " + LawNumber) +
                " and " + std::to_string(units) + (units == 1 ? " unit" : " units")};
        return;
    }
    load(RecognitionProfile::rpCurrent);
    Choice = {RecognitionProfile::rpCurrent, "the classic profile finds no law number and no unit"};
}

std::vector<std::string> TLawTextConverter::AnnotaraFileNames() const {
    return annotara::AnnotaraFileNames(*this);
}

void TLawTextConverter::SaveToFB2(const std::string& fileName, const std::string& coverFileName,
                                  xml::StagedFiles& outputs) {
    fb2::SaveToFB2(*this, Sink(), fileName, coverFileName, outputs);
}

void TLawTextConverter::SaveToStrictFB2(const std::string& fileName,
                                        const std::string& coverFileName,
                                        xml::StagedFiles& outputs) {
    fb2::SaveToStrictFB2(*this, Sink(), fileName, coverFileName, ConversionTimeNow(), outputs);
}

void TLawTextConverter::SaveToEpub(const std::string& fileName, const std::string& coverFileName,
                                   xml::StagedFiles& outputs) {
    epub::SaveToEpub(*this, Sink(), fileName, coverFileName, ConversionTimeNow(), outputs);
}

void TLawTextConverter::SaveToAnnotara(const std::string& folder, xml::StagedFiles& outputs) {
    annotara::SaveToAnnotara(*this, Sink(), folder, outputs);
}

std::unique_ptr<DocumentOpener> TLawTextConverter::DefaultOpener() {
    return std::make_unique<FileDocumentOpener>();
}

}  // namespace cardinex
