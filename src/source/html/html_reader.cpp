#include "source/html/html_reader.h"

#include <array>

#include "core/error.h"
#include "source/html/html_document_state.h"
#include "source/html/html_encoding.h"
#include "source/html/html_sax.h"
#include "source/html/html_signature.h"
#include "source/paragraph_list_source.h"

namespace cardinex {

ParagraphList ReadHtmlParagraphList(std::string_view bytes, const std::string& path,
                                    std::vector<std::string>* warnings) {
    std::vector<std::string> noticed;
    std::string decoded;
    HtmlDocumentState state;
    try {
        ParseHtml(PageInUtf8(bytes, decoded, noticed), state);
    } catch (const FileError&) {
        throw;
    } catch (const Error& error) {
        throw FileError(path, error.what());
    }
    if (warnings) warnings->insert(warnings->end(), noticed.begin(), noticed.end());
    return state.Finish();
}

std::vector<SourceParagraph> ReadHtmlParagraphs(std::string_view bytes, const std::string& path,
                                                std::vector<std::string>* warnings) {
    return ReadHtmlParagraphList(bytes, path, warnings).TakeAll();
}

namespace {

constexpr std::array<std::string_view, 2> kHtmlExtensions = {".html", ".htm"};

std::unique_ptr<ParagraphSource> OpenWebPage(std::string_view bytes, const std::string& path,
                                             const ReadingContext& /*context*/) {
    std::vector<std::string> warnings;
    ParagraphList paragraphs = ReadHtmlParagraphList(bytes, path, &warnings);
    return std::make_unique<ParagraphListSource>(std::move(paragraphs), std::move(warnings));
}

}  // namespace

constinit const DocumentReader kHtmlReader = {"HTML", kHtmlExtensions, LooksLikeHtml, OpenWebPage};

}  // namespace cardinex
