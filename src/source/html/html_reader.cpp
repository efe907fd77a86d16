/*
 * Turns a web page's bytes into paragraphs and registers the HTML entry in the table of readers.
 * The page's encoding is found first and any byte-order mark is dropped. A page that is UTF-8 is
 * parsed as it stands. If the parser finds bytes that are not UTF-8, that parse is discarded and
 * the page is decoded and parsed again into a fresh HtmlDocumentState. The library's Error is
 * raised again as a FileError naming the path.
 */
#include "source/html/html_reader.h"

#include <array>

#include "core/error.h"
#include "source/assembly/paragraph_list_source.h"
#include "source/encodings/text_encoding.h"
#include "source/html/html_document_state.h"
#include "source/html/html_encoding.h"
#include "source/html/html_sax.h"
#include "source/html/html_signature.h"

namespace cardinex {

ParagraphList ReadHtmlParagraphList(std::string_view bytes, const std::string& path,
                                    std::vector<std::string>* warnings) {
    // Warnings gather here and reach the caller only inside finish, so a throw from encoding
    // detection or parsing leaves the caller's vector unchanged.
    std::vector<std::string> noticed;
    const auto finish = [&](HtmlDocumentState& state) {
        if (warnings) warnings->insert(warnings->end(), noticed.begin(), noticed.end());
        return state.Finish();
    };
    try {
        const PageEncoding encoding = EncodingOfPage(bytes, noticed);
        // MarkLength is 0 when the page has no byte-order mark.
        const std::string_view text = bytes.substr(encoding.MarkLength);
        // A page in UTF-8 is parsed as it is; the parser says where its bytes are not all
        // UTF-8 after all, and only then is it read again, decoded as a browser decodes it.
        if (IsUtf8Name(encoding.Name)) {
            HtmlDocumentState state(text.size());
            if (ParseHtml(text, state)) return finish(state);
            noticed.push_back(
                "the page is not all well-formed UTF-8, as it says it is; each byte sequence "
                "that is not reads as U+FFFD");
        }
        // This point is reached for every encoding other than UTF-8 and after a failed UTF-8
        // parse. A new state is needed there because the first state holds text that was read
        // partly as Latin-1.
        HtmlDocumentState state(text.size());
        ParseHtml(DecodeToUtf8(text, encoding.Name), state);
        return finish(state);
    } catch (const Error& error) {
        // Only Error is converted here; any other exception, such as std::bad_alloc from the
        // parser, passes through unchanged.
        throw FileError(path, error.what());
    }
}

std::vector<SourceParagraph> ReadHtmlParagraphs(std::string_view bytes, const std::string& path,
                                                std::vector<std::string>* warnings) {
    return ReadHtmlParagraphList(bytes, path, warnings).TakeAll();
}

namespace {

constexpr std::array<std::string_view, 2> kHtmlExtensions = {".html", ".htm"};

// The context is not used; the warnings travel with the paragraphs in the returned source.
std::unique_ptr<ParagraphSource> OpenWebPage(std::string_view bytes, const std::string& path,
                                             const ReadingContext& /*context*/) {
    std::vector<std::string> warnings;
    ParagraphList paragraphs = ReadHtmlParagraphList(bytes, path, &warnings);
    return std::make_unique<ParagraphListSource>(std::move(paragraphs), std::move(warnings));
}

}  // namespace

// The entry gives the format's name, its extensions, LooksLikeHtml as the test for content, and
// OpenWebPage as the opener; constinit guarantees it is initialised statically.
constinit const DocumentReader kHtmlReader = {"HTML", kHtmlExtensions, LooksLikeHtml, OpenWebPage};

}  // namespace cardinex
