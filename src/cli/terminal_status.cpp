/*
 * Draws three lines on a terminal (status, sub-status and a progress bar) and redraws them in
 * place by moving the cursor up and clearing each line. Between draws the cursor stays at the end
 * of the bar line, which the two-line move in Draw and the erasing destructor count on.
 */
#include "cli/terminal_status.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "core/text.h"

namespace cardinex::cli {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(40);
constexpr std::size_t kBarWidth = 40;
constexpr const char* kClearLine = "\r\x1b[2K";
constexpr const char* kLineUp = "\x1b[1A";

std::size_t TerminalWidth(std::FILE* terminal) {
    winsize size{};
    // Falls back to 80 columns when the size cannot be read or reads as zero; the width is
    // measured once, at construction.
    if (ioctl(fileno(terminal), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

// A line cut to fit the terminal, so that no line wraps and moving up stays exact.
std::string Fitted(const std::string& text, std::size_t width) {
    const std::size_t limit = width > 1 ? width - 1 : 1;
    if (CodePointCount(text) <= limit) return text;
    // With width 80 the limit is 79: a longer text keeps 78 code points and gains the ellipsis, 79
    // in all.
    return text.substr(0, CodePointOffset(text, limit - 1)) + "…";
}

std::string Bar(std::int32_t percent) {
    // Clamped only for the bar: 37% fills 14 of 40 cells (1480/100), and the printed number is
    // left unclamped.
    const auto filled = static_cast<std::size_t>(std::clamp(percent, 0, 100)) * kBarWidth / 100;
    return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] " +
           std::to_string(percent) + "%";
}

}  // namespace

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

TerminalStatusSink::TerminalStatusSink(std::FILE* terminal)
    : terminal_(terminal), width_(TerminalWidth(terminal)) {}

TerminalStatusSink::~TerminalStatusSink() {
    if (!drawn_) return;
    std::fprintf(terminal_, "%s%s%s%s%s", kClearLine, kLineUp, kClearLine, kLineUp, kClearLine);
    std::fflush(terminal_);
}

void TerminalStatusSink::ShowStatus(const std::string& text) {
    status_ = text;
    Draw(true);
}

void TerminalStatusSink::ShowSubStatus(const std::string& text) {
    subStatus_ = text;
    Draw(false);
}

void TerminalStatusSink::ShowProgress(std::int32_t percent) {
    // An unchanged percent draws nothing; a changed one may still be held back by the redraw limit
    // until a later draw.
    if (percent == percent_) return;
    percent_ = percent;
    Draw(false);
}

void TerminalStatusSink::Draw(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastDraw_ < kRedrawInterval) return;
    lastDraw_ = now;
    if (drawn_) std::fprintf(terminal_, "%s%s", kLineUp, kLineUp);
    std::fprintf(terminal_, "%s%s\n%s%s\n%s%s", kClearLine, Fitted(status_, width_).c_str(),
                 kClearLine, Fitted(subStatus_, width_).c_str(), kClearLine,
                 Fitted(Bar(percent_), width_).c_str());
    std::fflush(terminal_);
    drawn_ = true;
}

}  // namespace cardinex::cli
