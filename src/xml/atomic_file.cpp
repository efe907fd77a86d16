#include "xml/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/error.h"

namespace cardinex::xml {
namespace {

std::string ErrnoText() { return std::generic_category().message(errno); }

// Suffixes for temporary names. Seeded once per thread: opening the system's random source for
// every file would cost more than writing a small section file.
unsigned NextSuffix() {
    thread_local std::minstd_rand generator(std::random_device{}());
    return static_cast<unsigned>(generator());
}

// A file created beside the target under a name no other file has; removed when it goes out of
// scope unless it was renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : target_(target) {
        constexpr int kAttempts = 16;
        for (int attempt = 0; attempt < kAttempts && !file_; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, ".%08x.tmp", NextSuffix());
            path_ = target + suffix;
            // "x": create the file only if no file of that name exists.
            file_ = std::fopen(path_.c_str(), "wbx");
            if (!file_ && errno != EEXIST) break;
        }
        if (!file_) throw FileError(target_, "cannot create the file: " + ErrnoText());
    }

    ~TemporaryFile() {
        if (file_) std::fclose(file_);
        if (!path_.empty()) std::remove(path_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Write(std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
            throw FileError(target_, "cannot write the file: " + ErrnoText());
        }
    }

    // Closes the file (which flushes it) and renames it over the target.
    void ReplaceTarget() {
        const int closed = std::fclose(file_);
        file_ = nullptr;
        if (closed != 0) throw FileError(target_, "cannot write the file: " + ErrnoText());
        std::error_code error;
        std::filesystem::rename(path_, target_, error);
        if (error) throw FileError(target_, "cannot replace the file: " + error.message());
        path_.clear();
    }

private:
    std::string target_;
    std::string path_;
    std::FILE* file_ = nullptr;
};

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    TemporaryFile temporary(path);
    temporary.Write(bytes);
    temporary.ReplaceTarget();
}

}  // namespace cardinex::xml
