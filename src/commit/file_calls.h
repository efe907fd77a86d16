#pragma once

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex::commit {

// The system's text for an error number.
std::string ErrnoText(int error = errno);

// Writes all the bytes to the open file; raises a FileError naming the path on failure.
void WriteAll(int fd, std::string_view bytes, const std::string& path);

// The folder a path lies in ("." for a plain name) and its last part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Writes the data and metadata of every file in the folders' file systems to disk, with one
// syncfs per file system; on the Housing Code's file set it costs about half of an fsync or
// fdatasync per file (bench/commit). Raises a FileError naming a folder on failure.
void FlushFileSystems(const std::vector<std::string>& folders);

// A folder told apart from every other by its device and inode number. A journal names the
// other folders of its commit so: a folder at hand can be compared with it, but it leads nowhere.
struct FolderIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

// An open folder, for the calls that act on names inside it and for flushing it.
class FolderHandle {
public:
    // Raises a FileError naming the folder when it cannot be opened.
    explicit FolderHandle(const std::string& folder);
    // Nullopt for a folder that is missing or cannot be opened.
    static std::optional<FolderHandle> TryOpen(const std::string& folder);
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    FolderHandle& operator=(FolderHandle&&) = delete;

    int Fd() const { return fd_; }
    FolderIdentity Identity() const;
    // Makes the names in the folder durable: raises a FileError naming it on failure.
    void Flush(const std::string& folder) const;

private:
    explicit FolderHandle(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace cardinex::commit
