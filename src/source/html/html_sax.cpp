#include "source/html/html_sax.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>

namespace cardinex {
namespace {

constexpr int kOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                         HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC;

// How often the handler hears how much of the page is left.
constexpr std::size_t kProgressStep = std::size_t{4} << 20;

struct ContextFree {
    void operator()(htmlParserCtxtPtr context) const { htmlFreeParserCtxt(context); }
};

// What the callbacks reach through libxml2's user data.
struct Parse {
    HtmlEventHandler& Handler;
    htmlParserCtxtPtr Context;
    std::string_view Page;
    std::size_t Given = 0;  // bytes of the page handed to the parser
    std::size_t NextProgress = kProgressStep;
    std::exception_ptr Failure;
};

// The parser reads the page through this callback, a few kilobytes at a time, and keeps only
// what it has not yet parsed: neither a copy of the whole page nor a view of it (a parser over
// the bytes in place, xmlParserInputBufferCreateStatic, reads the text after <pre> from the
// wrong place in libxml2 2.9).
int ReadPage(void* data, char* buffer, int length) {
    Parse& parse = *static_cast<Parse*>(data);
    const std::size_t count =
        std::min(parse.Page.size() - parse.Given, static_cast<std::size_t>(length));
    std::memcpy(buffer, parse.Page.data() + parse.Given, count);
    parse.Given += count;
    return static_cast<int>(count);
}

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

// Runs one callback of the handler. An exception must not unwind through libxml2's C frames:
// it is kept, and the parser told to stop.
template <typename Call>
void Guarded(void* data, Call call) {
    Parse& parse = *static_cast<Parse*>(data);
    if (parse.Failure) return;
    try {
        call(parse.Handler);
        if (parse.Handler.Done()) xmlStopParser(parse.Context);
    } catch (...) {
        parse.Failure = std::current_exception();
        xmlStopParser(parse.Context);
    }
}

void OnStart(void* data, const xmlChar* name, const xmlChar** attributes) {
    Guarded(data, [&](HtmlEventHandler& handler) {
        handler.StartElement(View(name), reinterpret_cast<const char* const*>(attributes));
    });
}

void OnEnd(void* data, const xmlChar* /*name*/) {
    Guarded(data, [](HtmlEventHandler& handler) { handler.EndElement(); });
}

void OnText(void* data, const xmlChar* text, int length) {
    Parse& parse = *static_cast<Parse*>(data);
    Guarded(data, [&](HtmlEventHandler& handler) {
        if (parse.Given >= parse.NextProgress) {
            handler.BytesLeft(parse.Page.size() - parse.Given);
            parse.NextProgress = parse.Given + kProgressStep;
        }
        handler.Text(std::string_view(reinterpret_cast<const char*>(text),
                                      static_cast<std::size_t>(length)));
    });
}

void OnInstruction(void* data, const xmlChar* target, const xmlChar* content) {
    Guarded(data, [&](HtmlEventHandler& handler) {
        handler.ProcessingInstruction(View(target), View(content));
    });
}

}  // namespace

bool ParseHtml(std::string_view utf8, HtmlEventHandler& handler) {
    // The parser's global state is set up once, before any thread parses.
    static std::once_flag initialised;
    std::call_once(initialised, xmlInitParser);

    const std::unique_ptr<htmlParserCtxt, ContextFree> context(htmlNewParserCtxt());
    if (!context) throw std::bad_alloc();
    Parse parse{handler, context.get(), utf8, 0, kProgressStep, nullptr};
    xmlParserInputBufferPtr buffer =
        xmlParserInputBufferCreateIO(ReadPage, nullptr, &parse, XML_CHAR_ENCODING_UTF8);
    if (buffer == nullptr) throw std::bad_alloc();
    xmlParserInputPtr input = xmlNewIOInputStream(context.get(), buffer, XML_CHAR_ENCODING_UTF8);
    if (input == nullptr) {
        xmlFreeParserInputBuffer(buffer);
        throw std::bad_alloc();
    }
    inputPush(context.get(), input);

    htmlSAXHandler& sax = *context->sax;
    sax = htmlSAXHandler{};
    sax.startElement = OnStart;
    sax.endElement = OnEnd;
    sax.characters = OnText;
    sax.ignorableWhitespace = OnText;
    sax.cdataBlock = OnText;
    sax.processingInstruction = OnInstruction;
    sax.initialized = 1;
    context->userData = &parse;
    htmlCtxtUseOptions(context.get(), kOptions);

    htmlParseDocument(context.get());
    if (parse.Failure) std::rethrow_exception(parse.Failure);
    // The parser checks each character as it reads it, and at the first byte that is not
    // UTF-8 takes on a converter from Latin-1 for the rest.
    return context->input == nullptr || context->input->buf == nullptr ||
           context->input->buf->encoder == nullptr;
}

}  // namespace cardinex
