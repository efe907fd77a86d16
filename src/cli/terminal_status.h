#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "core/status_sink.h"

namespace cardinex::cli {

// Shows a conversion's two status lines and a progress bar on a terminal, redrawn in place.
// Redraws are limited to a few dozen a second, so a law of many thousand paragraphs costs no
// terminal time; a change of the first status line is always drawn.
class TerminalStatusSink : public StatusSink {
public:
    explicit TerminalStatusSink(std::FILE* terminal);
    ~TerminalStatusSink() override;  // erases the three lines

    void ShowStatus(const std::string& text) override;
    void ShowSubStatus(const std::string& text) override;
    void ShowProgress(std::int32_t percent) override;

private:
    void Draw(bool force);

    std::FILE* terminal_;
    std::size_t width_;
    std::string status_;
    std::string subStatus_;
    std::int32_t percent_ = 0;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_;
};

// True when the stream is a terminal.
bool IsTerminal(std::FILE* stream);

}  // namespace cardinex::cli
