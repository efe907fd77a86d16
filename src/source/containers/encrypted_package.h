#pragma once

#include <string>

#include "source/containers/compound_file.h"

namespace cardinex {

// A password-protected Word 2007+ document is no ZIP package but a compound file that holds
// the encrypted package in its stream "EncryptedPackage". For such a file this raises a
// FileError that says so; for any other compound file it does nothing.
void ThrowIfEncryptedPackage(const CompoundFile& file, const std::string& path);

}  // namespace cardinex
