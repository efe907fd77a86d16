/*
 * Builds a Word 97 document of at least 32 MB by repeating the whole Housing Code, read from the
 * corpus RTF, and writing the paragraphs with the test DOC writer. It returns an empty string when
 * the file is absent.
 */
#include "large_doc.h"

#include <filesystem>

#include "core/file_bytes.h"
#include "core/text.h"
#include "doc_writer.h"
#include "source/rtf/rtf_reader.h"

namespace cardinex {

std::string LargeDoc() {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(CARDINEX_CORPUS_DIR) /
                          "laws/pshenopro+moslift/"
                          "Жилищный_кодекс_Российской_Федерации_от_29_12_2004_N_188_ФЗ.rtf";
    if (!fs::exists(path)) return {};
    const std::vector<SourceParagraph> law =
        ReadRtfParagraphs(ReadFileBytes(path.string()), path.string());
    std::size_t lawBytes = 0;  // as UTF-16 text with paragraph marks
    for (const SourceParagraph& paragraph : law)
        lawBytes += 2 * (CodePointCount(paragraph.Text) + 1);
    constexpr std::size_t kLargeSize = std::size_t{32} << 20;
    std::vector<SourceParagraph> paragraphs;
    // The size is estimated as two bytes per code point plus one paragraph mark per paragraph. The
    // check on lawBytes keeps an empty law from looping forever.
    for (std::size_t bytes = 0; bytes < kLargeSize && lawBytes > 0; bytes += lawBytes) {
        paragraphs.insert(paragraphs.end(), law.begin(), law.end());
    }
    return testing::WriteDoc(testing::DocOfParagraphs(paragraphs));
}

}  // namespace cardinex
