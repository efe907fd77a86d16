/*
 * Opens an OLE2 compound file held in memory through libgsf and reads the streams of its root
 * storage by name, matched without regard to case. The constructor silences the library's GLib log
 * once per process, wraps the caller's bytes in a memory input that does not own them, and opens
 * the root storage from it. Every read goes through OpenStream, which finds the child by index and
 * enforces the size limit. ReadStream then copies the stream piece by piece, while ReadStreamView
 * first probes whether the library's pieces all point straight into the caller's bytes and returns
 * a view when they do.
 */
#include "source/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "core/error.h"
#include "core/text.h"

namespace cardinex {
namespace {

// The compound-file library warns about damaged files through GLib's log, which would print
// on the user's terminal; the reader reports damage itself, as errors that name the file.
void QuietLibraryLog() {
    // call_once installs the handlers only once, even when several files are opened at once on
    // different threads.
    static std::once_flag once;
    std::call_once(once, [] {
        const auto ignore = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
        for (const char* domain : {"libgsf:msole", "libgsf"}) {
            // The mask covers every level plus the fatal and recursion flags, so no message from
            // these two domains reaches GLib's default handler.
            g_log_set_handler(domain,
                              static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL |
                                                          G_LOG_FLAG_RECURSION),
                              ignore, nullptr);
        }
    });
}

// Streams are read in pieces of this size.
constexpr std::size_t kPiece = std::size_t{1} << 20;

}  // namespace

CompoundFile::CompoundFile(std::string_view bytes, const std::string& path)
    : bytes_(bytes), path_(path) {
    QuietLibraryLog();
    // FALSE keeps the memory input from freeing the caller's buffer, which is why the bytes must
    // outlive the file.
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                           static_cast<gsf_off_t>(bytes.size()), FALSE);
    if (input == nullptr) throw FileError(path_, "damaged compound file");
    GError* error = nullptr;
    root_ = gsf_infile_msole_new(input, &error);
    // This reference is dropped on both paths; from here on only root_ is held.
    g_object_unref(input);
    // The library's error text is discarded; a null root alone decides the failure, and the
    // message is this reader's own.
    if (error != nullptr) g_error_free(error);
    if (root_ == nullptr) throw FileError(path_, "damaged compound file");
}

CompoundFile::~CompoundFile() { g_object_unref(root_); }

// A linear scan of the root's children in which the first case-insensitive match wins; -1 means no
// stream of that name.
int CompoundFile::FindStream(std::string_view name) const {
    const int count = gsf_infile_num_children(root_);
    for (int index = 0; index < count; ++index) {
        const char* childName = gsf_infile_name_by_index(root_, index);
        if (childName != nullptr && EqualsIgnoreCase(childName, name)) return index;
    }
    return -1;
}

bool CompoundFile::HasStream(std::string_view name) const { return FindStream(name) >= 0; }

std::optional<std::string> CompoundFile::ReadStream(std::string_view name,
                                                    std::size_t limit) const {
    const OwnedStream stream = OpenStream(name, limit);
    if (!stream) return std::nullopt;
    return ReadWhole(stream.get(), name);
}

std::optional<std::string_view> CompoundFile::ReadStreamView(std::string_view name,
                                                             std::string& storage,
                                                             std::size_t limit) const {
    const OwnedStream stream = OpenStream(name, limit);
    if (!stream) return std::nullopt;
    const auto size = static_cast<std::size_t>(gsf_input_size(stream.get()));
    // Read without a buffer of our own, the library hands out pointers into the file's bytes
    // for runs of contiguous blocks; a stream whose pieces all follow on one another there is
    // used in place.
    const char* start = nullptr;
    bool inPlace = true;
    // The loop stops at the first piece that is not in place. For example, a 2.5 MB stream is
    // probed as pieces of 1 MB, 1 MB and 0.5 MB.
    for (std::size_t at = 0; inPlace && at < size; at += kPiece) {
        const std::size_t piece = std::min(kPiece, size - at);
        const auto* data =
            reinterpret_cast<const char*>(gsf_input_read(stream.get(), piece, nullptr));
        // The first piece fixes the start; every later piece must begin exactly `at` bytes after
        // it.
        if (at == 0) start = data;
        const auto address = reinterpret_cast<std::uintptr_t>(data);
        const auto file = reinterpret_cast<std::uintptr_t>(bytes_.data());
        // A piece counts as in place only when it is non-null, directly follows the previous
        // piece, and lies wholly inside the file's bytes.
        inPlace = data != nullptr && data == start + at && address >= file &&
                  address + piece <= file + bytes_.size();
    }
    if (inPlace) return std::string_view(start, size);
    // The probe has moved the stream's position, and ReadWhole reads from the current one, so it
    // must rewind to 0 first; gsf_input_seek returns TRUE when it fails.
    if (gsf_input_seek(stream.get(), 0, G_SEEK_SET)) {
        throw FileError(path_, "damaged compound file: the stream " + std::string(name) +
                                   " cannot be read to its end");
    }
    storage = ReadWhole(stream.get(), name);
    return std::string_view(storage);
}

CompoundFile::OwnedStream CompoundFile::OpenStream(std::string_view name, std::size_t limit) const {
    const int index = FindStream(name);
    if (index < 0) return nullptr;
    OwnedStream stream(gsf_infile_child_by_index(root_, index));
    if (!stream) throw FileError(path_, "damaged compound file");
    const gsf_off_t size = gsf_input_size(stream.get());
    // A negative size is treated as damage. The message gives the limit in whole MB, so the
    // default of 512 << 20 reads "512 MB".
    if (size < 0 || static_cast<std::size_t>(size) > limit) {
        throw FileError(path_, "damaged compound file: the stream " + std::string(name) +
                                   " is larger than " + std::to_string(limit >> 20) + " MB");
    }
    return stream;
}

std::string CompoundFile::ReadWhole(GsfInput* stream, std::string_view name) const {
    // The string is sized to the whole stream up front, and each piece is read straight into its
    // place.
    std::string bytes(static_cast<std::size_t>(gsf_input_size(stream)), '\0');
    // Read in pieces: the library reads a whole request into its own buffer first.
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::size_t piece = std::min(kPiece, bytes.size() - at);
        // Given a buffer of our own, the library copies into it; a null result means the stream
        // ended early.
        if (gsf_input_read(stream, piece, reinterpret_cast<guint8*>(bytes.data() + at)) ==
            nullptr) {
            throw FileError(path_, "damaged compound file: the stream " + std::string(name) +
                                       " cannot be read to its end");
        }
    }
    return bytes;
}

// Drops the reference that gsf_infile_child_by_index handed to OpenStream's owned pointer.
void CompoundFile::StreamUnref::operator()(GsfInput* stream) const { g_object_unref(stream); }

}  // namespace cardinex
