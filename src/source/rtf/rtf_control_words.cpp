/*
 * Maps an RTF control word's name to its entry: its kind (destination, flag, value, toggle or
 * symbol), its word identifier and, for many symbols, the character it stands for. The entries sit
 * in a constant array, and a hash table of 512 one-byte slots, filled by MakeHashSlots during
 * compilation, points into it. FindControlWord hashes the name and probes forward until it meets
 * that name or an empty slot; it returns the matching entry or kUnknown. Nothing changes after
 * compilation, so lookups need no lock and the returned references last for the program's life.
 * Symbols such as cell, par and row give no character value. Array order is insertion order, so
 * among colliding names an earlier entry takes the nearer slot.
 */
#include "source/rtf/rtf_control_words.h"

#include <cstdint>
#include <iterator>

#include "core/office_characters.h"

namespace cardinex {
namespace {

// In name order, for the reader of this table; the lookup goes through a hash table.
constexpr RtfControlWord kControlWords[] = {
    {"*", RtfWordKind::wkFlag, RtfWord::rwIgnorable},
    {"-", RtfWordKind::wkSymbol, RtfWord::rwOptionalHyphen, kSoftHyphen},
    {"\\", RtfWordKind::wkSymbol, RtfWord::rwBackslash, 0x005C},
    {"_", RtfWordKind::wkSymbol, RtfWord::rwNoBreakHyphen, kNonBreakingHyphen},
    {"aftncn", RtfWordKind::wkDestination, RtfWord::rwAftncn},
    {"aftnsep", RtfWordKind::wkDestination, RtfWord::rwAftnsep},
    {"aftnsepc", RtfWordKind::wkDestination, RtfWord::rwAftnsepc},
    {"annotation", RtfWordKind::wkDestination, RtfWord::rwAnnotation},
    {"ansi", RtfWordKind::wkFlag, RtfWord::rwAnsi},
    {"ansicpg", RtfWordKind::wkValue, RtfWord::rwAnsicpg},
    {"atnauthor", RtfWordKind::wkDestination, RtfWord::rwAtnauthor},
    {"atnid", RtfWordKind::wkDestination, RtfWord::rwAtnid},
    {"atnref", RtfWordKind::wkDestination, RtfWord::rwAtnref},
    {"bin", RtfWordKind::wkValue, RtfWord::rwBin},
    {"bkmkend", RtfWordKind::wkDestination, RtfWord::rwBkmkend},
    {"bkmkstart", RtfWordKind::wkDestination, RtfWord::rwBkmkstart},
    {"bullet", RtfWordKind::wkSymbol, RtfWord::rwBullet, 0x2022},
    {"cell", RtfWordKind::wkSymbol, RtfWord::rwCell},
    {"cellx", RtfWordKind::wkValue, RtfWord::rwCellx},
    {"clmgf", RtfWordKind::wkFlag, RtfWord::rwClmgf},
    {"clmrg", RtfWordKind::wkFlag, RtfWord::rwClmrg},
    {"clvmgf", RtfWordKind::wkFlag, RtfWord::rwClvmgf},
    {"clvmrg", RtfWordKind::wkFlag, RtfWord::rwClvmrg},
    {"colorschememapping", RtfWordKind::wkDestination, RtfWord::rwColorschememapping},
    {"colortbl", RtfWordKind::wkDestination, RtfWord::rwColortbl},
    {"column", RtfWordKind::wkSymbol, RtfWord::rwColumn, kPageBreak},
    {"cpg", RtfWordKind::wkValue, RtfWord::rwCpg},
    {"cs", RtfWordKind::wkValue, RtfWord::rwCs},
    {"datastore", RtfWordKind::wkDestination, RtfWord::rwDatastore},
    {"defchp", RtfWordKind::wkDestination, RtfWord::rwDefchp},
    {"deff", RtfWordKind::wkValue, RtfWord::rwDeff},
    {"defpap", RtfWordKind::wkDestination, RtfWord::rwDefpap},
    {"do", RtfWordKind::wkDestination, RtfWord::rwDo},
    {"docvar", RtfWordKind::wkDestination, RtfWord::rwDocvar},
    {"ds", RtfWordKind::wkValue, RtfWord::rwDs},
    {"emdash", RtfWordKind::wkSymbol, RtfWord::rwEmdash, 0x2014},
    {"emspace", RtfWordKind::wkSymbol, RtfWord::rwEmspace, 0x2003},
    {"endash", RtfWordKind::wkSymbol, RtfWord::rwEndash, 0x2013},
    {"enspace", RtfWordKind::wkSymbol, RtfWord::rwEnspace, 0x2002},
    {"f", RtfWordKind::wkValue, RtfWord::rwF},
    {"falt", RtfWordKind::wkDestination, RtfWord::rwFalt},
    {"fcharset", RtfWordKind::wkValue, RtfWord::rwFcharset},
    {"field", RtfWordKind::wkDestination, RtfWord::rwField},
    {"fldinst", RtfWordKind::wkDestination, RtfWord::rwFldinst},
    {"fldrslt", RtfWordKind::wkDestination, RtfWord::rwFldrslt},
    {"fontemb", RtfWordKind::wkDestination, RtfWord::rwFontemb},
    {"fontfile", RtfWordKind::wkDestination, RtfWord::rwFontfile},
    {"fonttbl", RtfWordKind::wkDestination, RtfWord::rwFonttbl},
    {"footer", RtfWordKind::wkDestination, RtfWord::rwFooter},
    {"footerf", RtfWordKind::wkDestination, RtfWord::rwFooterf},
    {"footerl", RtfWordKind::wkDestination, RtfWord::rwFooterl},
    {"footerr", RtfWordKind::wkDestination, RtfWord::rwFooterr},
    {"footnote", RtfWordKind::wkDestination, RtfWord::rwFootnote},
    {"ftncn", RtfWordKind::wkDestination, RtfWord::rwFtncn},
    {"ftnsep", RtfWordKind::wkDestination, RtfWord::rwFtnsep},
    {"ftnsepc", RtfWordKind::wkDestination, RtfWord::rwFtnsepc},
    {"generator", RtfWordKind::wkDestination, RtfWord::rwGenerator},
    {"header", RtfWordKind::wkDestination, RtfWord::rwHeader},
    {"headerf", RtfWordKind::wkDestination, RtfWord::rwHeaderf},
    {"headerl", RtfWordKind::wkDestination, RtfWord::rwHeaderl},
    {"headerr", RtfWordKind::wkDestination, RtfWord::rwHeaderr},
    {"info", RtfWordKind::wkDestination, RtfWord::rwInfo},
    {"intbl", RtfWordKind::wkFlag, RtfWord::rwIntbl},
    {"itap", RtfWordKind::wkValue, RtfWord::rwItap},
    {"keycode", RtfWordKind::wkDestination, RtfWord::rwKeycode},
    {"latentstyles", RtfWordKind::wkDestination, RtfWord::rwLatentstyles},
    {"ldblquote", RtfWordKind::wkSymbol, RtfWord::rwLdblquote, 0x201C},
    {"levelnumbers", RtfWordKind::wkDestination, RtfWord::rwLevelnumbers},
    {"leveltext", RtfWordKind::wkDestination, RtfWord::rwLeveltext},
    {"line", RtfWordKind::wkSymbol, RtfWord::rwLine, kLineBreak},
    {"list", RtfWordKind::wkDestination, RtfWord::rwList},
    {"listlevel", RtfWordKind::wkDestination, RtfWord::rwListlevel},
    {"listname", RtfWordKind::wkDestination, RtfWord::rwListname},
    {"listoverride", RtfWordKind::wkDestination, RtfWord::rwListoverride},
    {"listoverridetable", RtfWordKind::wkDestination, RtfWord::rwListoverridetable},
    {"listpicture", RtfWordKind::wkDestination, RtfWord::rwListpicture},
    {"listtable", RtfWordKind::wkDestination, RtfWord::rwListtable},
    {"listtext", RtfWordKind::wkDestination, RtfWord::rwListtext},
    {"lquote", RtfWordKind::wkSymbol, RtfWord::rwLquote, 0x2018},
    {"ltrmark", RtfWordKind::wkSymbol, RtfWord::rwLtrmark, 0x200E},
    {"mac", RtfWordKind::wkFlag, RtfWord::rwMac},
    {"mmathPr", RtfWordKind::wkDestination, RtfWord::rwMmathPr},
    {"nestcell", RtfWordKind::wkSymbol, RtfWord::rwNestcell},
    {"nestrow", RtfWordKind::wkSymbol, RtfWord::rwNestrow},
    {"nesttableprops", RtfWordKind::wkDestination, RtfWord::rwNesttableprops},
    {"nonesttables", RtfWordKind::wkDestination, RtfWord::rwNonesttables},
    {"nonshppict", RtfWordKind::wkDestination, RtfWord::rwNonshppict},
    {"object", RtfWordKind::wkDestination, RtfWord::rwObject},
    {"page", RtfWordKind::wkSymbol, RtfWord::rwPage, kPageBreak},
    {"panose", RtfWordKind::wkDestination, RtfWord::rwPanose},
    {"par", RtfWordKind::wkSymbol, RtfWord::rwPar},
    {"pard", RtfWordKind::wkFlag, RtfWord::rwPard},
    {"pc", RtfWordKind::wkFlag, RtfWord::rwPc},
    {"pca", RtfWordKind::wkFlag, RtfWord::rwPca},
    {"pgdsctbl", RtfWordKind::wkDestination, RtfWord::rwPgdsctbl},
    {"pict", RtfWordKind::wkDestination, RtfWord::rwPict},
    {"plain", RtfWordKind::wkFlag, RtfWord::rwPlain},
    {"pn", RtfWordKind::wkDestination, RtfWord::rwPn},
    {"pnseclvl", RtfWordKind::wkDestination, RtfWord::rwPnseclvl},
    {"pntext", RtfWordKind::wkDestination, RtfWord::rwPntext},
    {"qc", RtfWordKind::wkFlag, RtfWord::rwQc},
    {"qd", RtfWordKind::wkFlag, RtfWord::rwQd},
    {"qj", RtfWordKind::wkFlag, RtfWord::rwQj},
    {"ql", RtfWordKind::wkFlag, RtfWord::rwQl},
    {"qmspace", RtfWordKind::wkSymbol, RtfWord::rwQmspace, 0x2005},
    {"qr", RtfWordKind::wkFlag, RtfWord::rwQr},
    {"rdblquote", RtfWordKind::wkSymbol, RtfWord::rwRdblquote, 0x201D},
    {"result", RtfWordKind::wkDestination, RtfWord::rwResult},
    {"revtbl", RtfWordKind::wkDestination, RtfWord::rwRevtbl},
    {"row", RtfWordKind::wkSymbol, RtfWord::rwRow},
    {"rquote", RtfWordKind::wkSymbol, RtfWord::rwRquote, 0x2019},
    {"rsidtbl", RtfWordKind::wkDestination, RtfWord::rwRsidtbl},
    {"rtlmark", RtfWordKind::wkSymbol, RtfWord::rwRtlmark, 0x200F},
    {"rxe", RtfWordKind::wkDestination, RtfWord::rwRxe},
    {"s", RtfWordKind::wkValue, RtfWord::rwS},
    {"sbasedon", RtfWordKind::wkValue, RtfWord::rwSbasedon},
    {"sect", RtfWordKind::wkSymbol, RtfWord::rwSect},
    {"shp", RtfWordKind::wkDestination, RtfWord::rwShp},
    {"shppict", RtfWordKind::wkDestination, RtfWord::rwShppict},
    {"stylesheet", RtfWordKind::wkDestination, RtfWord::rwStylesheet},
    {"tab", RtfWordKind::wkSymbol, RtfWord::rwTab, kTab},
    {"tc", RtfWordKind::wkDestination, RtfWord::rwTc},
    {"tcn", RtfWordKind::wkDestination, RtfWord::rwTcn},
    {"template", RtfWordKind::wkDestination, RtfWord::rwTemplate},
    {"themedata", RtfWordKind::wkDestination, RtfWord::rwThemedata},
    {"trhdr", RtfWordKind::wkFlag, RtfWord::rwTrhdr},
    {"trowd", RtfWordKind::wkFlag, RtfWord::rwTrowd},
    {"ts", RtfWordKind::wkValue, RtfWord::rwTs},
    {"txe", RtfWordKind::wkDestination, RtfWord::rwTxe},
    {"u", RtfWordKind::wkValue, RtfWord::rwU},
    {"uc", RtfWordKind::wkValue, RtfWord::rwUc},
    {"ud", RtfWordKind::wkDestination, RtfWord::rwUd},
    {"upr", RtfWordKind::wkDestination, RtfWord::rwUpr},
    {"userprops", RtfWordKind::wkDestination, RtfWord::rwUserprops},
    {"v", RtfWordKind::wkToggle, RtfWord::rwV},
    {"wgrffmtfilter", RtfWordKind::wkDestination, RtfWord::rwWgrffmtfilter},
    {"xe", RtfWordKind::wkDestination, RtfWord::rwXe},
    {"xmlnstbl", RtfWordKind::wkDestination, RtfWord::rwXmlnstbl},
    {"zwj", RtfWordKind::wkSymbol, RtfWord::rwZwj, 0x200D},
    {"zwnj", RtfWordKind::wkSymbol, RtfWord::rwZwnj, 0x200C},
    {"{", RtfWordKind::wkSymbol, RtfWord::rwOpenBrace, 0x007B},
    {"}", RtfWordKind::wkSymbol, RtfWord::rwCloseBrace, 0x007D},
    {"~", RtfWordKind::wkSymbol, RtfWord::rwNoBreakSpace, kNoBreakSpace},
};

// Returned for every name not in the table, the empty name among them. It is kept outside
// kControlWords, so no slot points at it.
constexpr RtfControlWord kUnknown{"", RtfWordKind::wkFlag, RtfWord::rwUnknown};

// A hash of the length and three of the letters: control words are a few letters long, and
// most words of a document are not in the table, so the hash must be cheap and an absent name
// must meet an empty slot soon.
constexpr std::uint32_t NameHash(std::string_view name) {
    // An empty name has no letters to read. It hashes to 0 and starts its probe at slot 0, where
    // an empty slot ends the lookup at once.
    if (name.empty()) return 0;
    // Each byte is widened as unsigned, so bytes above 127 hash the same whether char is signed or
    // not.
    const auto at = [name](std::size_t index) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(name[index]));
    };
    // Multiplication binds tighter than XOR, so this is the XOR of four products: the length and
    // the first, middle and last bytes. For "cell" those are indexes 0, 2 and 3; for "par" they
    // are 0, 1 and 2; a one-letter name reads index 0 three times. Names that differ only at other
    // positions may share a hash, and SameName tells them apart.
    const std::uint32_t mixed = static_cast<std::uint32_t>(name.size()) * 0x9E3779B1u ^
                                at(0) * 0x85EBCA77u ^ at(name.size() / 2) * 0xC2B2AE3Du ^
                                at(name.size() - 1) * 0x27D4EB2Fu;
    // The slot is the hash modulo 512, that is, its low nine bits. Folding the high bits down lets
    // the higher-order parts of the products still move the slot.
    return mixed ^ (mixed >> 15);
}

// Names compared byte by byte: they are too short for a call to memcmp to pay.
constexpr bool SameName(std::string_view a, std::string_view b) {
    // The length check turns most wrong candidates away before any byte is compared.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Open addressing with linear probing; a slot holds an entry's index plus one, 0 when empty.
// The table is kept at most a third full.
constexpr std::size_t kSlotCount = 512;
// Three times the entry count must stay below 512, which keeps the load under a third. That keeps
// probe runs short and guarantees an empty slot; with none, a missing name would loop forever in
// FindControlWord.
static_assert(std::size(kControlWords) * 3 < kSlotCount, "the hash table is too full");

struct HashSlots {
    // One byte per slot keeps the whole table at 512 bytes. Entries are stored as index plus one,
    // so the zero-filled start means empty.
    std::uint8_t Entry[kSlotCount];
};

constexpr HashSlots MakeHashSlots() {
    // Value-initialised, so every slot starts at 0, that is, empty.
    HashSlots slots{};
    for (std::size_t entry = 0; entry < std::size(kControlWords); ++entry) {
        // Entries go in array order. A taken slot sends the entry on to the next one, wrapping
        // from 511 to 0, which is the same path FindControlWord follows.
        std::size_t slot = NameHash(kControlWords[entry].Name) % kSlotCount;
        while (slots.Entry[slot] != 0) slot = (slot + 1) % kSlotCount;
        // Index 0 is stored as 1, so the first entry cannot be mistaken for an empty slot.
        slots.Entry[slot] = static_cast<std::uint8_t>(entry + 1);
    }
    return slots;
}

// Index plus one must stay within 255, the most an eight-bit slot holds.
static_assert(std::size(kControlWords) < 255, "hash slots hold 8-bit indexes");
constexpr HashSlots kHashSlots = MakeHashSlots();

}  // namespace

const RtfControlWord& FindControlWord(std::string_view name) {
    // The probe starts where insertion started for the same name and moves the same way. The loop
    // exits only through the two returns, and the load limit above makes sure one is reached.
    for (std::size_t slot = NameHash(name) % kSlotCount;; slot = (slot + 1) % kSlotCount) {
        const std::uint8_t entry = kHashSlots.Entry[slot];
        // An empty slot ends the search, because a present name would have been placed at or
        // before it along this run.
        if (entry == 0) return kUnknown;
        // A shared hash is not enough: the stored name must match byte for byte, or probing moves
        // on to the next slot.
        if (SameName(kControlWords[entry - 1].Name, name)) return kControlWords[entry - 1];
    }
}

}  // namespace cardinex
