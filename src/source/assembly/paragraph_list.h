#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "source/paragraph_source.h"

namespace cardinex {

// The paragraphs a reader builds, held compactly: their texts one after another in blocks of
// about a megabyte instead of one allocation each, a font as an index into a list of names,
// and no container that doubles. A long paragraph's text is a block of its own, moved in
// rather than copied, so that the largest paragraph is never held twice. Paragraphs are
// numbered from 0.
class ParagraphList {
public:
    static constexpr std::int32_t kNoFont = -1;

    std::size_t Size() const { return size_; }

    // Appends a paragraph and leaves `text` empty; its buffer is kept for a short text, taken
    // for a long one. The font is an index into the font names, or kNoFont for "".
    void Add(std::string& text, std::int32_t font, std::int32_t alignment, TablePlace place = {});

    void SetFontNames(std::vector<std::string> names) { fontNames_ = std::move(names); }
    // The tables that the paragraphs' places index.
    void SetTables(std::vector<TableShape> tables) { tables_ = std::move(tables); }
    const std::vector<TableShape>& Tables() const { return tables_; }

    // Paragraph `index` (below Size() and not forgotten).
    std::string_view Text(std::size_t index) const;
    const std::string& FontName(std::size_t index) const;
    std::int32_t Alignment(std::size_t index) const { return EntryAt(index).Alignment; }
    const TablePlace& Place(std::size_t index) const { return EntryAt(index).Place; }

    // Exchanges the text of paragraph `index` with `text` when the paragraph is a block of its
    // own, and says whether it was; until the same call gives it back, the paragraph's text is
    // `text`'s. A reader of a long paragraph can so hold it without a copy.
    bool SwapLongText(std::size_t index, std::string& text);

    // True once the text of paragraph `index` has been freed by ForgetBefore.
    bool IsForgotten(std::size_t index) const;

    // Frees the text of paragraphs before `index` as far as whole blocks allow; they are not to
    // be read again.
    void ForgetBefore(std::size_t index);

    // Every paragraph as a SourceParagraph, the list emptied but for its tables; blocks are
    // freed as they are passed, so the text is held about once.
    std::vector<SourceParagraph> TakeAll();

private:
    struct Entry {
        std::uint32_t Block = 0;
        std::uint32_t Offset = 0;
        std::size_t Length = 0;
        std::int32_t Font = kNoFont;
        std::int32_t Alignment = alLeft;
        TablePlace Place;
    };

    // Entries in fixed chunks, so that a growing list never copies them.
    static constexpr std::size_t kEntriesPerChunk = 4096;
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    const Entry& EntryAt(std::size_t index) const {
        return entries_[index / kEntriesPerChunk][index % kEntriesPerChunk];
    }
    Entry& NewEntry();

    std::vector<std::unique_ptr<Entry[]>> entries_;
    std::size_t size_ = 0;
    std::vector<std::string> blocks_;  // texts; a block before firstKeptBlock_ is freed
    bool lastBlockOpen_ = false;       // whether more short texts go into the last block
    std::size_t firstKeptBlock_ = 0;
    std::vector<std::string> fontNames_;
    std::vector<TableShape> tables_;
};

}  // namespace cardinex
