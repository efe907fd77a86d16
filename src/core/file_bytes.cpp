#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "core/error.h"

namespace cardinex {
namespace {

std::string ErrnoText() { return std::generic_category().message(errno); }

void CheckFileType(const std::string& path, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) throw FileError(path, "is a folder, not a file");
    if (!S_ISREG(status.st_mode)) throw FileError(path, "not a regular file");
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                  : std::to_string(bytes) + " bytes";
}

class ReadHandle {
public:
    ReadHandle(const std::string& path, int fd) : path_(path), fd_(fd) {
        if (fd_ < 0) throw FileError(path_, "cannot open: " + ErrnoText());
    }
    ~ReadHandle() { ::close(fd_); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    int Fd() const { return fd_; }

private:
    const std::string& path_;
    int fd_;
};

// Reads the file whole into a buffer that `resize(n)` makes n bytes long, keeping its bytes, and
// returns the number of bytes read.
template <typename Resize>
std::size_t ReadWholeFile(const std::string& path, std::size_t maxBytes, Resize resize) {
    // The type is checked before opening, since opening a FIFO waits for a writer; and again on
    // the open file, which O_NONBLOCK opens at once even if the name was replaced meanwhile.
    CheckRegularFile(path);
    const ReadHandle file(path, ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (::fstat(file.Fd(), &status) != 0) throw FileError(path, "cannot open: " + ErrnoText());
    CheckFileType(path, status);
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > maxBytes) throw FileError(path, "the file is larger than " + SizeText(maxBytes));

    // The first read asks for one byte more than the file's size, so that a file read whole
    // needs no second buffer; later chunks read a file that grew meanwhile to its end.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::size_t capacity = size + 1;
    char* data = resize(capacity);
    std::size_t filled = 0;
    for (;;) {
        const ssize_t got = ::read(file.Fd(), data + filled, capacity - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(path, "read error: " + ErrnoText());
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled > maxBytes) {
            throw FileError(path, "the file is larger than " + SizeText(maxBytes));
        }
        if (filled == capacity) {
            capacity = filled + kChunk;
            data = resize(capacity);
        }
    }
    return filled;
}

}  // namespace

void CheckRegularFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) throw FileError(path, "file not found");
        throw FileError(path, "cannot open: " + ErrnoText());
    }
    CheckFileType(path, status);
}

std::string ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    std::string bytes;
    bytes.resize(ReadWholeFile(path, maxBytes, [&bytes](std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    }));
    return bytes;
}

FileBuffer FileBuffer::Read(const std::string& path, std::size_t maxBytes) {
    FileBuffer buffer;
    buffer.size_ =
        ReadWholeFile(path, maxBytes, [&buffer](std::size_t size) { return buffer.Resize(size); });
    return buffer;
}

FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      discarded_(std::exchange(other.discarded_, 0)) {}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept {
    if (this != &other) {
        FileBuffer old(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        discarded_ = std::exchange(other.discarded_, 0);
    }
    return *this;
}

FileBuffer::~FileBuffer() {
    if (data_ != nullptr) ::munmap(data_, capacity_);
}

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Fresh anonymous memory of `size` bytes (a multiple of the page size). From half a huge page
// up, the mapping is rounded up to whole huge pages and aligned to one, so that the system can
// back it with huge pages: on a virtual machine every fault on fresh memory is costly, and a
// 1.7 MB law read into small pages takes some four hundred of them, about ten times as long
// as the read itself.
char* MapFresh(std::size_t& size) {
    if (size < kHugePage / 2) {
        void* mapped =
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        return static_cast<char*>(mapped);
    }
    size = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* const start = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    auto* const aligned = start + ((kHugePage - address % kHugePage) % kHugePage);
    // Only the aligned part is kept, so that the buffer is one mapping of exactly `size` bytes.
    if (aligned != start) ::munmap(start, static_cast<std::size_t>(aligned - start));
    // The head cut off is under a large page, so some of the extra page is always left over.
    ::munmap(aligned + size, kHugePage - static_cast<std::size_t>(aligned - start));
    // Only advice: where huge pages are not offered, small ones serve.
    ::madvise(aligned, size, MADV_HUGEPAGE);
    return aligned;
}

}  // namespace

// The buffer is a mapping of its own rather than heap memory, so that its pages can be given
// back one by one; a file that grew while being read gets a larger one.
char* FileBuffer::Resize(std::size_t size) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t capacity = (size + page - 1) / page * page;
    if (capacity <= capacity_) return data_;
    char* const mapped = MapFresh(capacity);
    if (data_ != nullptr) {
        std::memcpy(mapped, data_, capacity_);
        ::munmap(data_, capacity_);
    }
    data_ = mapped;
    capacity_ = capacity;
    return data_;
}

void FileBuffer::Discard(std::size_t end) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t until = std::min(end, size_) / page * page;
    if (until <= discarded_) return;
    ::madvise(data_ + discarded_, until - discarded_, MADV_DONTNEED);
    discarded_ = until;
}

bool IsExistingFile(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace cardinex
