#include "source/html/html_sax.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <exception>
#include <memory>
#include <mutex>
#include <new>

#include "core/error.h"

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
    htmlParserCtxtPtr Context = nullptr;
    std::size_t Size = 0;
    std::size_t NextProgress = kProgressStep;
    std::exception_ptr Failure;
};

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
    const auto done =
        static_cast<std::size_t>(parse.Context->input->cur - parse.Context->input->base);
    Guarded(data, [&](HtmlEventHandler& handler) {
        if (done >= parse.NextProgress) {
            handler.BytesLeft(parse.Size - std::min(done, parse.Size));
            parse.NextProgress = done + kProgressStep;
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

void ParseHtml(std::string_view utf8, HtmlEventHandler& handler) {
    // The parser's global state is set up once, before any thread parses.
    static std::once_flag initialised;
    std::call_once(initialised, xmlInitParser);
    if (utf8.size() > static_cast<std::size_t>(INT_MAX)) {
        throw Error("the page is larger than the HTML parser reads (2 GB)");
    }

    // The parser keeps a copy of the page: one that reads the bytes where they are
    // (xmlParserInputBufferCreateStatic) reads the text after a <pre> from the wrong place.
    const std::unique_ptr<htmlParserCtxt, ContextFree> context(
        htmlCreateMemoryParserCtxt(utf8.data(), static_cast<int>(utf8.size())));
    if (!context) throw std::bad_alloc();
    xmlSwitchEncoding(context.get(), XML_CHAR_ENCODING_UTF8);

    htmlSAXHandler& sax = *context->sax;
    sax = htmlSAXHandler{};
    sax.startElement = OnStart;
    sax.endElement = OnEnd;
    sax.characters = OnText;
    sax.ignorableWhitespace = OnText;
    sax.cdataBlock = OnText;
    sax.processingInstruction = OnInstruction;
    sax.initialized = 1;
    Parse parse{handler, context.get(), utf8.size(), kProgressStep, nullptr};
    context->userData = &parse;
    htmlCtxtUseOptions(context.get(), kOptions);

    htmlParseDocument(context.get());
    if (parse.Failure) std::rethrow_exception(parse.Failure);
}

}  // namespace cardinex
