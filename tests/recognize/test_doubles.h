/*
 * Provides ParagraphsOpener, an opener that ignores the path. Each Open gets a new
 * MemoryParagraphSource over the paragraphs and tables fixed at construction, so one document can
 * be loaded any number of times.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "recording_sink.h"
#include "source/assembly/memory_source.h"

namespace cardinex {

// Opens every path as the same paragraphs and tables held in memory.
class ParagraphsOpener : public DocumentOpener {
public:
    // Tables default to none, for documents without tables.
    explicit ParagraphsOpener(std::vector<SourceParagraph> paragraphs,
                              std::vector<TableShape> tables = {})
        : paragraphs_(std::move(paragraphs)), tables_(std::move(tables)) {}

    std::unique_ptr<ParagraphSource> Open(const std::string&) override {
        return std::make_unique<MemoryParagraphSource>(paragraphs_, std::vector<std::string>{},
                                                       tables_);
    }

private:
    std::vector<SourceParagraph> paragraphs_;
    std::vector<TableShape> tables_;
};

}  // namespace cardinex
