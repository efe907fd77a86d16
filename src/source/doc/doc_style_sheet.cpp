/*
 * Reads the style sheet (STSH) and resolves each style's properties through its chain of base
 * styles. The constructor reads the header's style count, base size and default fonts, then reads
 * each STD in turn. ReadStyle takes out the base istd and the kind, and applies the sprms of the
 * style's UPXs to a StoredStyle. Only once every style is stored does FromChain follow the chains
 * through FindInStyleChain, so a style may be based on one stored after it. A property that
 * nothing on the chain sets stays kDocUnset.
 */
#include "source/doc/doc_style_sheet.h"

#include "source/assembly/style_chain.h"
#include "source/doc/doc_bytes.h"

namespace cardinex {
namespace {

// Every StoredStyle starts with this base, so it is the base of the empty styles pushed for unused
// istds.
constexpr std::uint16_t kNoBaseStyle = 0x0FFF;
constexpr std::uint8_t kParagraphStyle = 1;
constexpr std::uint8_t kCharacterStyle = 2;

// One style as written, before its chain is followed.
struct StoredStyle {
    std::int32_t BasedOn = kNoBaseStyle;
    DocCharacterProperties Character;
    std::int32_t Justification = kDocUnset;
    std::int32_t InTable = kDocUnset;
    std::int32_t TableDepth = kDocUnset;
};

// The UPXs of a style follow its base, its name and a pad to an even offset. A paragraph
// style holds an istd and paragraph sprms, then character sprms; a character style holds
// character sprms.
StoredStyle ReadStyle(std::string_view std, std::size_t baseSize, bool word6) {
    StoredStyle style;
    // The low 4 bits give the style's kind and the high 12 bits its base. For example, 0x0011 is a
    // paragraph style based on istd 1.
    const std::uint16_t kindAndBase = DocU16(std, 2);
    const auto kind = static_cast<std::uint8_t>(kindAndBase & 0x0F);
    style.BasedOn = kindAndBase >> 4;
    // The name follows the fixed base, whose size comes from the header.
    std::size_t at = baseSize;
    if (word6) {
        // For example, a 6-letter Word 6 name takes 1 + 6 + 1 = 8 bytes, and a Word 97 name of the
        // same length takes 2 + 12 + 2 = 16.
        at += 1 + DocU8(std, at) + 1;  // length, 8-bit name, terminator
    } else {
        at += 2 + 2 * std::size_t{DocU16(std, at)} + 2;  // length, UTF-16 name, terminator
    }
    const auto nextUpx = [&]() {
        // Each UPX starts at an even offset, so an odd position moves on by one byte.
        at += at & 1;
        const std::size_t size = DocU16(std, at);
        const std::string_view upx = DocSlice(std, at + 2, size);
        at += 2 + size;
        return upx;
    };
    if (kind == kParagraphStyle) {
        DocParagraphProperties paragraph;
        const std::string_view papx = nextUpx();
        // A paragraph UPX starts with a 2-byte istd, which is skipped so that only its sprms are
        // applied.
        paragraph.Apply(DocSlice(papx, 2, papx.size()), word6);
        style.Justification = paragraph.Justification;
        style.InTable = paragraph.InTable;
        style.TableDepth = paragraph.TableDepth;
        style.Character.Apply(nextUpx(), word6);
    } else if (kind == kCharacterStyle) {
        style.Character.Apply(nextUpx(), word6);
    }
    return style;
}

template <typename Value>
std::int32_t FromChain(const std::vector<StoredStyle>& styles, std::int32_t istd, Value value) {
    const auto find = [&styles](std::int32_t id) -> const StoredStyle* {
        return id >= 0 && static_cast<std::size_t>(id) < styles.size()
                   ? &styles[static_cast<std::size_t>(id)]
                   : nullptr;
    };
    const auto valueOf = [&value](const StoredStyle& style) -> std::optional<std::int32_t> {
        const std::int32_t found = value(style);
        if (found == kDocUnset) return std::nullopt;
        return found;
    };
    // valueOf turns unset values into nullopt so that FindInStyleChain can pass over styles that
    // do not set them. A search that finds nothing gives kDocUnset.
    return FindInStyleChain(istd, find, valueOf).value_or(kDocUnset);
}

}  // namespace

DocStyleSheet::DocStyleSheet(const DocFib& fib, std::string_view table) {
    const std::string_view sheet = DocSlice(table, fib.StyleSheet.Offset, fib.StyleSheet.Size);
    // The STSH starts with the size of its header, then the header itself. The header holds the
    // style count at byte 0 and the base size of each STD at byte 2.
    const std::size_t headerSize = DocU16(sheet, 0);
    const std::string_view header = DocSlice(sheet, 2, headerSize);
    const std::size_t count = DocU16(header, 0);
    const std::size_t baseSize = DocU16(header, 2);
    // A header of 14 bytes or more holds a default font at byte 12, used for every slot. A Word 97
    // header of 18 bytes or more adds East Asian and other fonts, and the complex slot takes the
    // other font.
    if (header.size() >= 14) defaultFonts_.fill(DocU16(header, 12));
    if (!fib.Word6 && header.size() >= 18) {
        defaultFonts_[fsEastAsian] = DocU16(header, 14);
        defaultFonts_[fsOther] = DocU16(header, 16);
        defaultFonts_[fsComplex] = defaultFonts_[fsOther];
    }

    std::vector<StoredStyle> stored;
    std::size_t at = 2 + headerSize;
    // The loop stops at the header's count, or when no size field fits in the sheet.
    while (stored.size() < count && at + 2 <= sheet.size()) {
        const std::size_t size = DocU16(sheet, at);
        const std::string_view std = DocSlice(sheet, at + 2, size);
        // An empty STD marks an unused istd. It stays in place, with every property unset, so
        // later istds keep their positions.
        stored.push_back(size == 0 ? StoredStyle{} : ReadStyle(std, baseSize, fib.Word6));
        at += 2 + size;
    }

    // Each property is resolved on its own, so one style can take its font from one base and its
    // justification from another.
    styles_.resize(stored.size());
    for (std::size_t istd = 0; istd < stored.size(); ++istd) {
        DocStyle& style = styles_[istd];
        const auto id = static_cast<std::int32_t>(istd);
        for (std::size_t slot = 0; slot < fsCount; ++slot) {
            style.Character.Fonts[slot] = FromChain(
                stored, id, [slot](const StoredStyle& s) { return s.Character.Fonts[slot]; });
        }
        style.Character.Hidden =
            FromChain(stored, id, [](const StoredStyle& s) { return s.Character.Hidden; });
        style.Character.Language =
            FromChain(stored, id, [](const StoredStyle& s) { return s.Character.Language; });
        style.Justification =
            FromChain(stored, id, [](const StoredStyle& s) { return s.Justification; });
        style.InTable = FromChain(stored, id, [](const StoredStyle& s) { return s.InTable; });
        style.TableDepth = FromChain(stored, id, [](const StoredStyle& s) { return s.TableDepth; });
    }
}

}  // namespace cardinex
