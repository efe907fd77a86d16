#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "fb2/description.h"
#include "fb2/sections.h"
#include "xml/staged_files.h"

namespace cardinex::fb2 {

inline constexpr const char* kXLinkNamespace = "http://www.w3.org/1999/xlink";
inline constexpr const char* kFictionBookNamespace = "http://www.gribuser.ru/xml/fictionbook/2.0";

// The cover of a classic FB2 file: the picture file unchanged as unpadded base64, in a "binary"
// of this id, declared as a JPEG picture whatever it is. A file that cannot be read, that is
// not a regular file or that is larger than 50 MB raises a FileError naming it.
inline constexpr const char* kClassicCoverId = "cover.jpg";
inline constexpr const char* kClassicCoverType = "image/jpeg";
std::string ClassicCoverData(const std::string& pictureFileName);

// One FB2 file in the making: the root "FictionBook" (declaring "xmlns:l", the XLink namespace,
// then "xmlns", the FictionBook 2.0 namespace) with "description" and "body", the description
// model, the top-level sections and at most one cover. Nothing reaches the disk before Save.
class TFictionBook {
public:
    explicit TFictionBook(std::string fileName);
    ~TFictionBook();

    TFictionBook(const TFictionBook&) = delete;
    TFictionBook& operator=(const TFictionBook&) = delete;

    TDescription& Description() { return *description_; }
    TSectionCollection& Body() { return *body_; }
    const pugi::xml_document& XMLDocument() const { return document_; }

    // Embeds the cover (ClassicCoverData): a "coverpage" with an "image" (l:href "#cover.jpg")
    // at the end of the title-info, and the "binary" as the root's last child. A picture that
    // cannot be read raises its FileError before anything is appended.
    void AddCover(const std::string& pictureFileName);

    // Stages the document, in UTF-8, as the file name given at creation among the outputs; their
    // commit replaces the file.
    void Save(xml::StagedFiles& outputs) const;

private:
    std::string fileName_;
    pugi::xml_document document_;
    pugi::xml_node root_;
    std::unique_ptr<TDescription> description_;
    std::unique_ptr<TSectionCollection> body_;
};

}  // namespace cardinex::fb2
