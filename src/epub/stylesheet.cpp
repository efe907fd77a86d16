/*
 * Holds the book's CSS as one string literal, written into the container as the stylesheet file
 * that every XHTML page links to.
 */
#include "epub/stylesheet.h"

namespace cardinex::epub {

// The class names here (empty-line, revision-note, title-page) must match the classes the page
// writers emit. A revision note right after a heading is centred, and nav lists drop their
// markers.
const char* const kStylesheet =
    "@charset \"UTF-8\";\n"
    "body { margin: 0 4%; text-align: justify; line-height: 1.35; }\n"
    "h1, h2, h3, h4, h5, h6 { text-align: center; font-weight: bold; margin: 1.4em 0 0.6em;\n"
    "    page-break-after: avoid; }\n"
    "h1 { font-size: 1.4em; }\n"
    "h2 { font-size: 1.25em; }\n"
    "h3 { font-size: 1.15em; }\n"
    "h4, h5, h6 { font-size: 1.05em; }\n"
    "p { margin: 0; text-indent: 1.5em; }\n"
    "p.empty-line { height: 1em; }\n"
    "p.revision-note { font-size: 0.85em; font-style: italic; text-indent: 0; }\n"
    "h1 + p.revision-note, h2 + p.revision-note, h3 + p.revision-note, h4 + p.revision-note,\n"
    "h5 + p.revision-note, h6 + p.revision-note { text-align: center; margin-bottom: 0.6em; }\n"
    ".title-page p { text-align: center; text-indent: 0; }\n"
    "table { border-collapse: collapse; margin: 0.6em 0; }\n"
    "td, th { border: 1px solid #666; padding: 0.2em 0.4em; vertical-align: top; }\n"
    "th { font-weight: bold; }\n"
    "td p, th p { text-indent: 0; }\n"
    "td p { text-align: left; }\n"
    "nav ol { list-style-type: none; }\n";

}  // namespace cardinex::epub
