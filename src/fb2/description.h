#pragma once

#include <array>

#include "fb2/text_node_info.h"
#include "fb2/xml_node_prop.h"

namespace cardinex::fb2 {

// The wrappers of the description block. Each declares its property table; the named
// accessors forward to the indexed ones of TXmlNodeProp.

// An "author" or "translator" element.
class TAuthorNodeInfo : public TXmlNodeProp {
public:
    static constexpr std::array<TNodeProp, 6> kProps = {{
        {"first_name", 1, TPropKind::pkText},
        {"middle_name", 2, TPropKind::pkText},
        {"last_name", 3, TPropKind::pkText},
        {"nickname", 4, TPropKind::pkText},
        {"home_page", 5, TPropKind::pkText},
        {"email", 6, TPropKind::pkText},
    }};

    explicit TAuthorNodeInfo(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TTextProperty first_name() { return {*this, 1}; }
    TTextProperty middle_name() { return {*this, 2}; }
    TTextProperty last_name() { return {*this, 3}; }
    TTextProperty nickname() { return {*this, 4}; }
    TTextProperty home_page() { return {*this, 5}; }
    TTextProperty email() { return {*this, 6}; }
};

// The "title-info" element.
class TTitleInfo : public TXmlNodeProp {
public:
    static constexpr std::array<TNodeProp, 8> kProps = {{
        {"lang", 1, TPropKind::pkText},
        {"src_lang", 2, TPropKind::pkText},
        {"author", 3, TPropKind::pkAuthor},
        {"translator", 4, TPropKind::pkAuthor},
        {"book_title", 5, TPropKind::pkTextInfo},
        {"annotation", 6, TPropKind::pkTextInfo},
        {"keywords", 7, TPropKind::pkText},
        {"genre", 8, TPropKind::pkText},
    }};

    explicit TTitleInfo(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TTextProperty lang() { return {*this, 1}; }
    TTextProperty src_lang() { return {*this, 2}; }
    TAuthorNodeInfo& author() { return GetAuthor(3); }
    TAuthorNodeInfo& translator() { return GetAuthor(4); }
    TTextNodeInfo& book_title() { return GetTextInfo(5); }
    TTextNodeInfo& annotation() { return GetTextInfo(6); }
    TTextProperty keywords() { return {*this, 7}; }
    TTextProperty genre() { return {*this, 8}; }
};

// The "document-info" element.
class TDocumentInfo : public TXmlNodeProp {
public:
    static constexpr std::array<TNodeProp, 7> kProps = {{
        {"program_used", 1, TPropKind::pkText},
        {"src_url", 2, TPropKind::pkText},
        {"src_ocr", 3, TPropKind::pkText},
        {"id", 4, TPropKind::pkText},
        {"version", 5, TPropKind::pkText},
        {"author", 6, TPropKind::pkAuthor},
        {"history", 7, TPropKind::pkTextInfo},
    }};

    explicit TDocumentInfo(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TTextProperty program_used() { return {*this, 1}; }
    TTextProperty src_url() { return {*this, 2}; }
    TTextProperty src_ocr() { return {*this, 3}; }
    TTextProperty id() { return {*this, 4}; }
    TTextProperty version() { return {*this, 5}; }
    TAuthorNodeInfo& author() { return GetAuthor(6); }
    TTextNodeInfo& history() { return GetTextInfo(7); }
};

// The "publish-info" element.
class TPublishInfo : public TXmlNodeProp {
public:
    static constexpr std::array<TNodeProp, 5> kProps = {{
        {"book_name", 1, TPropKind::pkText},
        {"publisher", 2, TPropKind::pkText},
        {"city", 3, TPropKind::pkText},
        {"year", 4, TPropKind::pkText},
        {"isbn", 5, TPropKind::pkText},
    }};

    explicit TPublishInfo(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TTextProperty book_name() { return {*this, 1}; }
    TTextProperty publisher() { return {*this, 2}; }
    TTextProperty city() { return {*this, 3}; }
    TTextProperty year() { return {*this, 4}; }
    TTextProperty isbn() { return {*this, 5}; }
};

// The "description" element.
class TDescription : public TXmlNodeProp {
public:
    static constexpr std::array<TNodeProp, 3> kProps = {{
        {"title_info", 1, TPropKind::pkTitleInfo},
        {"document_info", 2, TPropKind::pkDocumentInfo},
        {"publish_info", 3, TPropKind::pkPublishInfo},
    }};

    explicit TDescription(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TTitleInfo& title_info() { return GetTitleInfo(1); }
    TDocumentInfo& document_info() { return GetDocumentInfo(2); }
    TPublishInfo& publish_info() { return GetPublishInfo(3); }
};

}  // namespace cardinex::fb2
