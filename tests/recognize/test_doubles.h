#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/status_sink.h"
#include "source/memory_source.h"

namespace cardinex {

// Records every status call, in order: "status:...", "sub:...", "progress:N".
class RecordingSink : public StatusSink {
public:
    void ShowStatus(const std::string& text) override { calls.push_back("status:" + text); }
    void ShowSubStatus(const std::string& text) override { calls.push_back("sub:" + text); }
    void ShowProgress(std::int32_t percent) override {
        calls.push_back("progress:" + std::to_string(percent));
    }

    std::vector<std::string> calls;
};

// Opens every path as the same paragraphs held in memory.
class ParagraphsOpener : public DocumentOpener {
public:
    explicit ParagraphsOpener(std::vector<TParagraph> paragraphs)
        : paragraphs_(std::move(paragraphs)) {}

    std::unique_ptr<ParagraphSource> Open(const std::string&) override {
        return std::make_unique<MemoryParagraphSource>(paragraphs_);
    }

private:
    std::vector<TParagraph> paragraphs_;
};

}  // namespace cardinex
