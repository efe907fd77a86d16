#include "epub/zip_container.h"

#include <memory>
#include <string_view>

#include "core/error.h"
#include "core/zip_library.h"

namespace cardinex::epub {
namespace {

constexpr std::string_view kMimeType = "application/epub+zip";

struct SourceFree {
    void operator()(zip_source_t* source) const { Zip().zip_source_free(source); }
};
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { Zip().zip_discard(archive); }
};
using OwnedSource = std::unique_ptr<zip_source_t, SourceFree>;
using OwnedArchive = std::unique_ptr<zip_t, ArchiveDiscard>;

[[noreturn]] void Fail(const std::string& what, zip_error_t* error) {
    const std::string message =
        "cannot build the EPUB container: " + what + ": " + Zip().zip_error_strerror(error);
    Zip().zip_error_fini(error);
    throw Error(message);
}

[[noreturn]] void Fail(const std::string& what, zip_t* archive) {
    Fail(what, Zip().zip_get_error(archive));
}

void AddStoredFile(zip_t* archive, const std::string& path, std::string_view bytes,
                   ConversionTime time) {
    // The buffer is not copied: the caller's bytes live until the archive is closed.
    zip_source_t* source = Zip().zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source) Fail(path, archive);
    const zip_int64_t index = Zip().zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        Zip().zip_source_free(source);
        Fail(path, archive);
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (Zip().zip_set_file_compression(archive, entry, ZIP_CM_STORE, 0) < 0 ||
        Zip().zip_file_set_mtime(archive, entry, time.time_since_epoch().count(), 0) < 0) {
        Fail(path, archive);
    }
}

// Hands on the archive that zip_close wrote into the buffer source, in pieces.
void PassOn(zip_source_t* buffer, const ContainerWriter& write) {
    if (Zip().zip_source_open(buffer) < 0)
        Fail("reading the archive", Zip().zip_source_error(buffer));
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
    for (;;) {
        const zip_int64_t read = Zip().zip_source_read(buffer, piece.get(), kPiece);
        if (read < 0) {
            Zip().zip_source_close(buffer);
            Fail("reading the archive", Zip().zip_source_error(buffer));
        }
        if (read == 0) break;
        write(std::string_view(piece.get(), static_cast<std::size_t>(read)));
    }
    Zip().zip_source_close(buffer);
}

}  // namespace

void WriteZipContainer(const std::vector<ContainerFile>& files, ConversionTime time,
                       const ContainerWriter& write) {
    zip_error_t error;
    Zip().zip_error_init(&error);
    OwnedSource buffer(Zip().zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) Fail("a buffer", &error);
    // The archive takes over a source it is opened on; keeping a reference lets the buffer
    // outlive it, holding what zip_close writes.
    Zip().zip_source_keep(buffer.get());
    OwnedArchive archive(Zip().zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        Zip().zip_source_free(buffer.get());
        Fail("an archive", &error);
    }

    AddStoredFile(archive.get(), "mimetype", kMimeType, time);
    for (const ContainerFile& file : files)
        AddStoredFile(archive.get(), file.Path, file.Bytes, time);
    if (Zip().zip_close(archive.get()) < 0) Fail("writing the archive", archive.get());
    archive.release();  // zip_close freed it
    PassOn(buffer.get(), write);
}

}  // namespace cardinex::epub
