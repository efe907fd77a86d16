#include "source/doc/doc_fib.h"

#include "core/error.h"
#include "source/doc/doc_bytes.h"

namespace cardinex {
namespace {

constexpr std::uint16_t kFirstWord6Version = 101;
constexpr std::uint16_t kLastWord95Version = 105;

// Word 97 and later: FibBase (32 bytes), then three arrays, each after its count: 16-bit
// values, 32-bit values and fc/lcb pairs. Readers skip entries beyond those they know.
constexpr std::size_t kFibBaseSize = 32;
constexpr std::size_t kCcpTextIndex = 3;  // in the 32-bit array
enum FcLcb97 : std::size_t {
    flStshf = 1,
    flPlcfSed = 6,
    flPlcfBteChpx = 12,
    flPlcfBtePapx = 13,
    flSttbfFfn = 15,
    flClx = 33,
};

// Word 6 and 95: ccpText and the fc/lcb pairs at fixed offsets, the pairs from 0x58 on in the
// same order as Word 97's.
constexpr std::size_t kWord6CcpText = 0x34;
constexpr std::size_t kWord6FcLcb = 0x58;
constexpr std::size_t kWord6FibSize = 0x1A0;

DocBlock BlockAt(std::string_view fib, std::size_t at) {
    return {DocU32(fib, at), DocU32(fib, at + 4)};
}

}  // namespace

DocFib ReadDocFib(std::string_view wordDocument, const std::string& path) {
    if (wordDocument.size() < kFibBaseSize + 2) {
        throw FileError(path, "damaged Word document: the file information block is cut short");
    }
    DocFib fib;
    fib.Version = DocU16(wordDocument, 2);
    if (fib.Version < kFirstWord6Version) {
        throw FileError(path, "Word documents older than Word 6 are not supported");
    }
    fib.Language = DocU16(wordDocument, 6);
    const std::uint16_t flags = DocU16(wordDocument, 0x0A);
    fib.Complex = (flags & 0x0004) != 0;
    // Past its first 32 bytes, the FIB of an encrypted document is encrypted too.
    if ((flags & 0x0100) != 0) {
        throw FileError(path,
                        "password-protected Word document: it cannot be read without its "
                        "password; save it without a password and try again");
    }
    fib.TableStreamOne = (flags & 0x0200) != 0;
    fib.TextStart = DocU32(wordDocument, 0x18);
    fib.Word6 = fib.Version <= kLastWord95Version;
    // Word 6 and 95 text is 8-bit, unless the file says it uses the extended character set:
    // some writers of the Word 95 format then store pieces the Word 97 way.
    fib.WidePieces = !fib.Word6 || (flags & 0x1000) != 0;

    std::size_t fcLcb = 0;
    if (fib.Word6) {
        if (wordDocument.size() < kWord6FibSize) {
            throw FileError(path, "damaged Word document: the file information block is cut short");
        }
        fib.MainTextLength = DocU32(wordDocument, kWord6CcpText);
        fcLcb = kWord6FcLcb;
    } else {
        std::size_t at = kFibBaseSize;
        const std::size_t shorts = DocU16(wordDocument, at);
        at += 2 + 2 * shorts;
        const std::size_t longs = DocU16(wordDocument, at);
        at += 2;
        const std::size_t longsAt = at;
        at += 4 * longs;
        const std::size_t pairs = DocU16(wordDocument, at);
        at += 2;
        if (longs <= kCcpTextIndex || pairs <= flClx || at + 8 * pairs > wordDocument.size()) {
            throw FileError(path, "damaged Word document: the file information block is cut short");
        }
        fib.MainTextLength = DocU32(wordDocument, longsAt + 4 * kCcpTextIndex);
        fcLcb = at;
    }
    fib.StyleSheet = BlockAt(wordDocument, fcLcb + 8 * flStshf);
    fib.SectionTable = BlockAt(wordDocument, fcLcb + 8 * flPlcfSed);
    fib.CharacterPageTable = BlockAt(wordDocument, fcLcb + 8 * flPlcfBteChpx);
    fib.ParagraphPageTable = BlockAt(wordDocument, fcLcb + 8 * flPlcfBtePapx);
    fib.FontTable = BlockAt(wordDocument, fcLcb + 8 * flSttbfFfn);
    fib.PieceTable = BlockAt(wordDocument, fcLcb + 8 * flClx);
    return fib;
}

}  // namespace cardinex
