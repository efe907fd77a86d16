#include "core/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "core/error.h"

namespace cardinex {
namespace {

std::ifstream OpenForReading(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) throw FileError(path, "file not found");
    if (std::filesystem::is_directory(status)) throw FileError(path, "is a folder, not a file");
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw FileError(path, std::string("cannot open: ") + std::strerror(errno));
    return stream;
}

std::string ReadUpTo(const std::string& path, std::size_t maxBytes) {
    std::ifstream stream = OpenForReading(path);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The first read asks for one byte more than the file's size, so that a file read whole
    // needs no second buffer; later chunks read a file that grew meanwhile to its end.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::size_t want = error ? kChunk : static_cast<std::size_t>(size) + 1;
    std::string bytes;
    while (bytes.size() < maxBytes) {
        const std::size_t old = bytes.size();
        want = std::min(want, maxBytes - old);
        bytes.resize(old + want);
        stream.read(bytes.data() + old, static_cast<std::streamsize>(want));
        bytes.resize(old + static_cast<std::size_t>(stream.gcount()));
        if (stream.bad()) throw FileError(path, "read error");
        if (!stream) break;
        want = kChunk;
    }
    return bytes;
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    return ReadUpTo(path, std::numeric_limits<std::size_t>::max());
}

std::string ReadFileHead(const std::string& path, std::size_t maxBytes) {
    return ReadUpTo(path, maxBytes);
}

bool IsExistingFile(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace cardinex
