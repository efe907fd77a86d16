/*
 * Assembles the EPUB book. It derives a stable identifier from the law number, plans the layout
 * once and streams every generated file into a ZIP container that is staged under the output name.
 * The fixed files go in first, then each content document as it is rendered. Errors other than
 * FileError are rewrapped so that they name the output file.
 */
#include "epub/save_to_epub.h"

#include "commit/staged_files.h"
#include "core/error.h"
#include "epub/book_layout.h"
#include "epub/content_document.h"
#include "epub/name_uuid.h"
#include "epub/navigation.h"
#include "epub/package_document.h"
#include "epub/stylesheet.h"
#include "epub/xhtml_page.h"
#include "epub/zip_container.h"

namespace cardinex::epub {

std::string BookIdentifier(const std::string& lawNumber) {
    // NameBasedUuid hashes the prefixed name, so the same law number always gives the same
    // identifier.
    return "urn:uuid:" + NameBasedUuid("urn:cardinex:law:" + lawNumber);
}

void SaveToEpub(const PreparedBook& book, StatusSink& sink, const std::string& fileName,
                ConversionTime conversionTime, commit::StagedFiles& outputs) {
    sink.ShowStatus("Сохранение в формате EPUB ...");
    sink.ShowSubStatus("");
    const LawContent& content = book.Content;
    const std::vector<UnitNode>& units = book.Units;
    const std::optional<CoverPicture>& cover = book.Cover;
    // The package, navigation and content documents all share this one layout, so their links and
    // ids agree.
    const BookLayout layout = PlanBookLayout(units);
    const std::string identifier = BookIdentifier(content.LawNumber);
    const std::string folder = kBookFolder;

    // Each file goes into the container as soon as it is made, so that only one content
    // document at a time is held.
    outputs.StageStream(fileName, [&](const commit::StagedFiles::ByteWriter& write) {
        try {
            ZipContainer container(write, conversionTime);
            container.Add("META-INF/container.xml", ContainerXml());
            container.Add(kPackagePath,
                          PackageDocument(content, layout, cover, identifier, conversionTime));
            container.Add(folder + kNavigationFile, NavigationXhtml(content, units, layout));
            container.Add(folder + kNcxFile, NcxDocument(content, units, layout, identifier));
            container.Add(folder + kStylesheetFile, kStylesheet);
            container.Add(folder + kTitlePageFile, TitlePageXhtml(content));
            if (cover) container.Add(folder + CoverFileName(*cover), cover->Bytes);
            // One buffer is moved into each call and taken back as its result, so its storage is
            // reused from document to document.
            std::string bytes;
            for (const ContentDocument& document : layout.Documents) {
                bytes = ContentDocumentXhtml(document, layout, content.ItemCount(), book.Tables,
                                             sink, std::move(bytes));
                container.Add(folder + document.FileName, bytes);
            }
            container.Finish();
        } catch (const FileError&) {
            // A FileError is caught first so that it passes on unchanged instead of being wrapped
            // by the next handler.
            throw;
        } catch (const Error& error) {
            throw FileError(fileName, error.what());
        }
    });
    sink.ShowProgress(100);
}

}  // namespace cardinex::epub
