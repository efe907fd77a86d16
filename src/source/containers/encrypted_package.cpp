/*
 * Turns a compound file that carries an encrypted Office Open XML package into a FileError, judged
 * only by whether a stream named "EncryptedPackage" exists.
 */
#include "source/containers/encrypted_package.h"

#include "core/error.h"

namespace cardinex {

void ThrowIfEncryptedPackage(const CompoundFile& file, const std::string& path) {
    if (file.HasStream("EncryptedPackage")) {
        throw FileError(path,
                        "password-protected Word 2007+ document: it cannot be read without its "
                        "password; save it without a password and try again");
    }
}

}  // namespace cardinex
