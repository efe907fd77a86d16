/*
 * Turns the piece table (CLX) of the table stream into an ordered list of text pieces.
 * ReadDocPieceTable first collects the property groups (Prc entries, tag 1) that come before the
 * piece list. It then reads the piece list (Pcdt, tag 2): count+1 character positions followed by
 * count descriptors of 8 bytes. Each descriptor gives the stream offset of its piece and the
 * piece's Prm; in Word 97 files a flag bit in the offset marks 8-bit text. ClipPieces then trims
 * the list so that the pieces run on from position 0, stop at the main text length and fit in the
 * WordDocument stream.
 */
#include "source/doc/doc_piece_table.h"

#include <algorithm>

#include "core/error.h"
#include "source/doc/doc_bytes.h"

namespace cardinex {
namespace {

constexpr std::uint8_t kPropertyGroupTag = 1;  // Prc
constexpr std::uint8_t kPieceListTag = 2;      // Pcdt
constexpr std::size_t kPieceDescriptorSize = 8;
// This bit is set in a Word 97 piece's fc when the text is stored one byte per character. The rest
// of the fc then holds twice the byte offset.
constexpr std::uint32_t kCompressedBit = 0x40000000;

// Keeps the pieces within the main text and the stream; a piece that does not fit ends the
// text there.
void ClipPieces(std::vector<DocPiece>& pieces, std::uint32_t mainTextLength,
                std::size_t streamSize) {
    // The position the next piece must start at. Pieces are kept only while each one begins where
    // the one before ended, starting from 0.
    std::uint32_t expected = 0;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        DocPiece& piece = pieces[index];
        bool last = false;
        // A gap, an overlap, or an empty or reversed piece drops that piece and every piece after
        // it.
        if (piece.Start != expected || piece.End <= piece.Start) {
            pieces.resize(index);
            return;
        }
        if (piece.End >= mainTextLength) {
            piece.End = mainTextLength;
            last = true;
        }
        const std::size_t width = piece.EightBit ? 1 : 2;
        // Counts how many characters the stream holds from the piece's offset. For example, a
        // UTF-16 piece at offset 1000 of a 1500-byte stream has room for 250.
        const std::size_t available =
            piece.Offset < streamSize ? (streamSize - piece.Offset) / width : 0;
        if (available < piece.End - piece.Start) {
            piece.End = piece.Start + static_cast<std::uint32_t>(available);
            last = true;
        }
        expected = piece.End;
        if (last) {
            // A piece cut down to nothing is dropped, so every piece that is kept has at least one
            // character.
            pieces.resize(piece.End > piece.Start ? index + 1 : index);
            return;
        }
    }
}

}  // namespace

DocPieceTable ReadDocPieceTable(const DocFib& fib, std::string_view table,
                                std::size_t wordDocumentSize, const std::string& path) {
    DocPieceTable result;
    const std::string_view clx = DocSlice(table, fib.PieceTable.Offset, fib.PieceTable.Size);
    if (clx.empty()) {
        if (!fib.Word6) throw FileError(path, "damaged Word document: it has no piece table");
        // Without a piece table, a Word 6 file keeps its whole main text as one 8-bit piece
        // starting at fcMin, with a Prm of 0.
        result.Pieces.push_back({0, fib.MainTextLength, fib.TextStart, true, 0});
        ClipPieces(result.Pieces, fib.MainTextLength, wordDocumentSize);
        return result;
    }
    std::size_t at = 0;
    // Each property group is a tag, a 16-bit size and that many bytes. The groups are kept as
    // views, in the order they are written.
    while (at < clx.size() && DocU8(clx, at) == kPropertyGroupTag) {
        const std::size_t size = DocU16(clx, at + 1);
        result.PropertyGroups.push_back(DocSlice(clx, at + 3, size));
        at += 3 + size;
    }
    if (DocU8(clx, at) != kPieceListTag) {
        throw FileError(path, "damaged Word document: it has no piece table");
    }
    // The PLC of pieces follows the tag and its 32-bit size, five bytes in.
    const std::string_view pieces = DocSlice(clx, at + 5, DocU32(clx, at + 1));
    if (pieces.size() < 4) throw FileError(path, "damaged Word document: it has no piece table");
    // A PLC of n pieces holds n+1 positions of 4 bytes and n descriptors of 8 bytes. For example,
    // 100 bytes give (100-4)/12 = 8 pieces, with the descriptors starting at byte 36.
    const std::size_t count = (pieces.size() - 4) / (4 + kPieceDescriptorSize);
    const std::size_t descriptors = 4 * (count + 1);
    result.Pieces.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t descriptor = descriptors + index * kPieceDescriptorSize;
        DocPiece piece;
        piece.Start = DocU32(pieces, 4 * index);
        piece.End = DocU32(pieces, 4 * index + 4);
        // The fc lies 2 bytes into the descriptor and the Prm 6 bytes in.
        const std::uint32_t fc = DocU32(pieces, descriptor + 2);
        piece.Prm = DocU16(pieces, descriptor + 6);
        if (fib.WidePieces) {
            piece.EightBit = (fc & kCompressedBit) != 0;
            piece.Offset = piece.EightBit ? (fc & ~kCompressedBit) / 2 : fc;
        } else {
            // Word 6 pieces are always 8-bit, and their fc is a plain byte offset.
            piece.Offset = fc;
            piece.EightBit = true;
        }
        result.Pieces.push_back(piece);
    }
    ClipPieces(result.Pieces, fib.MainTextLength, wordDocumentSize);
    return result;
}

}  // namespace cardinex
