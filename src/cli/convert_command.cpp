#include "cli/convert_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "cli/conversion_plan.h"
#include "cli/profile_choice.h"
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

// The dialog's road: load, then the FB2 file, then the Annotara folder and its files.
Converted Convert(const TConversion& conversion, std::optional<RecognitionProfile> profile,
                  StatusSink* sink) {
    if (!conversion.Conflict.empty()) throw FileError(conversion.Source, conversion.Conflict);
    TLawTextConverter converter(sink);
    ProfileChoice choice = LoadWithProfile(converter, conversion.Source, profile);
    if (conversion.Fb2File) converter.SaveToFB2(*conversion.Fb2File, conversion.CoverFile);
    if (conversion.AnnotaraFolder) {
        CreateFolder(*conversion.AnnotaraFolder);
        converter.SaveToAnnotara(*conversion.AnnotaraFolder);
    }
    return {converter.ItemCount() - 1, std::move(choice)};
}

std::string ResultLine(const TConversion& conversion, std::int32_t units) {
    std::string line = conversion.Source + " ->";
    if (conversion.Fb2File) line += " " + *conversion.Fb2File;
    if (conversion.Fb2File && conversion.AnnotaraFolder) line += ",";
    if (conversion.AnnotaraFolder) line += " " + *conversion.AnnotaraFolder;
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

int RunConversions(const TConvertOptions& options, std::ostream& out, std::FILE* err) {
    const std::vector<TConversion> conversions = PlanConversions(options);
    if (options.OutputDir) CreateFolder(*options.OutputDir);
    const bool onTerminal = !options.Quiet && IsTerminal(err);
    const bool single = conversions.size() == 1;
    Report report(out, err, conversions.size(), onTerminal && !single);

    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < conversions.size(); i = next++) {
            const TConversion& conversion = conversions[i];
            try {
                std::unique_ptr<TerminalStatusSink> terminal;
                if (onTerminal && single) terminal = std::make_unique<TerminalStatusSink>(err);
                const Converted converted = Convert(conversion, options.Profile, terminal.get());
                terminal.reset();
                report.Succeeded(
                    ResultLine(conversion, converted.units),
                    options.Quiet ? "" : conversion.Source + ": " + ProfileLine(converted.choice));
            } catch (const std::exception& error) {
                // Every message starts with the source; an error about another file (a cover,
                // a target) keeps that file's name after it.
                const auto* fileError = dynamic_cast<const FileError*>(&error);
                report.Failed(fileError && fileError->Path() == conversion.Source
                                  ? std::string(error.what())
                                  : conversion.Source + ": " + error.what());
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
