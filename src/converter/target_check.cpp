#include "converter/target_check.h"

#include <filesystem>
#include <map>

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

}  // namespace

void CheckTargets(const ConversionJob& job, const std::vector<std::string>& annotaraFiles) {
    std::map<std::string, std::string> uses;  // canonical path -> what it is already
    uses.emplace(Canonical(job.Source), "the source");
    if (!job.CoverFile.empty()) uses.emplace(Canonical(job.CoverFile), "the cover picture");
    const auto claim = [&](const std::string& target, const std::string& what) {
        const auto [use, added] = uses.emplace(Canonical(target), what);
        if (!added) {
            throw FileError(job.Source, "the target " + target + " is also " + use->second);
        }
    };
    if (job.Fb2File) claim(*job.Fb2File, "the FB2 file");
    if (job.StrictFb2File) claim(*job.StrictFb2File, "the strict FB2 file");
    if (job.EpubFile) claim(*job.EpubFile, "the EPUB book");
    if (job.AnnotaraFolder) {
        claim(*job.AnnotaraFolder, "the Annotara folder");
        for (const std::string& name : annotaraFiles) {
            claim((fs::path(*job.AnnotaraFolder) / name).string(), "a file of the Annotara set");
        }
    }
}

}  // namespace cardinex
