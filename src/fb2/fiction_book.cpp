#include "fb2/fiction_book.h"

#include "core/file_bytes.h"
#include "fb2/base64.h"
#include "xml/tree.h"
#include "xml/xml_writer.h"

namespace cardinex::fb2 {
namespace {

// A picture is a few megabytes at most; the limit keeps a device or a huge file named by
// mistake from filling the memory.
constexpr std::size_t kMaxCoverBytes = std::size_t{50} << 20;

}  // namespace

std::string ClassicCoverData(const std::string& pictureFileName) {
    return EncodeBase64Unpadded(ReadFileBytes(pictureFileName, kMaxCoverBytes));
}

TFictionBook::TFictionBook(std::string fileName)
    : fileName_(std::move(fileName)), root_(document_.append_child("FictionBook")) {
    // The default namespace is declared by a plain attribute: every element below the root is
    // then in the FictionBook namespace without a prefix.
    root_.append_attribute("xmlns:l").set_value(kXLinkNamespace);
    root_.append_attribute("xmlns").set_value(kFictionBookNamespace);
    description_ = std::make_unique<TDescription>(root_.append_child("description"));
    body_ = std::make_unique<TSectionCollection>(root_.append_child("body"));
}

TFictionBook::~TFictionBook() = default;

void TFictionBook::AddCover(const std::string& pictureFileName) {
    const std::string coverData = ClassicCoverData(pictureFileName);

    pugi::xml_node image =
        Description().title_info().Node().append_child("coverpage").append_child("image");
    image.append_attribute("l:href").set_value((std::string("#") + kClassicCoverId).c_str());

    pugi::xml_node binary = xml::AppendTextElement(root_, "binary", coverData);
    binary.append_attribute("content-type").set_value(kClassicCoverType);
    binary.append_attribute("id").set_value(kClassicCoverId);
}

void TFictionBook::Save(xml::StagedFiles& outputs) const {
    xml::SaveDocument(document_, fileName_, xml::OutputEncoding::oeUtf8, outputs);
}

}  // namespace cardinex::fb2
