#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "converter/conversion_steps.h"
#include "converter/profile_choice.h"
#include "core/law_content.h"
#include "core/prepared_book.h"
#include "core/status_sink.h"
#include "recognize/load_document.h"
#include "source/paragraph_source.h"

namespace cardinex {

// Carries one conversion from start to end: it opens the source document, holds the content
// list that the recognition builds from it, and reports status and progress to its owner's
// status sink. One converter serves one conversion; the content list, the law number and the
// title are those of LawContent.
class TLawTextConverter : public LawContent, public ConversionSteps {
public:
    using OpenerFactory = std::function<std::unique_ptr<DocumentOpener>()>;

    // Shows "Инициализация приложения ..." and starts the document opener. Without an owner
    // the converter reports to a sink that shows nothing. If the opener cannot be started, the
    // converter shows "Завершение работы ..." and the opener's own error reaches the caller.
    explicit TLawTextConverter(StatusSink* owner = nullptr,
                               const OpenerFactory& makeOpener = DefaultOpener);

    // Shows "Завершение работы ..." (and, after a reading by `auto`, the profile it took on the
    // second line), and releases the opener and every item.
    ~TLawTextConverter() override;

    TLawTextConverter(const TLawTextConverter&) = delete;
    TLawTextConverter& operator=(const TLawTextConverter&) = delete;

    // Reads the source document with the recognition profile and fills the content list, the
    // law number and the title; a second call starts from nothing.
    void LoadDocument(const std::string& path) override;

    // How LoadDocument reads the law's layout: with the profile set, or with none (`auto`, also
    // the dialog's and the library's) by both profiles, keeping the result that ChooseByResult
    // picks; the converter then names that profile on the second status line as it ends.
    std::optional<RecognitionProfile> Profile;

    // After LoadDocument: the profile that read the document, and why; how much of it that
    // profile read, and what the reader noticed.
    ProfileChoice Choice;
    DocumentReading Reading;

    std::vector<std::string> AnnotaraFileNames() const override;

    // Stages the FB2 file, with the cover picture when coverFileName names an existing file.
    void SaveToFB2(const std::string& fileName, const std::string& coverFileName,
                   commit::StagedFiles& outputs) override;

    // Stage the FB2 file that validates against the FictionBook 2.0 schema, and the EPUB 3
    // book, dated now, with the cover picture when coverFileName names an existing file. Both
    // are written from one PreparedBook, made by the first of them for the loaded law.
    void SaveToStrictFB2(const std::string& fileName, const std::string& coverFileName,
                         commit::StagedFiles& outputs) override;
    void SaveToEpub(const std::string& fileName, const std::string& coverFileName,
                    commit::StagedFiles& outputs) override;

    // Stages the Annotara contents file and section files, or a share of them, in an existing
    // folder.
    void SaveToAnnotara(const std::string& folder, commit::StagedFiles& outputs,
                        annotara::FileShare share) override;

    void ShowStatus(const std::string& text) { Sink().ShowStatus(text); }
    void ShowSubStatus(const std::string& text) { Sink().ShowSubStatus(text); }
    void ShowProgress(std::int32_t percent) { Sink().ShowProgress(percent); }

    // The owner's sink on the thread that made the converter; on any other thread (an output
    // written beside another) a sink that shows nothing, since an owner such as a window may be
    // reached from its own thread only.
    StatusSink& Sink() {
        return owner_ && std::this_thread::get_id() == ownerThread_ ? *owner_ : idleSink_;
    }
    DocumentOpener& Opener() { return *opener_; }

    // Opens documents with the reader their content calls for.
    static std::unique_ptr<DocumentOpener> DefaultOpener();

private:
    void ShowClosingStatus() noexcept;
    // The EPUB and the Annotara files both set revision notes apart: the loaded law's lines are
    // tested once, by the first of them, for both (and for the writer threads that may write
    // them at the same time).
    void MarkRevisionNotes();

    // The e-books' book of the loaded law with that cover, prepared on first use and kept for
    // the other e-book, which may be written at the same time on another thread. A book of
    // another cover replaces it; one already handed out stays alive while it is in use.
    std::shared_ptr<const PreparedBook> Book(const std::string& coverFileName);

    StatusSink* owner_;
    std::thread::id ownerThread_ = std::this_thread::get_id();
    IdleStatusSink idleSink_;
    std::unique_ptr<DocumentOpener> opener_;
    std::mutex bookMutex_;
    std::shared_ptr<const PreparedBook> book_;  // none until an e-book is written
    std::string bookCoverFile_;
    std::mutex marksMutex_;
    bool revisionNotesMarked_ = false;
};

}  // namespace cardinex
