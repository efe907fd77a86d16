#include "epub/save_to_epub.h"

#include <optional>

#include "core/cover_picture.h"
#include "core/error.h"
#include "core/unit_tree.h"
#include "epub/book_layout.h"
#include "epub/content_document.h"
#include "epub/name_uuid.h"
#include "epub/navigation.h"
#include "epub/package_document.h"
#include "epub/stylesheet.h"
#include "epub/xhtml_page.h"
#include "epub/zip_container.h"
#include "xml/staged_files.h"

namespace cardinex::epub {

std::string BookIdentifier(const std::string& lawNumber) {
    return "urn:uuid:" + NameBasedUuid("urn:cardinex:law:" + lawNumber);
}

void SaveToEpub(const LawContent& content, StatusSink& sink, const std::string& fileName,
                const std::string& coverFileName, ConversionTime conversionTime,
                xml::StagedFiles& outputs) {
    sink.ShowStatus("Сохранение в формате EPUB ...");
    sink.ShowSubStatus("");
    const std::vector<UnitNode> units = BuildUnitTree(content, kIdPrefix);
    std::optional<CoverPicture> cover = ReadCoverPictureIfAny(coverFileName);
    const BookLayout layout = PlanBookLayout(units);
    const std::string identifier = BookIdentifier(content.LawNumber);
    const std::string folder = kBookFolder;

    std::vector<ContainerFile> files = {
        {"META-INF/container.xml", ContainerXml()},
        {kPackagePath, PackageDocument(content, layout, cover, identifier, conversionTime)},
        {folder + kNavigationFile, NavigationXhtml(content, units, layout)},
        {folder + kNcxFile, NcxDocument(content, units, layout, identifier)},
        {folder + kStylesheetFile, kStylesheet},
        {folder + kTitlePageFile, TitlePageXhtml(content)},
    };
    if (cover) files.push_back({folder + CoverFileName(*cover), std::move(cover->Bytes)});
    for (const ContentDocument& document : layout.Documents) {
        files.push_back({folder + document.FileName,
                         ContentDocumentXhtml(document, content.ItemCount(), sink)});
    }

    outputs.StageStream(fileName, [&](const xml::StagedFiles::ByteWriter& write) {
        try {
            WriteZipContainer(files, conversionTime, write);
        } catch (const FileError&) {
            throw;
        } catch (const Error& error) {
            throw FileError(fileName, error.what());
        }
    });
    sink.ShowProgress(100);
}

}  // namespace cardinex::epub
