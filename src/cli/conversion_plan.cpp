/*
 * Fills one ConversionJob per source. Each FB2 path and Annotara folder comes from its explicit
 * option, else is placed in --output-dir, else is the default beside the source. MarkConflicts
 * then claims every target's canonical path in source order, after all sources are claimed. The
 * first clash gives that conversion its Conflict, and its remaining targets are neither checked
 * nor claimed.
 */
#include "cli/conversion_plan.h"

#include <filesystem>
#include <map>

#include "converter/default_targets.h"

namespace cardinex::cli {
namespace {

namespace fs = std::filesystem;

// Only the default's last name is kept: with a default of docs/law.fb2 and the folder out, the
// target is out/law.fb2.
std::string InOutputDir(const std::string& outputDir, const std::string& target) {
    return (fs::path(outputDir) / fs::path(target).filename()).string();
}

std::string AnnotaraInOutputDir(const std::string& outputDir, const std::string& source) {
    // The default folder ends with a delimiter; its last name is the source's stem.
    const fs::path folder = fs::path(DefaultAnnotaraFolder(source)).parent_path();
    // For a default of 'docs/law/', parent_path is 'docs/law', since the name after the last
    // delimiter is empty. Its filename 'law' goes into the folder, and '/' is put back to keep the
    // folder form.
    return (fs::path(outputDir) / folder.filename()).string() + "/";
}

// The path a target is compared by: absolute and without "." or "..", so that two spellings of
// one file are caught.
std::string Canonical(const std::string& path) {
    // weakly_canonical resolves only the part that exists, so targets not yet written still
    // compare with those that do.
    return fs::weakly_canonical(fs::absolute(path)).lexically_normal().string();
}

void MarkConflicts(std::vector<PlannedConversion>& conversions) {
    std::map<std::string, std::string> uses;  // canonical path -> what it already is
    for (const PlannedConversion& conversion : conversions) {
        // Every source is claimed before any target, so a target equal to a later conversion's
        // source is caught too.
        uses.emplace(Canonical(conversion.Job.Source), "the source " + conversion.Job.Source);
    }
    for (PlannedConversion& conversion : conversions) {
        const ConversionJob& job = conversion.Job;
        for (const auto& target :
             {job.Fb2File, job.AnnotaraFolder, job.StrictFb2File, job.EpubFile}) {
            if (!target || !conversion.Conflict.empty()) continue;
            std::string key = Canonical(*target);
            while (key.size() > 1 && key.ends_with('/')) key.pop_back();
            const auto [use, added] = uses.emplace(key, "a target of " + conversion.Job.Source);
            if (!added) {
                conversion.Conflict = "the target " + *target + " is also " + use->second +
                                      "; choose another with --fb2, --annotara or --output-dir";
            }
        }
    }
}

}  // namespace

std::vector<PlannedConversion> PlanConversions(const ConvertOptions& options) {
    std::vector<PlannedConversion> conversions;
    for (const std::string& source : options.Sources) {
        ConversionJob job{.Source = source, .CoverFile = options.CoverFile};
        if (options.UseFb2) {
            job.Fb2File = options.Fb2File ? *options.Fb2File
                          : options.OutputDir
                              ? InOutputDir(*options.OutputDir, DefaultFb2FileName(source))
                              : DefaultFb2FileName(source);
        }
        if (options.UseAnnotara) {
            job.AnnotaraFolder = options.AnnotaraFolder ? *options.AnnotaraFolder
                                 : options.OutputDir
                                     ? AnnotaraInOutputDir(*options.OutputDir, source)
                                     : DefaultAnnotaraFolder(source);
        }
        job.StrictFb2File = options.StrictFb2File;
        job.EpubFile = options.EpubFile;
        // The folder is made only for a target derived into it, not for one named elsewhere.
        if (options.OutputDir && ((options.UseFb2 && !options.Fb2File) ||
                                  (options.UseAnnotara && !options.AnnotaraFolder))) {
            job.OutputFolder = options.OutputDir;
        }
        conversions.push_back({.Job = std::move(job)});
    }
    MarkConflicts(conversions);
    return conversions;
}

}  // namespace cardinex::cli
