#include "cli/convert_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "cli/conversion_plan.h"
#include "cli/conversion_warnings.h"
#include "cli/terminal_status.h"
#include "converter/law_text_converter.h"
#include "core/error.h"
#include "core/file_bytes.h"
#include "core/program_heap.h"

namespace cardinex::cli {
namespace {

// What a finished conversion tells: its result line and, unless quiet, the notes before it.
struct Converted {
    std::string Line;
    std::vector<std::string> Notes;
};

std::string ResultLine(const ConversionJob& job, std::int32_t units) {
    std::string line = job.Source + " ->";
    const char* separator = " ";
    for (const auto& target : {job.Fb2File, job.StrictFb2File, job.EpubFile, job.AnnotaraFolder}) {
        if (!target) continue;
        line.append(separator).append(*target);
        separator = ", ";
    }
    return line + " (" + std::to_string(units) + (units == 1 ? " unit)" : " units)");
}

// The source is checked first, so that a missing file or a folder is reported as what it is
// and not as a conflict of the targets derived from its name.
Converted Convert(const PlannedConversion& conversion, std::optional<RecognitionProfile> profile,
                  WriterThreads writers, StatusSink* sink) {
    const ConversionJob& job = conversion.Job;
    CheckRegularFile(job.Source);
    if (!conversion.Conflict.empty()) throw FileError(job.Source, conversion.Conflict);
    TLawTextConverter converter(sink);
    converter.Profile = profile;
    RunConversion(converter, job, FolderFailure::ffStop, writers);
    Converted converted{ResultLine(job, converter.ItemCount() - 1),
                        {ProfileLine(converter.Choice)}};
    for (std::string& warning : ConversionWarnings(converter, job.Source, profile)) {
        converted.Notes.push_back(std::move(warning));
    }
    return converted;
}

// The cover is left out where its file is missing, as the dialog does; the command line says so.
void WarnOfAMissingCover(const ConvertOptions& options, std::FILE* err) {
    const bool eBooks = options.UseFb2 || options.StrictFb2File || options.EpubFile;
    if (options.Quiet || options.CoverFile.empty() || !eBooks ||
        IsExistingFile(options.CoverFile)) {
        return;
    }
    std::error_code error;
    const char* problem = std::filesystem::is_directory(options.CoverFile, error)
                              ? "is a folder, not a file"
                              : "file not found";
    std::fprintf(err, "cardinex: %s: %s; the e-books go without a cover\n",
                 options.CoverFile.c_str(), problem);
}

// Reports finished conversions from any worker, one at a time. With a count on the terminal,
// "N of M done" stands on the last line from the start and is redrawn after each source.
class Report {
public:
    Report(std::ostream& out, std::FILE* err, std::size_t total, bool quiet, bool countOnTerminal)
        : out_(out), err_(err), total_(total), quiet_(quiet), countOnTerminal_(countOnTerminal) {
        DrawCount();
    }

    ~Report() {
        if (countOnTerminal_) std::fputc('\n', err_);
    }

    // Unless quiet, the notes go to err, each as "cardinex: SOURCE: note", then the result line
    // to out.
    void Succeeded(const std::string& source, const Converted& converted) {
        const std::lock_guard lock(mutex_);
        if (!quiet_) {
            ClearCount();
            for (const std::string& note : converted.Notes) {
                std::fprintf(err_, "cardinex: %s: %s\n", source.c_str(), note.c_str());
            }
            std::fflush(err_);
            out_ << converted.Line << std::endl;
        }
        Finish();
    }

    void Failed(const std::string& message) {
        const std::lock_guard lock(mutex_);
        ClearCount();
        std::fprintf(err_, "cardinex: %s\n", message.c_str());
        ++failed_;
        Finish();
    }

    bool AnyFailed() const { return failed_ > 0; }

private:
    void ClearCount() {
        if (countOnTerminal_) std::fputs("\r\x1b[2K", err_);
    }

    void DrawCount() {
        if (countOnTerminal_) {
            std::fprintf(err_, "%zu of %zu done", finished_, total_);
            if (failed_ > 0) std::fprintf(err_, ", %zu failed", failed_);
        }
        std::fflush(err_);
    }

    void Finish() {
        ++finished_;
        DrawCount();
    }

    std::ostream& out_;
    std::FILE* err_;
    std::size_t total_;
    bool quiet_;
    bool countOnTerminal_;
    std::mutex mutex_;
    std::size_t finished_ = 0;
    std::size_t failed_ = 0;
};

}  // namespace

int RunConversions(const ConvertOptions& options, std::ostream& out, std::FILE* err) {
    const std::vector<PlannedConversion> conversions = PlanConversions(options);
    WarnOfAMissingCover(options, err);
    const bool onTerminal = !options.Quiet && IsTerminal(err);
    const bool single = conversions.size() == 1;
    Report report(out, err, conversions.size(), options.Quiet, onTerminal && !single);

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers =
        std::min<std::size_t>(options.Jobs == 0 ? cores : options.Jobs, conversions.size());
    // A single source on a machine of several cores has its outputs written side by side, the
    // second thread taking its memory from the prepared heap; where there are several sources,
    // the cores go to conversions (-j) and each writes its outputs one after another.
    const WriterThreads writers = single && cores > 1 ? WriterThreads::wtTwo : WriterThreads::wtOne;
    if (writers == WriterThreads::wtTwo) KeepOneHeap();

    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < conversions.size(); i = next++) {
            const PlannedConversion& conversion = conversions[i];
            const std::string& source = conversion.Job.Source;
            try {
                std::unique_ptr<TerminalStatusSink> terminal;
                if (onTerminal && single) terminal = std::make_unique<TerminalStatusSink>(err);
                const Converted converted =
                    Convert(conversion, options.Profile, writers, terminal.get());
                terminal.reset();
                report.Succeeded(source, converted);
            } catch (const std::exception& error) {
                // Every message starts with the source; an error about another file (a cover,
                // a target) keeps that file's name after it.
                const auto* fileError = dynamic_cast<const FileError*>(&error);
                report.Failed(fileError && fileError->Path() == source
                                  ? std::string(error.what())
                                  : source + ": " + error.what());
            }
        }
    };

    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    threads.clear();
    return report.AnyFailed() ? 1 : 0;
}

}  // namespace cardinex::cli
