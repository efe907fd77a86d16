#include "annotara/file_names.h"

#include <unordered_map>
#include <unordered_set>

#include "commit/staged_files.h"

namespace cardinex::annotara {
namespace {

constexpr std::string_view kPrefix = "section_";
constexpr std::string_view kExtension = ".xml";
// NAME_MAX of the Linux file systems; a longer name fails with "File name too long".
constexpr std::size_t kMaxFileNameBytes = 255;
constexpr std::size_t kNumberBudget = kMaxFileNameBytes -
                                      commit::StagedFiles::kTemporarySuffixBytes - kPrefix.size() -
                                      kExtension.size();

// All of these are single bytes in UTF-8 and never occur inside a multi-byte sequence, so the
// number can be mended byte by byte.
bool IsUnsafeInFileName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F ||
           std::string_view("./\\:*?\"<>|").find(c) != std::string_view::npos;
}

std::string MendedNumber(const std::string& number) {
    std::string mended = number;
    for (char& c : mended) {
        if (IsUnsafeInFileName(c)) c = '_';
    }
    return mended;
}

// The text cut to at most maxBytes, never inside a UTF-8 sequence.
std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string FileName(std::string_view number, std::string_view tag) {
    return std::string(kPrefix)
        .append(CutAtCharacter(number, kNumberBudget - tag.size()))
        .append(tag)
        .append(kExtension);
}

}  // namespace

std::vector<std::string> SectionFileNames(const LawContent& content) {
    std::vector<std::string> names(content.Items.size());
    std::unordered_set<std::string> taken;
    // The next "~" tag to try for each number, so that many units of one number cost one try
    // each rather than one per earlier unit.
    std::unordered_map<std::string, int> nextTag;
    for (std::int32_t i = 1; i < content.ItemCount(); ++i) {
        const TContentItem& item = content.GetItem(i);
        if (item.Lines.empty()) continue;
        const std::string number = MendedNumber(item.Number);
        std::string name = FileName(number, "");
        if (!taken.insert(name).second) {
            int& tag = nextTag.try_emplace(number, 2).first->second;
            do {
                name = FileName(number, "~" + std::to_string(tag++));
            } while (!taken.insert(name).second);
        }
        names[static_cast<std::size_t>(i)] = std::move(name);
    }
    return names;
}

std::string PathInFolder(const std::string& folder, std::string_view fileName) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    return path;
}

}  // namespace cardinex::annotara
