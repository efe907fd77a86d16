#pragma once

#include <cstdint>
#include <string_view>

namespace cardinex {

// How a control word behaves, as the RTF format groups them.
enum class RtfWordKind : std::uint8_t {
    wkFlag,         // a property switch without a parameter (\pard, \plain, \qc)
    wkDestination,  // opens a destination: the rest of its group is of another kind
    wkSymbol,       // stands for a character or a break (\par, \tab, \emdash)
    wkToggle,       // on without a parameter or with a non-zero one, off with 0 (\v)
    wkValue,        // carries a numeric parameter (\f, \uc, \ansicpg)
};

// The control words and symbols the reader acts upon; every other one is rwUnknown.
enum class RtfWord : std::uint8_t {
    rwUnknown,
    // destinations whose content is left out of the main text
    rwAnnotation,
    rwAtnid,
    rwAtnauthor,
    rwAtnref,
    rwBkmkend,
    rwBkmkstart,
    rwColortbl,
    rwDo,
    rwFldinst,
    rwFooter,
    rwFooterf,
    rwFooterl,
    rwFooterr,
    rwFootnote,
    rwFtncn,
    rwFtnsep,
    rwFtnsepc,
    rwAftncn,
    rwAftnsep,
    rwAftnsepc,
    rwHeader,
    rwHeaderf,
    rwHeaderl,
    rwHeaderr,
    rwInfo,
    rwLevelnumbers,
    rwLeveltext,
    rwList,
    rwListlevel,
    rwListname,
    rwListoverride,
    rwListoverridetable,
    rwListtable,
    rwListtext,
    rwNonesttables,
    rwNonshppict,
    rwPict,
    rwPn,
    rwPntext,
    rwRevtbl,
    rwRxe,
    rwShp,
    rwShppict,
    rwTc,
    rwTcn,
    rwTemplate,
    rwTxe,
    rwXe,
    // destinations of document data that Word knows even without \*
    rwColorschememapping,
    rwDatastore,
    rwDefchp,
    rwDefpap,
    rwDocvar,
    rwFalt,
    rwFontemb,
    rwFontfile,
    rwGenerator,
    rwKeycode,
    rwLatentstyles,
    rwListpicture,
    rwMmathPr,
    rwPanose,
    rwPgdsctbl,
    rwPnseclvl,
    rwRsidtbl,
    rwThemedata,
    rwUserprops,
    rwWgrffmtfilter,
    rwXmlnstbl,
    // destinations with a role of their own
    rwField,
    rwFldrslt,
    rwFonttbl,
    rwNesttableprops,
    rwObject,
    rwResult,
    rwStylesheet,
    rwUd,
    rwUpr,
    // paragraph and character properties
    rwPard,
    rwPlain,
    rwQc,
    rwQd,
    rwQj,
    rwQl,
    rwQr,
    rwF,
    rwS,
    rwCs,
    rwDs,
    rwTs,
    rwSbasedon,
    rwV,
    rwDeff,
    rwFcharset,
    rwCpg,
    rwAnsi,
    rwAnsicpg,
    rwMac,
    rwPc,
    rwPca,
    rwU,
    rwUc,
    rwBin,
    // table paragraphs and row definitions
    rwIntbl,
    rwItap,
    rwTrowd,
    rwTrhdr,
    rwCellx,
    rwClmgf,
    rwClmrg,
    rwClvmgf,
    rwClvmrg,
    // breaks and characters
    rwPar,
    rwSect,
    rwCell,
    rwNestcell,
    rwRow,
    rwNestrow,
    rwLine,
    rwTab,
    rwPage,
    rwColumn,
    rwEmdash,
    rwEndash,
    rwLquote,
    rwRquote,
    rwLdblquote,
    rwRdblquote,
    rwBullet,
    rwEmspace,
    rwEnspace,
    rwQmspace,
    rwZwj,
    rwZwnj,
    rwLtrmark,
    rwRtlmark,
    // control symbols
    rwNoBreakSpace,
    rwNoBreakHyphen,
    rwOptionalHyphen,
    rwIgnorable,
    rwBackslash,
    rwOpenBrace,
    rwCloseBrace,
};

struct RtfControlWord {
    std::string_view Name;
    RtfWordKind Kind;
    RtfWord Word;
    char32_t Character = 0;  // for a symbol that stands for a character: that character
};

// The entry for a control word's name (letters only) or a control symbol's character; for a
// name the reader does not know, an entry of kind wkFlag and word rwUnknown.
const RtfControlWord& FindControlWord(std::string_view name);

}  // namespace cardinex
