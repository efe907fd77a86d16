#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct _GsfInfile;
struct _GsfInput;

namespace cardinex {

// No stream of a compound file is read past this.
constexpr std::size_t kMaxCompoundStreamBytes = std::size_t{512} << 20;

// An OLE2 compound file held in memory (the container of Word 97-2003 documents and of
// password-protected Office Open XML packages), read stream by stream from its root storage.
// The bytes must outlive the file; the path only names it in errors. The library underneath
// reports damage through GLib's log; those reports are kept from the user's terminal.
class CompoundFile {
public:
    // A buffer that is not a compound file, or a damaged one, raises a FileError
    // ("damaged compound file").
    CompoundFile(std::string_view bytes, const std::string& path);
    ~CompoundFile();

    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // True when the root storage holds a stream of that name, told without regard to case.
    bool HasStream(std::string_view name) const;

    // The bytes of a root-storage stream, or nullopt when there is none. A stream larger than
    // `limit`, or one that cannot be read to its end, raises a FileError.
    std::optional<std::string> ReadStream(std::string_view name,
                                          std::size_t limit = kMaxCompoundStreamBytes) const;

    // The bytes of a root-storage stream without a copy where the stream lies in the file in
    // one piece (the view then points into the bytes the file was opened on); otherwise a
    // copy kept in `storage`, which the view then points into. Limits and errors as ReadStream.
    std::optional<std::string_view> ReadStreamView(
        std::string_view name, std::string& storage,
        std::size_t limit = kMaxCompoundStreamBytes) const;

private:
    struct StreamUnref {
        void operator()(_GsfInput* stream) const;
    };
    using OwnedStream = std::unique_ptr<_GsfInput, StreamUnref>;

    int FindStream(std::string_view name) const;
    // The root-storage stream of that name, null when there is none; one larger than `limit`
    // raises a FileError.
    OwnedStream OpenStream(std::string_view name, std::size_t limit) const;
    // A stream's bytes from its current position, which must be its start.
    std::string ReadWhole(_GsfInput* stream, std::string_view name) const;

    std::string_view bytes_;
    std::string path_;
    _GsfInfile* root_ = nullptr;
};

}  // namespace cardinex
