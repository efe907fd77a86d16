#include "source/docx/docx_xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "core/error.h"

namespace cardinex {
namespace {

// Expat joins a namespace name and a local name with this character.
constexpr char kSeparator = '\x01';

// A part held whole is fed in pieces of this size, so that expat never copies all of it
// into its buffer.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

struct TKnownNamespace {
    std::string_view Uri;
    TXmlNamespace Namespace;
};

// The WordprocessingML namespace first: nearly every name of a main part is in it.
constexpr TKnownNamespace kKnownNamespaces[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
     TXmlNamespace::nsWordprocessing},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", TXmlNamespace::nsWordprocessing},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006",
     TXmlNamespace::nsMarkupCompatibility},
    {"http://schemas.openxmlformats.org/officeDocument/2006/math", TXmlNamespace::nsMath},
    {"http://purl.oclc.org/ooxml/officeDocument/math", TXmlNamespace::nsMath},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", TXmlNamespace::nsDrawing},
    {"http://purl.oclc.org/ooxml/drawingml/main", TXmlNamespace::nsDrawing},
    {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
     TXmlNamespace::nsWordprocessingDrawing},
    {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing",
     TXmlNamespace::nsWordprocessingDrawing},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
     TXmlNamespace::nsRelationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", TXmlNamespace::nsRelationships},
    {"urn:schemas-microsoft-com:vml", TXmlNamespace::nsVml},
    {"urn:schemas-microsoft-com:office:office", TXmlNamespace::nsOffice},
    {"urn:schemas-microsoft-com:office:word", TXmlNamespace::nsWord},
};

// A name as expat gives it: "uri" kSeparator "local", or only "local" outside any namespace.
std::pair<TXmlNamespace, std::string_view> SplitName(const char* expanded) {
    const std::string_view name(expanded);
    const std::size_t separator = name.rfind(kSeparator);
    if (separator == std::string_view::npos) return {TXmlNamespace::nsOther, name};
    return {ClassifyNamespace(name.substr(0, separator)), name.substr(separator + 1)};
}

}  // namespace

TXmlNamespace ClassifyNamespace(std::string_view uri) {
    for (const TKnownNamespace& known : kKnownNamespaces) {
        if (known.Uri == uri) return known.Namespace;
    }
    return TXmlNamespace::nsOther;
}

const char* FindAttribute(const char** attributes, TXmlNamespace ns, std::string_view name) {
    for (; *attributes != nullptr; attributes += 2) {
        const std::string_view full(*attributes);
        if (!full.ends_with(name)) continue;
        const auto [attributeNs, local] = SplitName(*attributes);
        if (attributeNs == ns && local == name) return attributes[1];
    }
    return nullptr;
}

class XmlPartParser::Expat {
public:
    Expat(XmlPartHandler& handler, const std::string& path, const std::string& part)
        : handler_(handler), path_(path), part_(part) {
        parser_ = XML_ParserCreateNS(nullptr, kSeparator);
        if (parser_ == nullptr) throw std::bad_alloc();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Expat::OnStart, &Expat::OnEnd);
        XML_SetCharacterDataHandler(parser_, &Expat::OnText);
        XML_SetNamespaceDeclHandler(parser_, &Expat::OnStartPrefix, &Expat::OnEndPrefix);
        XML_SetStartDoctypeDeclHandler(parser_, &Expat::OnDoctype);
    }
    ~Expat() { XML_ParserFree(parser_); }

    Expat(const Expat&) = delete;
    Expat& operator=(const Expat&) = delete;

    void Parse(std::string_view piece, bool last) {
        const XML_Status status =
            XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), last);
        fed_ += piece.size();
        if (failure_) std::rethrow_exception(failure_);
        if (doctype_) {
            throw FileError(path_, "the part " + part_ +
                                       " has a document type declaration, which a Word document "
                                       "may not have");
        }
        if (status != XML_STATUS_OK) {
            // An error at the end of the input has no position of its own.
            const XML_Index index = XML_GetCurrentByteIndex(parser_);
            const std::size_t at = index >= 0 ? static_cast<std::size_t>(index) : fed_;
            throw FileError(path_, "malformed XML in the part " + part_ + " at byte " +
                                       std::to_string(at) + ": " +
                                       XML_ErrorString(XML_GetErrorCode(parser_)));
        }
    }

private:
    static Expat& Of(void* data) { return *static_cast<Expat*>(data); }

    // Expat is C: an exception must not unwind through it, so the first one is kept, the
    // parse stopped, and the exception thrown again once expat has returned.
    template <typename Call>
    void Guard(Call call) {
        if (failure_) return;
        try {
            call();
        } catch (...) {
            failure_ = std::current_exception();
            XML_StopParser(parser_, XML_FALSE);
        }
    }

    static void OnStart(void* data, const char* name, const char** attributes) {
        Expat& self = Of(data);
        self.Guard([&] {
            const auto [ns, local] = SplitName(name);
            self.handler_.StartElement(ns, local, attributes);
        });
    }
    static void OnEnd(void* data, const char*) {
        Expat& self = Of(data);
        self.Guard([&] { self.handler_.EndElement(); });
    }
    static void OnText(void* data, const char* text, int length) {
        Expat& self = Of(data);
        self.Guard(
            [&] { self.handler_.Text(std::string_view(text, static_cast<std::size_t>(length))); });
    }
    static void OnStartPrefix(void* data, const char* prefix, const char* uri) {
        Expat& self = Of(data);
        self.Guard([&] { self.handler_.StartPrefix(prefix ? prefix : "", uri ? uri : ""); });
    }
    static void OnEndPrefix(void* data, const char*) {
        Expat& self = Of(data);
        self.Guard([&] { self.handler_.EndPrefix(); });
    }
    static void OnDoctype(void* data, const char*, const char*, const char*, int) {
        Expat& self = Of(data);
        self.doctype_ = true;
        XML_StopParser(self.parser_, XML_FALSE);
    }

    XmlPartHandler& handler_;
    const std::string& path_;
    const std::string& part_;
    XML_Parser parser_ = nullptr;
    std::size_t fed_ = 0;
    std::exception_ptr failure_;
    bool doctype_ = false;
};

XmlPartParser::XmlPartParser(XmlPartHandler& handler, const std::string& path,
                             const std::string& part)
    : expat_(std::make_unique<Expat>(handler, path, part)) {}

XmlPartParser::~XmlPartParser() = default;

void XmlPartParser::Feed(std::string_view piece) { expat_->Parse(piece, false); }

void XmlPartParser::Finish() { expat_->Parse(std::string_view(), true); }

void ParseXmlPart(std::string_view bytes, const std::string& path, const std::string& part,
                  XmlPartHandler& handler) {
    XmlPartParser parser(handler, path, part);
    for (std::size_t offset = 0; offset < bytes.size(); offset += kPieceBytes) {
        parser.Feed(bytes.substr(offset, kPieceBytes));
    }
    parser.Finish();
}

}  // namespace cardinex
