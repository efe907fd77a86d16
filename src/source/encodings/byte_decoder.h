#pragma once

#include <string>
#include <string_view>

#include "core/text.h"
#include "source/encodings/code_page_table.h"

namespace cardinex {

// Turns text bytes into UTF-8 through a code page table, keeping a lead byte of a double-byte
// code page until its trail byte arrives. Bytes below 32 other than the tab are not text in
// Rich Text and are dropped.
class ByteDecoder {
public:
    void SetTable(const CodePageTable& table) {
        table_ = &table;
        lead_ = 0;
    }
    void DropLeadByte() { lead_ = 0; }

    void Append(std::string& out, unsigned char byte) {
        if (lead_ != 0) {
            AppendUtf8(out, table_->Double(lead_, byte));
            lead_ = 0;
        } else if (byte < 0x20) {
            if (byte == '\t') out += '\t';
        } else if (table_->IsLeadByte(byte)) {
            lead_ = byte;
        } else {
            table_->AppendSingle(out, byte);
        }
    }

    // Appends a run of text bytes. A single-byte code page, nearly every document's, goes
    // through a loop that writes straight into the output. The output is sized for the longest
    // UTF-8 form, four bytes per byte, and cut to what was written; a long run goes in pieces,
    // so that the text never holds much more than it is.
    void AppendRun(std::string& out, std::string_view bytes) {
        if (lead_ != 0 || table_->HasLeadBytes()) {
            for (const char byte : bytes) Append(out, static_cast<unsigned char>(byte));
            return;
        }
        constexpr std::size_t kPiece = 16384;
        for (std::size_t from = 0; from < bytes.size(); from += kPiece) {
            const std::string_view piece = bytes.substr(from, kPiece);
            const std::size_t start = out.size();
            out.resize(start + piece.size() * 4);
            char* at = out.data() + start;
            for (const char c : piece) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte >= 0x20) {
                    at = table_->WriteSingle(at, byte);
                } else if (byte == '\t') {
                    *at++ = '\t';
                }
            }
            out.resize(static_cast<std::size_t>(at - out.data()));
        }
    }

private:
    const CodePageTable* table_ = &CodePageTable::ForCodePage(1252);
    unsigned char lead_ = 0;
};

}  // namespace cardinex
