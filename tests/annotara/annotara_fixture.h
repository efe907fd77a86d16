#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/law_content.h"
#include "recording_sink.h"
#include "scratch_folder.h"

namespace cardinex::annotara {

// The content list of the sample law "О ПРИМЕРНОМ ЗАКОНЕ": the title item, chapter 1 without
// body lines, article 1 with a revision note and one body line holding a line break, and
// article 2 without body lines.
LawContent SampleLaw();

// Appends a unit and returns it.
TContentItem& AddUnit(LawContent& content, std::int32_t level, TKindLawItem kind,
                      std::string number, std::string caption,
                      std::initializer_list<std::string> lines = {}, std::string revisionNote = {});

// SaveToAnnotara with outputs of its own, committed at once.
void SaveAndCommit(const LawContent& content, StatusSink& sink, const std::string& folder);

// Writes into a scratch folder and reads the files back.
class AnnotaraFolderTest : public ::testing::Test {
protected:
    std::string Folder() const { return folder_.Path().string(); }
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
    std::vector<std::string> Names() const { return folder_.Names(); }
    std::string Read(const std::string& name) const;
    // The file as UTF-8, after checking that a strict parser accepts it.
    std::string ReadParsed(const std::string& name) const;

    testing::ScratchFolder folder_;
};

}  // namespace cardinex::annotara
