#include "source/docx/docx_xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include "core/error.h"
#include "source/docx/docx_xml_scope.h"
#include "source/docx/docx_xml_tree.h"

namespace cardinex {
namespace {

// A part held whole is fed in pieces of this size, so that expat never copies all of it
// into its buffer.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;
// A token unfinished over more than this many bytes has its further pieces gathered; at most
// this many are gathered at once (expat counts a buffer's bytes in an int).
constexpr std::size_t kGatherAbove = std::size_t{1} << 20;
constexpr std::size_t kMostGathered = std::size_t{1} << 30;

}  // namespace

class XmlPartParser::Expat {
public:
    Expat(XmlPartHandler& handler, const std::string& path, const std::string& part)
        : handler_(handler), path_(path), part_(part) {
        parser_ = XML_ParserCreate(nullptr);
        if (parser_ == nullptr) throw std::bad_alloc();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Expat::OnStart, &Expat::OnEnd);
        XML_SetCharacterDataHandler(parser_, &Expat::OnText);
        XML_SetStartDoctypeDeclHandler(parser_, &Expat::OnDoctype);
    }
    ~Expat() { XML_ParserFree(parser_); }

    Expat(const Expat&) = delete;
    Expat& operator=(const Expat&) = delete;

    char* Room(std::size_t size) {
        if (gathering_) {
            gathered_.resize(gatheredLength_ + size);
            return gathered_.data() + gatheredLength_;
        }
        void* room = XML_GetBuffer(parser_, static_cast<int>(size));
        if (room == nullptr && size > 0) Check(XML_STATUS_ERROR);
        return static_cast<char*>(room);
    }

    // Expat scans a token that a piece leaves unfinished anew with every further piece, so a
    // name, an attribute value or a comment of many megabytes would cost its length once per
    // piece. While one is unfinished, pieces are gathered until they are as many bytes as it
    // has so far, and handed over together: each byte is then scanned a few times at most.
    void Parse(std::size_t length) {
        fed_ += length;
        if (gathering_) {
            gatheredLength_ += length;
            if (gatheredLength_ < std::min(unfinished_, kMostGathered)) return;
            const XML_Status status =
                XML_Parse(parser_, gathered_.data(), static_cast<int>(gatheredLength_), XML_FALSE);
            gatheredLength_ = 0;
            Check(status);
        } else {
            Check(XML_ParseBuffer(parser_, static_cast<int>(length), XML_FALSE));
        }
        unfinished_ = fed_ - std::min(fed_, lastEvent_);
        gathering_ = unfinished_ > kGatherAbove;
        if (!gathering_) gathered_ = std::string();
    }

    // Expat refuses to parse its own buffer before it has handed one out, as for an empty part.
    void Finish() {
        Check(XML_Parse(parser_, gathered_.data(), static_cast<int>(gatheredLength_), XML_TRUE));
    }

private:
    // Where the token being reported starts; an error at the end of the input has no
    // position of its own.
    std::size_t EventOffset() const {
        const XML_Index index = XML_GetCurrentByteIndex(parser_);
        return index >= 0 ? static_cast<std::size_t>(index) : fed_;
    }

    // Raises what stopped the parse: a handler's exception, a document type declaration or
    // malformed XML.
    void Check(XML_Status status) {
        if (failure_) std::rethrow_exception(failure_);
        if (doctype_) {
            throw FileError(path_, "the part " + part_ +
                                       " has a document type declaration, which a Word document "
                                       "may not have");
        }
        if (status != XML_STATUS_OK) {
            if (XML_GetErrorCode(parser_) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
            throw FileError(path_, "malformed XML in the part " + part_ + " at byte " +
                                       std::to_string(EventOffset()) + ": " +
                                       XML_ErrorString(XML_GetErrorCode(parser_)));
        }
    }

    static Expat& Of(void* data) { return *static_cast<Expat*>(data); }

    // Where the token being reported starts, in the bytes fed so far.
    void NoteEvent() {
        const XML_Index index = XML_GetCurrentByteIndex(parser_);
        if (index >= 0) lastEvent_ = static_cast<std::size_t>(index);
    }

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
        self.NoteEvent();
        self.Guard([&] {
            self.scope_.Open(attributes);
            const auto [ns, local] =
                self.scope_.ResolveElement(name, self.path_, self.part_, self.EventOffset());
            self.handler_.StartElement(ns, local, XmlAttributes(attributes, self.scope_));
        });
    }
    static void OnEnd(void* data, const char*) {
        Expat& self = Of(data);
        self.NoteEvent();
        self.Guard([&] {
            self.handler_.EndElement();
            self.scope_.Close();
        });
    }
    static void OnText(void* data, const char* text, int length) {
        Expat& self = Of(data);
        self.NoteEvent();
        self.Guard(
            [&] { self.handler_.Text(std::string_view(text, static_cast<std::size_t>(length))); });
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
    XmlNamespaceScope scope_;
    std::size_t fed_ = 0;
    std::size_t lastEvent_ = 0;   // where the last token reported starts
    std::size_t unfinished_ = 0;  // bytes fed since, which expat holds unfinished
    bool gathering_ = false;
    std::string gathered_;  // pieces gathered while a long token is unfinished
    std::size_t gatheredLength_ = 0;
    std::exception_ptr failure_;
    bool doctype_ = false;
};

XmlPartParser::XmlPartParser(XmlPartHandler& handler, const std::string& path,
                             const std::string& part)
    : expat_(std::make_unique<Expat>(handler, path, part)) {}

XmlPartParser::~XmlPartParser() = default;

void XmlPartParser::Feed(std::string_view piece) {
    if (piece.empty()) return;
    std::memcpy(Room(piece.size()), piece.data(), piece.size());
    ParseFilled(piece.size());
}

char* XmlPartParser::Room(std::size_t size) { return expat_->Room(size); }

void XmlPartParser::ParseFilled(std::size_t length) { expat_->Parse(length); }

void XmlPartParser::Finish() { expat_->Finish(); }

void ParseXmlPart(std::string_view bytes, const std::string& path, const std::string& part,
                  XmlPartHandler& handler) {
    if (!ParseXmlTree(bytes, path, part, handler)) StreamXmlPart(bytes, path, part, handler);
}

void StreamXmlPart(std::string_view bytes, const std::string& path, const std::string& part,
                   XmlPartHandler& handler) {
    XmlPartParser parser(handler, path, part);
    for (std::size_t offset = 0; offset < bytes.size(); offset += kPieceBytes) {
        parser.Feed(bytes.substr(offset, kPieceBytes));
    }
    parser.Finish();
}

}  // namespace cardinex
