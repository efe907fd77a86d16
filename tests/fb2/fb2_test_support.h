#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/conversion_time.h"
#include "core/law_content.h"
#include "core/status_sink.h"

namespace cardinex::fb2::testing {

// The children of a node in one line, for comparing trees: an element is its name, its
// attributes in brackets, then "(text)" when it holds only text or "{...}" with its children;
// a text child is written in quotes. "title{p(A)} p(B) section[id=x]".
std::string Dump(pugi::xml_node node);

// Checks that the bytes are a FictionBook file as a strict, namespace-aware reader sees it:
// well-formed, no namespace errors, root "FictionBook" declaring the XLink namespace under the
// prefix l and the FictionBook 2.0 namespace as default namespace, no element with a prefix and
// no prefixed attribute but l:href.
::testing::AssertionResult IsStrictFb2(std::string_view bytes);

// A fresh folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Makes a path that exists and is no folder but that no one can open for reading, not even
// root: a socket.
void MakeUnreadable(const std::filesystem::path& path);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// SaveToFB2 and SaveToStrictFB2 (of the book PrepareBook makes) with outputs of their own,
// committed at once.
void SaveFb2File(const LawContent& content, StatusSink& sink, const std::string& fileName,
                 const std::string& coverFileName);
void SaveStrictFb2File(const LawContent& content, StatusSink& sink, const std::string& fileName,
                       const std::string& coverFileName, ConversionTime conversionTime);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace cardinex::fb2::testing
