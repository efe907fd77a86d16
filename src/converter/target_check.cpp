#include "converter/target_check.h"

#include <filesystem>
#include <map>
#include <set>

#include "core/error.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// The path two spellings of one file share; a folder's trailing delimiter does not count.
std::string Canonical(const std::string& path) {
    std::error_code error;
    fs::path resolved = fs::absolute(path, error);
    if (!error) resolved = fs::weakly_canonical(resolved, error);
    std::string key = (error ? fs::path(path) : resolved).lexically_normal().string();
    while (key.size() > 1 && key.ends_with('/')) key.pop_back();
    return key;
}

// The entries of the folder that are symbolic links, by name; none when it cannot be read.
std::set<std::string> SymbolicLinksIn(const std::string& folder) {
    std::set<std::string> links;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_symlink(error)) links.insert(entry->path().filename().string());
    }
    return links;
}

}  // namespace

void CheckTargets(const ConversionJob& job, const std::vector<std::string>& annotaraFiles) {
    std::map<std::string, std::string> uses;  // canonical path -> what it is already
    uses.emplace(Canonical(job.Source), "the source");
    if (!job.CoverFile.empty()) uses.emplace(Canonical(job.CoverFile), "the cover picture");
    const auto claimAs = [&](const std::string& target, std::string key, const std::string& what) {
        const auto [use, added] = uses.emplace(std::move(key), what);
        if (!added) {
            throw FileError(job.Source, "the target " + target + " is also " + use->second);
        }
    };
    const auto claim = [&](const std::string& target, const std::string& what) {
        claimAs(target, Canonical(target), what);
    };
    if (job.Fb2File) claim(*job.Fb2File, "the FB2 file");
    if (job.StrictFb2File) claim(*job.StrictFb2File, "the strict FB2 file");
    if (job.EpubFile) claim(*job.EpubFile, "the EPUB book");
    if (job.AnnotaraFolder) {
        claim(*job.AnnotaraFolder, "the Annotara folder");
        // A file name of the set holds no delimiter and is neither "." nor "..", so in the
        // folder's resolved path it stays as it is, unless it is a symbolic link. Resolving the
        // folder once spares a law of thousands of units as many walks along its path.
        const std::string folder = Canonical(*job.AnnotaraFolder);
        const std::set<std::string> links = SymbolicLinksIn(folder);
        for (const std::string& name : annotaraFiles) {
            const std::string target = (fs::path(*job.AnnotaraFolder) / name).string();
            claimAs(target,
                    links.contains(name) ? Canonical(target)
                                         : folder + (folder.ends_with('/') ? "" : "/") + name,
                    "a file of the Annotara set");
        }
    }
}

}  // namespace cardinex
