/*
 * Gives the FB2 tests their helpers. Dump flattens a pugixml tree into one comparable line.
 * IsStrictFb2 checks bytes first with a strict namespace-aware reader and then walks the parsed
 * tree for prefixes. TempFolder and MakeUnreadable set up files on disk. The two save helpers run
 * a save into staged outputs of their own and commit them at once. The only state kept between
 * calls is the serial counter that keeps TempFolder paths apart.
 */
#include "fb2_test_support.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>

#include "core/file_bytes.h"
#include "fb2/namespaces.h"
#include "fb2/save_to_fb2.h"
#include "fb2/save_to_strict_fb2.h"
#include "strict_xml.h"

namespace cardinex::fb2::testing {

// Recurses once per element child; an element without children gets neither parentheses nor
// braces, so an empty body dumps as "body".
std::string Dump(pugi::xml_node node) {
    std::string out;
    for (pugi::xml_node child : node.children()) {
        if (!out.empty()) out += ' ';
        if (child.type() != pugi::node_element) {
            out.append("'").append(child.value()).append("'");
            continue;
        }
        out += child.name();
        for (pugi::xml_attribute attribute : child.attributes()) {
            out.append("[")
                .append(attribute.name())
                .append("=")
                .append(attribute.value())
                .append("]");
        }
        const pugi::xml_node first = child.first_child();
        // Only a lone text child counts as text; mixed content falls to braces, so <p>A<b/></p>
        // gives "p{'A' b}".
        if (first && first.type() == pugi::node_pcdata && !first.next_sibling()) {
            out.append("(").append(first.value()).append(")");
        } else if (first) {
            out.append("{").append(Dump(child)).append("}");
        }
    }
    return out;
}

namespace {

::testing::AssertionResult CheckNames(pugi::xml_node element) {
    if (std::string_view(element.name()).find(':') != std::string_view::npos) {
        return ::testing::AssertionFailure() << "element <" << element.name() << "> has a prefix";
    }
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        // The two namespace declarations are accepted only on the root, whose parent is the
        // document node.
        const bool declaration = element.parent().type() == pugi::node_document &&
                                 (name == "xmlns" || name == "xmlns:l");
        if (name.find(':') != std::string_view::npos && name != "l:href" && !declaration) {
            return ::testing::AssertionFailure()
                   << "attribute " << name << " of <" << element.name() << "> has a prefix";
        }
        // Any other xmlns attribute, such as one on a nested element, fails because the root alone
        // declares namespaces.
        if (!declaration && name.starts_with("xmlns")) {
            return ::testing::AssertionFailure() << "namespace declared below the root";
        }
    }
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (auto result = CheckNames(child); !result) return result;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult IsStrictFb2(std::string_view bytes) {
    // The strict reader runs first because pugixml treats prefixed names as plain text and would
    // accept namespace errors.
    const cardinex::testing::StrictXml strict(bytes);
    if (!strict.WellFormed() || !strict.Errors().empty()) {
        return ::testing::AssertionFailure() << "not strict XML: " << strict.Errors();
    }
    pugi::xml_document document;
    document.load_buffer(bytes.data(), bytes.size());
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "FictionBook" ||
        std::string_view(root.attribute("xmlns").value()) != kFictionBookNamespace ||
        std::string_view(root.attribute("xmlns:l").value()) != kXLinkNamespace) {
        return ::testing::AssertionFailure() << "root is not a FictionBook 2.0 root";
    }
    return CheckNames(root);
}

TempFolder::TempFolder() {
    // Joining the process id with a per-process serial keeps folders of parallel tests and
    // concurrent runs apart.
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("cardinex-fb2-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // Clears a leftover folder from an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void MakeUnreadable(const std::filesystem::path& path) {
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating zero, which is what makes the strcpy below
    // fit.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    const int bound = ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(socketFd);
    ASSERT_EQ(bound, 0);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) { return ReadFileBytes(path.string()); }

void SaveFb2File(const LawContent& content, StatusSink& sink, const std::string& fileName,
                 const std::string& coverFileName) {
    // Commit runs only if the save returns, so a throw leaves any earlier target file as it was.
    commit::StagedFiles outputs;
    SaveToFB2(content, sink, fileName, coverFileName, outputs);
    outputs.Commit();
}

void SaveStrictFb2File(const LawContent& content, StatusSink& sink, const std::string& fileName,
                       const std::string& coverFileName, ConversionTime conversionTime) {
    commit::StagedFiles outputs;
    // PrepareBook builds the book from the content and cover first; the strict save writes only
    // that book.
    SaveToStrictFB2(PrepareBook(content, coverFileName), sink, fileName, conversionTime, outputs);
    outputs.Commit();
}

}  // namespace cardinex::fb2::testing
