/*
 * Writes and reads back the text of a commit journal. FormatJournal lays out a header, the folder
 * lines, the rename lines and an end line whose checksum covers everything before it. ParseJournal
 * walks the same lines in that order and checks each one. Names are percent-escaped so each stays
 * one blank-free word, and UnescapedName reverses this. Reading stops at the first malformed or
 * out-of-order line and keeps what came before, so a torn or damaged journal is never reported as
 * whole.
 */
#include "commit/journal_format.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "commit/temporary_names.h"

namespace cardinex::commit {
namespace {

constexpr std::string_view kHeader = "cardinex commit journal 1\n";
constexpr std::string_view kFolder = "folder ";
constexpr std::string_view kRename = "rename ";
constexpr std::string_view kEnd = "end ";
constexpr std::size_t kChecksumDigits = 16;

// FNV-1a, 64 bits: enough to tell a journal cut short or with a damaged block from a whole one.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3;
    }
    return hash;
}

std::string ChecksumText(std::string_view bytes) {
    char text[kChecksumDigits + 1];
    // Zero-padding keeps the text exactly 16 lowercase digits, e.g. a hash of 0xAB prints
    // "00000000000000ab". ParseJournal compares this text byte for byte.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Checksum(bytes)));
    return text;
}

// Covers NUL, the control bytes, the blank, "%" and DEL; bytes of 0x80 and above pass through
// unchanged.
bool Escaped(unsigned char byte) { return byte <= ' ' || byte == '%' || byte == 0x7F; }

std::string EscapedName(std::string_view name) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (Escaped(byte)) {
            escaped += '%';
            // The high nibble comes first, e.g. a blank (0x20) becomes "%20" and "%" becomes
            // "%25".
            escaped += kDigits[byte >> 4];
            escaped += kDigits[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> UnescapedName(std::string_view word) {
    std::string name;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            name += word[i];
            continue;
        }
        unsigned byte = 0;
        // Two characters must follow the "%": for "a%4" (size 3, i=1), i+2 is 3, so the word is
        // rejected.
        if (i + 2 >= word.size()) return std::nullopt;
        const auto [end, error] =
            std::from_chars(word.data() + i + 1, word.data() + i + 3, byte, 16);
        // The end check rejects a pair where only one character is a hex digit, as in "%4G".
        // Lowercase digits are also accepted here.
        if (error != std::errc() || end != word.data() + i + 3) return std::nullopt;
        name += static_cast<char>(byte);
        // This skips the two digits; the loop's ++i then moves past them.
        i += 2;
    }
    return name;
}

// A name of an entry in the folder itself: not empty, no "/" or NUL, not "." or "..".
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The two words of a line's rest, split at its one blank.
std::optional<std::pair<std::string_view, std::string_view>> TwoWords(std::string_view rest) {
    const std::size_t blank = rest.find(' ');
    // Both no blank and a second blank reject the line, so each name must be exactly one word.
    if (blank == std::string_view::npos || rest.find(' ', blank + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{rest.substr(0, blank), rest.substr(blank + 1)};
}

std::optional<FolderIdentity> ParsedFolder(std::string_view rest) {
    const auto words = TwoWords(rest);
    if (!words) return std::nullopt;
    FolderIdentity folder;
    for (auto [word, number] :
         {std::pair{words->first, &folder.Device}, std::pair{words->second, &folder.Inode}}) {
        // Trailing characters, a sign or a value too large for the field all fail, and the whole
        // line is rejected.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), *number);
        if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    }
    return folder;
}

std::optional<JournalRename> ParsedRename(std::string_view rest, pid_t writer) {
    const auto words = TwoWords(rest);
    if (!words) return std::nullopt;
    std::optional<std::string> temporary = UnescapedName(words->first);
    std::optional<std::string> target = UnescapedName(words->second);
    // Besides being plain names, the temporary must be the target plus exactly
    // kTemporarySuffixBytes more, start with the target, and belong to writer.
    if (!temporary || !target || !IsPlainName(*temporary) || !IsPlainName(*target) ||
        TemporaryWriter(*temporary) != writer ||
        temporary->size() != target->size() + kTemporarySuffixBytes ||
        !temporary->starts_with(*target)) {
        return std::nullopt;
    }
    return JournalRename{std::move(*temporary), std::move(*target)};
}

}  // namespace

std::string FormatJournal(const JournalContent& content) {
    std::string text(kHeader);
    for (const FolderIdentity& folder : content.Folders) {
        text.append(kFolder)
            .append(std::to_string(folder.Device))
            .append(" ")
            .append(std::to_string(folder.Inode))
            .append("\n");
    }
    for (const JournalRename& rename : content.Renames) {
        text.append(kRename)
            .append(EscapedName(rename.Temporary))
            .append(" ")
            .append(EscapedName(rename.Target))
            .append("\n");
    }
    // The checksum covers the header through the newline of the last rename line, but not the end
    // line itself.
    const std::string checksum = ChecksumText(text);
    return text.append(kEnd).append(checksum).append("\n");
}

ReadJournal ParseJournal(std::string_view text, pid_t writer) {
    ReadJournal read;
    // Without the header, nothing is read and the journal is not whole.
    if (!text.starts_with(kHeader)) return read;
    std::size_t at = kHeader.size();
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        // A last line without its newline means the journal is torn.
        if (newline == std::string_view::npos) return read;
        const std::string_view line = text.substr(at, newline - at);
        // Folder lines are accepted only before the first rename. A later folder line falls to the
        // else branch and ends reading.
        if (line.starts_with(kFolder) && read.Content.Renames.empty()) {
            const std::optional<FolderIdentity> folder = ParsedFolder(line.substr(kFolder.size()));
            if (!folder) return read;
            read.Content.Folders.push_back(*folder);
        } else if (line.starts_with(kRename) && !read.Content.Folders.empty()) {
            std::optional<JournalRename> rename = ParsedRename(line.substr(kRename.size()), writer);
            if (!rename) return read;
            read.Content.Renames.push_back(std::move(*rename));
        } else {
            // The journal is whole only when the end line is the last line, at least one rename
            // was read, and the checksum of all text before the end line matches.
            read.Whole = line.starts_with(kEnd) && newline + 1 == text.size() &&
                         !read.Content.Renames.empty() &&
                         line.substr(kEnd.size()) == ChecksumText(text.substr(0, at));
            return read;
        }
        at = newline + 1;
    }
    // The text ran out without an end line, so Whole stays false.
    return read;
}

}  // namespace cardinex::commit
