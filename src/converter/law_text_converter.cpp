/*
 * Carries out a conversion's steps on the law content that this converter holds. LoadDocument
 * reads with the profile asked for, or with both profiles and keeps the one ChooseByResult picks.
 * The saves then stage their files, and may run on two threads at once. The two e-books share one
 * PreparedBook, cached per cover under bookMutex_. Revision notes are marked once under
 * marksMutex_. Status reaches the owner only through Sink(), so messages from the second writer
 * thread go to the idle sink.
 */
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
        // Choice.Reason is empty until a LoadDocument by both profiles has chosen, and also after
        // a reading that failed, so only a finished `auto` reading names its profile here.
        if (!Profile && !Choice.Reason.empty()) ShowSubStatus(ProfileStatus(Choice.Profile));
    } catch (...) {
        // A sink that fails while the converter goes away has nowhere to report to.
    }
}

void TLawTextConverter::LoadDocument(const std::string& path) {
    // All per-document state is cleared first, so a reading that throws leaves no Choice, and a
    // new law's lines are marked again.
    book_.reset();  // its units point into the content that is read anew
    Choice = {};
    Reading = {};
    revisionNotesMarked_ = false;
    if (Profile) {
        Reading = cardinex::LoadDocument(*this, Opener(), Sink(), path, *Profile);
        Choice = {*Profile, "asked for"};
        return;
    }
    // The current profile reads into the converter itself, so that a reading that fails
    // leaves what it had recognised, as with one profile.
    LawContent classic;
    // The readings come back in the order of the list: readings[0] from the classic profile,
    // readings[1] from the current one.
    const std::vector<DocumentReading> readings = LoadDocumentByProfiles(
        {{RecognitionProfile::rpClassic, &classic}, {RecognitionProfile::rpCurrent, this}},
        Opener(), Sink(), path);
    Choice = ChooseByResult(classic, readings[0], *this, readings[1]);
    if (Choice.Profile == RecognitionProfile::rpClassic) {
        // The classic result replaces what the current profile read into this converter.
        static_cast<LawContent&>(*this) = std::move(classic);
        Reading = readings[0];
    } else {
        Reading = readings[1];
    }
}

std::vector<std::string> TLawTextConverter::AnnotaraFileNames() const {
    return annotara::AnnotaraFileNames(*this);
}

void TLawTextConverter::SaveToFB2(const std::string& fileName, const std::string& coverFileName,
                                  commit::StagedFiles& outputs) {
    fb2::SaveToFB2(*this, Sink(), fileName, coverFileName, outputs);
}

std::shared_ptr<const PreparedBook> TLawTextConverter::Book(const std::string& coverFileName) {
    const std::lock_guard lock(bookMutex_);
    // A strict FB2 and an EPUB with the same cover, say "c.jpg", build the book once; a different
    // cover rebuilds it.
    if (!book_ || bookCoverFile_ != coverFileName) {
        book_ = std::make_shared<const PreparedBook>(PrepareBook(*this, coverFileName));
        bookCoverFile_ = coverFileName;
    }
    return book_;
}

void TLawTextConverter::SaveToStrictFB2(const std::string& fileName,
                                        const std::string& coverFileName,
                                        commit::StagedFiles& outputs) {
    fb2::SaveToStrictFB2(*Book(coverFileName), Sink(), fileName, ConversionTimeNow(), outputs);
}

void TLawTextConverter::MarkRevisionNotes() {
    const std::lock_guard lock(marksMutex_);
    // Checked under the lock, so EPUB and Annotara saves on two threads mark the lines only once.
    if (revisionNotesMarked_) return;
    for (const std::unique_ptr<TContentItem>& item : Items) MarkRevisionNoteLines(*item);
    revisionNotesMarked_ = true;
}

void TLawTextConverter::SaveToEpub(const std::string& fileName, const std::string& coverFileName,
                                   commit::StagedFiles& outputs) {
    MarkRevisionNotes();
    epub::SaveToEpub(*Book(coverFileName), Sink(), fileName, ConversionTimeNow(), outputs);
}

void TLawTextConverter::SaveToAnnotara(const std::string& folder, commit::StagedFiles& outputs,
                                       annotara::FileShare share) {
    MarkRevisionNotes();
    annotara::SaveToAnnotara(*this, Sink(), folder, outputs, share);
}

std::unique_ptr<DocumentOpener> TLawTextConverter::DefaultOpener() {
    return std::make_unique<FileDocumentOpener>();
}

}  // namespace cardinex
