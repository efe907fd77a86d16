#include "epub_book.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <pugixml.hpp>

#include "strict_xml.h"

namespace cardinex::testing {

EpubBook::EpubBook(const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        ADD_FAILURE() << path << " is no ZIP archive (libzip error " << error << ")";
        return;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        Entry entry{.Name = stat.name,
                    .Bytes = std::string(stat.size, '\0'),
                    .Stored = stat.comp_method == ZIP_CM_STORE};
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        EXPECT_EQ(zip_fread(file, entry.Bytes.data(), stat.size),
                  static_cast<zip_int64_t>(stat.size))
            << entry.Name;
        zip_fclose(file);
        entries_.push_back(std::move(entry));
    }
    zip_close(archive);
}

std::string EpubBook::Bytes(const std::string& name) const {
    for (const Entry& entry : entries_) {
        if (entry.Name == name) return entry.Bytes;
    }
    ADD_FAILURE() << "no entry " << name;
    return {};
}

std::string EpubBook::PackagePath() const {
    pugi::xml_document container;
    container.load_string(Bytes("META-INF/container.xml").c_str());
    return container.child("container")
        .child("rootfiles")
        .child("rootfile")
        .attribute("full-path")
        .value();
}

std::vector<std::string> EpubBook::SpineDocuments() const {
    const std::string packagePath = PackagePath();
    const std::string folder = packagePath.substr(0, packagePath.rfind('/') + 1);
    pugi::xml_document package;
    package.load_string(Bytes(packagePath).c_str());
    const pugi::xml_node root = package.child("package");
    std::map<std::string, std::string> hrefs;
    for (pugi::xml_node item : root.child("manifest").children("item")) {
        hrefs[item.attribute("id").value()] = item.attribute("href").value();
    }
    std::vector<std::string> documents;
    for (pugi::xml_node itemref : root.child("spine").children("itemref")) {
        documents.push_back(folder + hrefs[itemref.attribute("idref").value()]);
    }
    return documents;
}

std::vector<std::string> EpubBook::Texts() const {
    std::vector<std::string> texts;
    for (const std::string& document : SpineDocuments()) {
        const StrictXml xml(Bytes(document));
        EXPECT_TRUE(xml.WellFormed()) << document << ": " << xml.Errors();
        const std::vector<std::string> found = xml.Texts({"p", "h1", "h2", "h3", "h4", "h5", "h6"});
        texts.insert(texts.end(), found.begin(), found.end());
    }
    return texts;
}

}  // namespace cardinex::testing
