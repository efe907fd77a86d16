#pragma once

#include <map>
#include <string>
#include <vector>

namespace cardinex::testing {

// An EPUB file read back as a reader would: its entries in the container's order, and the
// content documents that its package's spine lists.
class EpubBook {
public:
    // Reads every entry; a file that is no ZIP archive fails the calling test.
    explicit EpubBook(const std::string& path);

    struct Entry {
        std::string Name;
        std::string Bytes;
        bool Stored = false;  // kept uncompressed
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    // The bytes of the entry, "" (and a test failure) when there is none.
    std::string Bytes(const std::string& name) const;

    // The path of the package document, as META-INF/container.xml names it.
    std::string PackagePath() const;
    // The entries of the spine's documents, in reading order.
    std::vector<std::string> SpineDocuments() const;
    // The text of every paragraph and heading of the spine's documents, in reading order.
    std::vector<std::string> Texts() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace cardinex::testing
