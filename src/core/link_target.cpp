/*
 * Follows a path's symbolic links one at a time, up to a fixed count, then canonicalizes what
 * remains. Any failure becomes a FileError naming the given path.
 */
#include "core/link_target.h"

#include <sys/stat.h>

#include <filesystem>

#include "core/error.h"

namespace cardinex {

std::string PathLinkedTo(const std::string& path) {
    constexpr int kMostLinks = 40;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path at = fs::absolute(path, error);
    struct stat status {};
    for (int links = 0; !error && ::lstat(at.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
         ++links) {
        if (links == kMostLinks) throw FileError(path, "too many levels of symbolic links");
        const fs::path next = fs::read_symlink(at, error);
        // A relative target is read against the link's own folder, as the system reads it.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    const fs::path resolved = error ? fs::path() : fs::weakly_canonical(at, error);
    if (error) throw FileError(path, "cannot follow the symbolic link: " + error.message());
    return resolved.string();
}

}  // namespace cardinex
