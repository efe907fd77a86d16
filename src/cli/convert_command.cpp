#include "cli/convert_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "cli/conversion_plan.h"
#include "cli/terminal_status.h"
#include "converter/law_text_converter.h"
#include "core/error.h"

namespace cardinex::cli {
namespace {

void CreateFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw FileError(folder, "cannot create the folder: " + error.message());
}

struct Converted {
    std::int32_t units = 0;
    ProfileChoice choice;
};

Converted Convert(const PlannedConversion& conversion, std::optional<RecognitionProfile> profile,
                  StatusSink* sink) {
    if (!conversion.Conflict.empty()) throw FileError(conversion.Job.Source, conversion.Conflict);
    TLawTextConverter converter(sink);
    converter.Profile = profile;
    RunConversion(converter, conversion.Job, FolderFailure::ffStop);
    return {converter.ItemCount() - 1, converter.Choice};
}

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

// Reports finished conversions from any worker, one at a time.
class Report {
public:
    Report(std::ostream& out, std::FILE* err, std::size_t total, bool countOnTerminal)
        : out_(out), err_(err), total_(total), countOnTerminal_(countOnTerminal) {}

    ~Report() {
        if (countShown_) std::fputc('\n', err_);
    }

    // The result line goes to out; the note, when there is one, to err before it.
    void Succeeded(const std::string& line, const std::string& note) {
        const std::lock_guard lock(mutex_);
        ClearCount();
        if (!note.empty()) std::fprintf(err_, "cardinex: %s\n", note.c_str());
        std::fflush(err_);
        out_ << line << std::endl;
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
        if (countShown_) std::fputs("\r\x1b[2K", err_);
    }

    void Finish() {
        ++finished_;
        if (countOnTerminal_) {
            std::fprintf(err_, "%zu of %zu done", finished_, total_);
            if (failed_ > 0) std::fprintf(err_, ", %zu failed", failed_);
            countShown_ = true;
        }
        std::fflush(err_);
    }

    std::ostream& out_;
    std::FILE* err_;
    std::size_t total_;
    bool countOnTerminal_;
    std::mutex mutex_;
    std::size_t finished_ = 0;
    std::size_t failed_ = 0;
    bool countShown_ = false;
};

}  // namespace

int RunConversions(const ConvertOptions& options, std::ostream& out, std::FILE* err) {
    const std::vector<PlannedConversion> conversions = PlanConversions(options);
    if (options.OutputDir) CreateFolder(*options.OutputDir);
    const bool onTerminal = !options.Quiet && IsTerminal(err);
    const bool single = conversions.size() == 1;
    Report report(out, err, conversions.size(), onTerminal && !single);

    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < conversions.size(); i = next++) {
            const PlannedConversion& conversion = conversions[i];
            try {
                std::unique_ptr<TerminalStatusSink> terminal;
                if (onTerminal && single) terminal = std::make_unique<TerminalStatusSink>(err);
                const Converted converted = Convert(conversion, options.Profile, terminal.get());
                terminal.reset();
                report.Succeeded(
                    ResultLine(conversion.Job, converted.units),
                    options.Quiet ? ""
                                  : conversion.Job.Source + ": " + ProfileLine(converted.choice));
            } catch (const std::exception& error) {
                // Every message starts with the source; an error about another file (a cover,
                // a target) keeps that file's name after it.
                const auto* fileError = dynamic_cast<const FileError*>(&error);
                const std::string& source = conversion.Job.Source;
                report.Failed(fileError && fileError->Path() == source
                                  ? std::string(error.what())
                                  : source + ": " + error.what());
            }
        }
    };

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers =
        std::min<std::size_t>(options.Jobs == 0 ? cores : options.Jobs, conversions.size());
    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    threads.clear();
    return report.AnyFailed() ? 1 : 0;
}

}  // namespace cardinex::cli
