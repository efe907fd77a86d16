/*
 * Builds a ZIP archive in memory with libzip. The archive is written into a growable buffer
 * source, which is then reopened and read back whole into a string.
 */
#include "zip_bytes.h"

#include <zip.h>

namespace cardinex {

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Keeps the buffer alive after zip_close, which otherwise frees the source the archive was
    // opened on.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const ZipEntry& entry : entries) {
        // The entry's bytes are not copied (freep 0), so `entries` must stay alive until zip_close
        // reads them.
        zip_source_t* body = zip_source_buffer(archive, entry.Bytes.data(), entry.Bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), body, ZIP_FL_ENC_UTF_8);
        // Entries not marked Stored keep libzip's default method.
        if (entry.Stored) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    // The archive's bytes reach the buffer only when it is closed.
    zip_close(archive);
    zip_source_open(buffer);
    // Seeking to the end gives the archive's size, which sizes the string.
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

}  // namespace cardinex
