#pragma once

#include <memory>
#include <string>
#include <vector>

#include "recording_sink.h"
#include "source/assembly/memory_source.h"

namespace cardinex {

// Opens every path as the same paragraphs held in memory.
class ParagraphsOpener : public DocumentOpener {
public:
    explicit ParagraphsOpener(std::vector<SourceParagraph> paragraphs)
        : paragraphs_(std::move(paragraphs)) {}

    std::unique_ptr<ParagraphSource> Open(const std::string&) override {
        return std::make_unique<MemoryParagraphSource>(paragraphs_);
    }

private:
    std::vector<SourceParagraph> paragraphs_;
};

}  // namespace cardinex
