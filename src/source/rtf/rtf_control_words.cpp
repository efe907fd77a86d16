#include "source/rtf/rtf_control_words.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/office_characters.h"

namespace cardinex {
namespace {

// Sorted by name in byte order, so that a binary search finds an entry.
constexpr TRtfControlWord kControlWords[] = {
    {"*", TRtfWordKind::wkFlag, TRtfWord::rwIgnorable},
    {"-", TRtfWordKind::wkSymbol, TRtfWord::rwOptionalHyphen, kSoftHyphen},
    {"\\", TRtfWordKind::wkSymbol, TRtfWord::rwBackslash, 0x005C},
    {"_", TRtfWordKind::wkSymbol, TRtfWord::rwNoBreakHyphen, kNonBreakingHyphen},
    {"aftncn", TRtfWordKind::wkDestination, TRtfWord::rwAftncn},
    {"aftnsep", TRtfWordKind::wkDestination, TRtfWord::rwAftnsep},
    {"aftnsepc", TRtfWordKind::wkDestination, TRtfWord::rwAftnsepc},
    {"annotation", TRtfWordKind::wkDestination, TRtfWord::rwAnnotation},
    {"ansi", TRtfWordKind::wkFlag, TRtfWord::rwAnsi},
    {"ansicpg", TRtfWordKind::wkValue, TRtfWord::rwAnsicpg},
    {"atnauthor", TRtfWordKind::wkDestination, TRtfWord::rwAtnauthor},
    {"atnid", TRtfWordKind::wkDestination, TRtfWord::rwAtnid},
    {"atnref", TRtfWordKind::wkDestination, TRtfWord::rwAtnref},
    {"bin", TRtfWordKind::wkValue, TRtfWord::rwBin},
    {"bkmkend", TRtfWordKind::wkDestination, TRtfWord::rwBkmkend},
    {"bkmkstart", TRtfWordKind::wkDestination, TRtfWord::rwBkmkstart},
    {"bullet", TRtfWordKind::wkSymbol, TRtfWord::rwBullet, 0x2022},
    {"cell", TRtfWordKind::wkSymbol, TRtfWord::rwCell},
    {"colorschememapping", TRtfWordKind::wkDestination, TRtfWord::rwColorschememapping},
    {"colortbl", TRtfWordKind::wkDestination, TRtfWord::rwColortbl},
    {"column", TRtfWordKind::wkSymbol, TRtfWord::rwColumn, kPageBreak},
    {"cpg", TRtfWordKind::wkValue, TRtfWord::rwCpg},
    {"cs", TRtfWordKind::wkValue, TRtfWord::rwCs},
    {"datastore", TRtfWordKind::wkDestination, TRtfWord::rwDatastore},
    {"defchp", TRtfWordKind::wkDestination, TRtfWord::rwDefchp},
    {"deff", TRtfWordKind::wkValue, TRtfWord::rwDeff},
    {"defpap", TRtfWordKind::wkDestination, TRtfWord::rwDefpap},
    {"do", TRtfWordKind::wkDestination, TRtfWord::rwDo},
    {"docvar", TRtfWordKind::wkDestination, TRtfWord::rwDocvar},
    {"ds", TRtfWordKind::wkValue, TRtfWord::rwDs},
    {"emdash", TRtfWordKind::wkSymbol, TRtfWord::rwEmdash, 0x2014},
    {"emspace", TRtfWordKind::wkSymbol, TRtfWord::rwEmspace, 0x2003},
    {"endash", TRtfWordKind::wkSymbol, TRtfWord::rwEndash, 0x2013},
    {"enspace", TRtfWordKind::wkSymbol, TRtfWord::rwEnspace, 0x2002},
    {"f", TRtfWordKind::wkValue, TRtfWord::rwF},
    {"falt", TRtfWordKind::wkDestination, TRtfWord::rwFalt},
    {"fcharset", TRtfWordKind::wkValue, TRtfWord::rwFcharset},
    {"field", TRtfWordKind::wkDestination, TRtfWord::rwField},
    {"fldinst", TRtfWordKind::wkDestination, TRtfWord::rwFldinst},
    {"fldrslt", TRtfWordKind::wkDestination, TRtfWord::rwFldrslt},
    {"fontemb", TRtfWordKind::wkDestination, TRtfWord::rwFontemb},
    {"fontfile", TRtfWordKind::wkDestination, TRtfWord::rwFontfile},
    {"fonttbl", TRtfWordKind::wkDestination, TRtfWord::rwFonttbl},
    {"footer", TRtfWordKind::wkDestination, TRtfWord::rwFooter},
    {"footerf", TRtfWordKind::wkDestination, TRtfWord::rwFooterf},
    {"footerl", TRtfWordKind::wkDestination, TRtfWord::rwFooterl},
    {"footerr", TRtfWordKind::wkDestination, TRtfWord::rwFooterr},
    {"footnote", TRtfWordKind::wkDestination, TRtfWord::rwFootnote},
    {"ftncn", TRtfWordKind::wkDestination, TRtfWord::rwFtncn},
    {"ftnsep", TRtfWordKind::wkDestination, TRtfWord::rwFtnsep},
    {"ftnsepc", TRtfWordKind::wkDestination, TRtfWord::rwFtnsepc},
    {"generator", TRtfWordKind::wkDestination, TRtfWord::rwGenerator},
    {"header", TRtfWordKind::wkDestination, TRtfWord::rwHeader},
    {"headerf", TRtfWordKind::wkDestination, TRtfWord::rwHeaderf},
    {"headerl", TRtfWordKind::wkDestination, TRtfWord::rwHeaderl},
    {"headerr", TRtfWordKind::wkDestination, TRtfWord::rwHeaderr},
    {"info", TRtfWordKind::wkDestination, TRtfWord::rwInfo},
    {"keycode", TRtfWordKind::wkDestination, TRtfWord::rwKeycode},
    {"latentstyles", TRtfWordKind::wkDestination, TRtfWord::rwLatentstyles},
    {"ldblquote", TRtfWordKind::wkSymbol, TRtfWord::rwLdblquote, 0x201C},
    {"levelnumbers", TRtfWordKind::wkDestination, TRtfWord::rwLevelnumbers},
    {"leveltext", TRtfWordKind::wkDestination, TRtfWord::rwLeveltext},
    {"line", TRtfWordKind::wkSymbol, TRtfWord::rwLine, kLineBreak},
    {"list", TRtfWordKind::wkDestination, TRtfWord::rwList},
    {"listlevel", TRtfWordKind::wkDestination, TRtfWord::rwListlevel},
    {"listname", TRtfWordKind::wkDestination, TRtfWord::rwListname},
    {"listoverride", TRtfWordKind::wkDestination, TRtfWord::rwListoverride},
    {"listoverridetable", TRtfWordKind::wkDestination, TRtfWord::rwListoverridetable},
    {"listpicture", TRtfWordKind::wkDestination, TRtfWord::rwListpicture},
    {"listtable", TRtfWordKind::wkDestination, TRtfWord::rwListtable},
    {"listtext", TRtfWordKind::wkDestination, TRtfWord::rwListtext},
    {"lquote", TRtfWordKind::wkSymbol, TRtfWord::rwLquote, 0x2018},
    {"ltrmark", TRtfWordKind::wkSymbol, TRtfWord::rwLtrmark, 0x200E},
    {"mac", TRtfWordKind::wkFlag, TRtfWord::rwMac},
    {"mmathPr", TRtfWordKind::wkDestination, TRtfWord::rwMmathPr},
    {"nestcell", TRtfWordKind::wkSymbol, TRtfWord::rwNestcell},
    {"nestrow", TRtfWordKind::wkSymbol, TRtfWord::rwNestrow},
    {"nesttableprops", TRtfWordKind::wkDestination, TRtfWord::rwNesttableprops},
    {"nonesttables", TRtfWordKind::wkDestination, TRtfWord::rwNonesttables},
    {"nonshppict", TRtfWordKind::wkDestination, TRtfWord::rwNonshppict},
    {"object", TRtfWordKind::wkDestination, TRtfWord::rwObject},
    {"page", TRtfWordKind::wkSymbol, TRtfWord::rwPage, kPageBreak},
    {"panose", TRtfWordKind::wkDestination, TRtfWord::rwPanose},
    {"par", TRtfWordKind::wkSymbol, TRtfWord::rwPar},
    {"pard", TRtfWordKind::wkFlag, TRtfWord::rwPard},
    {"pc", TRtfWordKind::wkFlag, TRtfWord::rwPc},
    {"pca", TRtfWordKind::wkFlag, TRtfWord::rwPca},
    {"pgdsctbl", TRtfWordKind::wkDestination, TRtfWord::rwPgdsctbl},
    {"pict", TRtfWordKind::wkDestination, TRtfWord::rwPict},
    {"plain", TRtfWordKind::wkFlag, TRtfWord::rwPlain},
    {"pn", TRtfWordKind::wkDestination, TRtfWord::rwPn},
    {"pnseclvl", TRtfWordKind::wkDestination, TRtfWord::rwPnseclvl},
    {"pntext", TRtfWordKind::wkDestination, TRtfWord::rwPntext},
    {"qc", TRtfWordKind::wkFlag, TRtfWord::rwQc},
    {"qd", TRtfWordKind::wkFlag, TRtfWord::rwQd},
    {"qj", TRtfWordKind::wkFlag, TRtfWord::rwQj},
    {"ql", TRtfWordKind::wkFlag, TRtfWord::rwQl},
    {"qmspace", TRtfWordKind::wkSymbol, TRtfWord::rwQmspace, 0x2005},
    {"qr", TRtfWordKind::wkFlag, TRtfWord::rwQr},
    {"rdblquote", TRtfWordKind::wkSymbol, TRtfWord::rwRdblquote, 0x201D},
    {"result", TRtfWordKind::wkDestination, TRtfWord::rwResult},
    {"revtbl", TRtfWordKind::wkDestination, TRtfWord::rwRevtbl},
    {"row", TRtfWordKind::wkSymbol, TRtfWord::rwRow},
    {"rquote", TRtfWordKind::wkSymbol, TRtfWord::rwRquote, 0x2019},
    {"rsidtbl", TRtfWordKind::wkDestination, TRtfWord::rwRsidtbl},
    {"rtlmark", TRtfWordKind::wkSymbol, TRtfWord::rwRtlmark, 0x200F},
    {"rxe", TRtfWordKind::wkDestination, TRtfWord::rwRxe},
    {"s", TRtfWordKind::wkValue, TRtfWord::rwS},
    {"sbasedon", TRtfWordKind::wkValue, TRtfWord::rwSbasedon},
    {"sect", TRtfWordKind::wkSymbol, TRtfWord::rwSect},
    {"shp", TRtfWordKind::wkDestination, TRtfWord::rwShp},
    {"shppict", TRtfWordKind::wkDestination, TRtfWord::rwShppict},
    {"stylesheet", TRtfWordKind::wkDestination, TRtfWord::rwStylesheet},
    {"tab", TRtfWordKind::wkSymbol, TRtfWord::rwTab, kTab},
    {"tc", TRtfWordKind::wkDestination, TRtfWord::rwTc},
    {"tcn", TRtfWordKind::wkDestination, TRtfWord::rwTcn},
    {"template", TRtfWordKind::wkDestination, TRtfWord::rwTemplate},
    {"themedata", TRtfWordKind::wkDestination, TRtfWord::rwThemedata},
    {"ts", TRtfWordKind::wkValue, TRtfWord::rwTs},
    {"txe", TRtfWordKind::wkDestination, TRtfWord::rwTxe},
    {"u", TRtfWordKind::wkValue, TRtfWord::rwU},
    {"uc", TRtfWordKind::wkValue, TRtfWord::rwUc},
    {"ud", TRtfWordKind::wkDestination, TRtfWord::rwUd},
    {"upr", TRtfWordKind::wkDestination, TRtfWord::rwUpr},
    {"userprops", TRtfWordKind::wkDestination, TRtfWord::rwUserprops},
    {"v", TRtfWordKind::wkToggle, TRtfWord::rwV},
    {"wgrffmtfilter", TRtfWordKind::wkDestination, TRtfWord::rwWgrffmtfilter},
    {"xe", TRtfWordKind::wkDestination, TRtfWord::rwXe},
    {"xmlnstbl", TRtfWordKind::wkDestination, TRtfWord::rwXmlnstbl},
    {"zwj", TRtfWordKind::wkSymbol, TRtfWord::rwZwj, 0x200D},
    {"zwnj", TRtfWordKind::wkSymbol, TRtfWord::rwZwnj, 0x200C},
    {"{", TRtfWordKind::wkSymbol, TRtfWord::rwOpenBrace, 0x007B},
    {"}", TRtfWordKind::wkSymbol, TRtfWord::rwCloseBrace, 0x007D},
    {"~", TRtfWordKind::wkSymbol, TRtfWord::rwNoBreakSpace, kNoBreakSpace},
};

static_assert(std::is_sorted(std::begin(kControlWords), std::end(kControlWords),
                             [](const TRtfControlWord& a, const TRtfControlWord& b) {
                                 return a.Name < b.Name;
                             }),
              "the control word table must stay sorted for the binary search");

constexpr TRtfControlWord kUnknown{"", TRtfWordKind::wkFlag, TRtfWord::rwUnknown};

// The range of table entries for each first byte, so that the binary search only compares
// names that share it: most control words of a document are not in the table at all.
struct TFirstByteRanges {
    std::uint8_t Begin[257];
};

constexpr TFirstByteRanges MakeFirstByteRanges() {
    TFirstByteRanges ranges{};
    std::size_t entry = 0;
    for (int byte = 0; byte < 256; ++byte) {
        ranges.Begin[byte] = static_cast<std::uint8_t>(entry);
        while (entry < std::size(kControlWords) &&
               static_cast<unsigned char>(kControlWords[entry].Name[0]) == byte) {
            ++entry;
        }
    }
    ranges.Begin[256] = static_cast<std::uint8_t>(entry);
    return ranges;
}

static_assert(std::size(kControlWords) < 256, "first-byte ranges hold 8-bit indexes");
constexpr TFirstByteRanges kFirstByteRanges = MakeFirstByteRanges();

}  // namespace

const TRtfControlWord& FindControlWord(std::string_view name) {
    if (name.empty()) return kUnknown;
    const auto first = static_cast<unsigned char>(name[0]);
    const TRtfControlWord* begin = kControlWords + kFirstByteRanges.Begin[first];
    const TRtfControlWord* end = kControlWords + kFirstByteRanges.Begin[first + 1];
    const TRtfControlWord* found = std::lower_bound(
        begin, end, name,
        [](const TRtfControlWord& entry, std::string_view key) { return entry.Name < key; });
    return found != end && found->Name == name ? *found : kUnknown;
}

}  // namespace cardinex
