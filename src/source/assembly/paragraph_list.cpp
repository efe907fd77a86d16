/*
 * Stores paragraph texts packed into shared blocks, with entries in fixed chunks that record
 * block, offset, length, font, alignment and table place. Add chooses by length: a text longer
 * than half a block is moved in as a block of its own, and shorter texts are appended to the open
 * block. ForgetBefore frees whole blocks from the front. Text, SwapLongText and TakeAll all read
 * back through the entries, so none of them may touch a freed block.
 */
#include "source/assembly/paragraph_list.h"

#include <utility>

namespace cardinex {

ParagraphList::Entry& ParagraphList::NewEntry() {
    // A new chunk is allocated whenever size_ is a multiple of kEntriesPerChunk, including 0.
    // Entry 4096 therefore opens the second chunk.
    if (size_ % kEntriesPerChunk == 0) {
        entries_.push_back(std::make_unique<Entry[]>(kEntriesPerChunk));
    }
    Entry& entry = entries_.back()[size_ % kEntriesPerChunk];
    ++size_;
    return entry;
}

void ParagraphList::Add(std::string& text, std::int32_t font, std::int32_t alignment,
                        TablePlace place) {
    Entry& entry = NewEntry();
    entry.Place = place;
    entry.Length = text.size();
    entry.Font = font;
    entry.Alignment = alignment;
    // With kBlockSize at 1 048 576, a 600 000-byte text is over the 524 288 limit and becomes a
    // block of its own. Its Offset keeps the entry's default of 0.
    if (text.size() > kBlockSize / 2) {
        // A long text is a block of its own; the blocks stay in the order of their paragraphs,
        // so the next short text starts a new one.
        entry.Block = static_cast<std::uint32_t>(blocks_.size());
        blocks_.push_back(std::move(text));
        text.clear();
        lastBlockOpen_ = false;
        return;
    }
    // A short text never straddles two blocks. If the open block holds 900 000 bytes, a 200
    // 000-byte text would pass kBlockSize, so a fresh block is reserved in full and later appends
    // do not reallocate it.
    if (!lastBlockOpen_ || blocks_.back().size() + text.size() > kBlockSize) {
        blocks_.emplace_back().reserve(kBlockSize);
        lastBlockOpen_ = true;
    }
    std::string& block = blocks_.back();
    entry.Block = static_cast<std::uint32_t>(blocks_.size() - 1);
    entry.Offset = static_cast<std::uint32_t>(block.size());
    block += text;
    text.clear();
}

std::string_view ParagraphList::Text(std::size_t index) const {
    const Entry& entry = EntryAt(index);
    return std::string_view(blocks_[entry.Block]).substr(entry.Offset, entry.Length);
}

const std::string& ParagraphList::FontName(std::size_t index) const {
    static const std::string kNone;
    const std::int32_t font = EntryAt(index).Font;
    return font == kNoFont ? kNone : fontNames_[static_cast<std::size_t>(font)];
}

bool ParagraphList::SwapLongText(std::size_t index, std::string& text) {
    const Entry& entry = EntryAt(index);
    // Short texts share their block and forgotten blocks are empty, so only a live block of its
    // own may be exchanged.
    if (entry.Length <= kBlockSize / 2 || entry.Block < firstKeptBlock_) return false;
    blocks_[entry.Block].swap(text);
    return true;
}

bool ParagraphList::IsForgotten(std::size_t index) const {
    return EntryAt(index).Block < firstKeptBlock_;
}

void ParagraphList::ForgetBefore(std::size_t index) {
    // An index at or past size_ frees every block. Otherwise freeing stops at that paragraph's
    // block, so a block it shares with earlier paragraphs survives.
    const std::size_t keep = index < size_ ? EntryAt(index).Block : blocks_.size();
    for (; firstKeptBlock_ < keep; ++firstKeptBlock_) std::string().swap(blocks_[firstKeptBlock_]);
}

std::vector<SourceParagraph> ParagraphList::TakeAll() {
    std::vector<SourceParagraph> paragraphs(size_);
    for (std::size_t i = 0; i < size_; ++i) {
        ForgetBefore(i);
        const Entry& entry = EntryAt(i);
        SourceParagraph& paragraph = paragraphs[i];
        std::string& block = blocks_[entry.Block];
        // A paragraph that fills its own long block is moved out rather than copied.
        // ForgetBefore(i) has already freed the blocks behind it, so the text is held about once.
        if (entry.Length == block.size() && entry.Offset == 0 && entry.Length > kBlockSize / 2) {
            paragraph.Text = std::move(block);
        } else {
            paragraph.Text.assign(block, entry.Offset, entry.Length);
        }
        paragraph.FontName = FontName(i);
        paragraph.Alignment = entry.Alignment;
        paragraph.Place = entry.Place;
    }
    // The tables are carried across the reset, since the paragraphs' places index them.
    std::vector<TableShape> tables = std::move(tables_);
    *this = ParagraphList();
    tables_ = std::move(tables);
    return paragraphs;
}

}  // namespace cardinex
