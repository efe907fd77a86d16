#!/usr/bin/env python3
"""Writes the DOCX reader's fixtures into data/: one tiny package per rule, named after the fault
it guards. Each fixture's expected paragraph dump is data/NAME.txt, kept beside it; regenerate
those with CARDINEX_UPDATE_GOLDEN=1 and read every change before keeping it.

usage: tests/source/docx/make_fixtures.py
"""
import io
import os
import zipfile

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
W_STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main"
NAMESPACES = (f'xmlns:w="{W}" '
              'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" '
              'xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math" '
              'xmlns:v="urn:schemas-microsoft-com:vml" '
              'xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape" '
              'xmlns:x="urn:example:unknown"')

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>"""

PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>"""

DOCUMENT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/>
</Relationships>"""

# Defaults: Times New Roman in every slot, a default paragraph style "Normal" with nothing set.
STYLES = """<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman"
 w:hAnsi="Times New Roman" w:eastAsia="Times New Roman" w:cs="Times New Roman"/></w:rPr>
</w:rPrDefault></w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>"""

THEME = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="T"><a:themeElements>
<a:fontScheme name="F"><a:majorFont><a:latin typeface="Cambria"/><a:ea typeface="MS Mincho"/>
<a:cs typeface="Arial Unicode"/></a:majorFont><a:minorFont><a:latin typeface="Calibri"/>
<a:ea typeface=""/><a:cs typeface="Tahoma"/></a:minorFont></a:fontScheme>
</a:themeElements></a:theme>"""


def p(text, ppr="", rpr=""):
    return f'<w:p>{ppr}<w:r>{rpr}<w:t xml:space="preserve">{text}</w:t></w:r></w:p>'


THEME_OVER_NAME = ('<w:rPr><w:rFonts w:ascii="Arial" w:asciiTheme="minorHAnsi" w:hAnsi="Arial"'
                   ' w:hAnsiTheme="minorHAnsi"/></w:rPr>')
THEME_OVER_NAME_MARK = f"<w:pPr>{THEME_OVER_NAME}</w:pPr>"
EMPTY_THEME_FONT = '<w:rPr><w:rFonts w:ascii="Arial" w:asciiTheme="minorEastAsia" w:hAnsi="Arial"/></w:rPr>'
EMPTY_THEME_FONT_MARK = f"<w:pPr>{EMPTY_THEME_FONT}</w:pPr>"

FIXTURES = {
    # Paragraphs of table cells, nested tables included, and one empty paragraph per row end.
    "table_cells_lost": (
        p("Before")
        + "<w:tbl><w:tblPr/><w:tr><w:tc>" + p("A1") + "</w:tc><w:tc>" + p("B1")
        + "<w:tbl><w:tr><w:tc>" + p("Inner") + "</w:tc></w:tr></w:tbl>" + p("B1 after")
        + "</w:tc></w:tr><w:tr><w:tc>" + p("A2") + "</w:tc></w:tr></w:tbl>" + p("After"),
        STYLES),
    # Each kind of run content gives its character; tab stops and properties give none.
    "run_content_characters": (
        '<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>'
        '<w:r><w:t xml:space="preserve"> lead </w:t><w:tab/><w:t>a</w:t><w:ptab w:alignment="right"'
        ' w:relativeTo="margin" w:leader="none"/><w:t>b</w:t><w:br/><w:t>c</w:t>'
        '<w:br w:type="page"/><w:t>d</w:t><w:br w:type="column"/><w:t>e</w:t>'
        '<w:br w:type="textWrapping"/><w:t>f</w:t><w:cr/><w:t>g</w:t><w:noBreakHyphen/>'
        '<w:t>h</w:t><w:softHyphen/><w:t>i&amp;&lt;&#x41F;</w:t></w:r></w:p>'
        '<w:p><w:r><w:delText>deleted stays</w:delText></w:r></w:p>'
        '<w:p><w:r><w:t xml:space="preserve">Dot </w:t><w:sym w:font="Symbol" w:char="F0B7"/></w:r></w:p>'
        '<w:p><w:r><w:sym w:font="Wingdings" w:char="F0FC"/></w:r></w:p>'
        '<w:p><w:r><w:t>  ends not preserved  </w:t><w:t xml:space="preserve"> | </w:t>'
        '<w:t>\n\t</w:t><w:t> inner &amp;  spaces stay &amp; \n</w:t><w:t>|</w:t></w:r></w:p>',
        STYLES),
    # Text inside wrappers, known and unknown, is text of the paragraph.
    "wrapped_runs_lost": (
        '<w:p><w:hyperlink><w:r><w:t xml:space="preserve">link </w:t></w:r></w:hyperlink>'
        '<w:smartTag w:element="x"><w:r><w:t xml:space="preserve">tag </w:t></w:r></w:smartTag>'
        '<w:customXml w:element="x"><w:r><w:t xml:space="preserve">custom </w:t></w:r></w:customXml>'
        '<w:sdt><w:sdtPr><w:alias w:val="Alias"/><w:rPr><w:vanish/></w:rPr></w:sdtPr>'
        '<w:sdtContent><w:r><w:t xml:space="preserve">sdt </w:t></w:r></w:sdtContent></w:sdt>'
        '<w:ins><w:r><w:t xml:space="preserve">ins </w:t></w:r></w:ins><w:del><w:r><w:delText xml:space="preserve">del </w:delText></w:r></w:del>'
        '<w:moveFrom><w:r><w:t xml:space="preserve">from </w:t></w:r></w:moveFrom><w:moveTo><w:r><w:t xml:space="preserve">to </w:t></w:r></w:moveTo>'
        '<w:fldSimple w:instr="PAGE"><w:r><w:t xml:space="preserve">7 </w:t></w:r></w:fldSimple>'
        '<w:dir w:val="ltr"><w:r><w:t xml:space="preserve">dir </w:t></w:r></w:dir><w:bdo w:val="ltr"><w:r><w:t xml:space="preserve">bdo </w:t></w:r></w:bdo>'
        '<x:wrapper><w:r><w:t>unknown</w:t></w:r></x:wrapper></w:p>'
        '<w:sdt><w:sdtContent>' + p("block sdt") + '</w:sdtContent></w:sdt>',
        STYLES),
    # A choice that needs an unknown namespace gives way to the fallback; an understood one
    # is taken and the fallback left out.
    "alternate_content_doubled": (
        '<w:p><w:r><w:t>a</w:t></w:r><mc:AlternateContent><mc:Choice Requires="wps">'
        '<w:r><w:t>[shape]</w:t></w:r></mc:Choice><mc:Fallback><w:r><w:t>b</w:t></w:r>'
        '</mc:Fallback></mc:AlternateContent>'
        '<mc:AlternateContent><mc:Choice Requires="w m"><w:r><w:t>c</w:t></w:r></mc:Choice>'
        '<mc:Choice Requires="w"><w:r><w:t>[second choice]</w:t></w:r></mc:Choice>'
        '<mc:Fallback><w:r><w:t>[fallback]</w:t></w:r></mc:Fallback></mc:AlternateContent>'
        '<mc:AlternateContent><mc:Choice Requires="undeclared"><w:r><w:t>[undeclared]</w:t>'
        '</w:r></mc:Choice><mc:Fallback><w:r><w:t>d</w:t></w:r></mc:Fallback>'
        '</mc:AlternateContent></w:p>',
        STYLES),
    # Field instructions are left out, results kept, across runs, paragraphs and nesting.
    "field_instructions_shown": (
        '<w:p><w:r><w:t xml:space="preserve">Page </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>'
        '<w:r><w:instrText> PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/>'
        '</w:r><w:r><w:t>3</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>'
        '<w:r><w:t xml:space="preserve"> of </w:t></w:r>'
        '<w:r><w:fldChar w:fldCharType="begin"/><w:instrText>IF </w:instrText></w:r>'
        '<w:r><w:fldChar w:fldCharType="begin"/><w:instrText>NUMPAGES</w:instrText>'
        '<w:fldChar w:fldCharType="separate"/><w:t>[nested result inside instruction]</w:t>'
        '<w:fldChar w:fldCharType="end"/><w:instrText> &gt; 1 "many"</w:instrText>'
        '<w:fldChar w:fldCharType="separate"/><w:t>many</w:t><w:fldChar w:fldCharType="end"/>'
        '</w:r></w:p>'
        '<w:p><w:r><w:fldChar w:fldCharType="begin"/><w:instrText>TOC</w:instrText>'
        '<w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>Entry one</w:t></w:r></w:p>'
        + p("Entry two") +
        '<w:p><w:r><w:fldChar w:fldCharType="end"/><w:t>After the field</w:t></w:r></w:p>'
        '<w:p><w:r><w:fldChar w:fldCharType="begin"/><w:instrText>HYPERLINK</w:instrText></w:r>'
        '</w:p>' + p("[instruction across paragraphs]") +
        '<w:p><w:r><w:fldChar w:fldCharType="separate"/><w:t>shown</w:t>'
        '<w:fldChar w:fldCharType="end"/></w:r></w:p>',
        STYLES),
    # Drawings, objects, text boxes, note references, math, hidden runs and change records
    # are no text of the main text.
    "left_out_content_shows": (
        '<w:p><w:r><w:t>a</w:t><w:drawing><wps:txbx><w:txbxContent>' + p("[drawing box]")
        + '</w:txbxContent></wps:txbx></w:drawing><w:pict><v:shape><v:textbox><w:txbxContent>'
        + p("[vml box]") + '</w:txbxContent></v:textbox></v:shape></w:pict>'
        '<w:object><w:t>[object]</w:t></w:object><w:t>b</w:t>'
        '<w:footnoteReference w:id="1"/><w:endnoteReference w:id="1"/>'
        '<w:commentReference w:id="0"/><w:separator/><w:continuationSeparator/></w:r>'
        '<m:oMath><m:r><w:t>[math]</w:t></m:r></m:oMath>'
        '<w:subDoc><w:r><w:t>[subdoc]</w:t></w:r></w:subDoc>'
        '<w:r><w:ruby><w:rubyPr/><w:rt><w:r><w:t>[ruby text]</w:t></w:r></w:rt><w:rubyBase><w:r>'
        '<w:t>base</w:t></w:r></w:rubyBase></w:ruby></w:r>'
        '<w:r><w:rPr><w:vanish/></w:rPr><w:t>[hidden]</w:t></w:r>'
        '<w:r><w:rPr><w:rStyle w:val="HiddenChar"/></w:rPr><w:t>[hidden by style]</w:t></w:r>'
        '<w:r><w:rPr><w:rStyle w:val="HiddenChar"/><w:vanish w:val="0"/></w:rPr><w:t>c</w:t></w:r>'
        '<w:r><w:rPr><w:rPrChange><w:rPr><w:vanish/></w:rPr></w:rPrChange></w:rPr><w:t>d</w:t>'
        '</w:r></w:p><w:altChunk r:id="rId9" xmlns:r="http://schemas.openxmlformats.org/'
        'officeDocument/2006/relationships"/>' + p("[hidden paragraph text]", '<w:pPr><w:pStyle w:val="HiddenPara"/></w:pPr>'),
        STYLES + '<w:style w:type="character" w:styleId="HiddenChar"><w:rPr><w:vanish/></w:rPr>'
        '</w:style><w:style w:type="paragraph" w:styleId="HiddenPara"><w:rPr><w:vanish/></w:rPr>'
        '</w:style>'),
    # Alignment comes from the paragraph, then its style chain, then the default paragraph
    # style, then the document default.
    "alignment_from_styles": (
        p("own center", '<w:pPr><w:pStyle w:val="Right"/><w:jc w:val="center"/></w:pPr>')
        + p("style right", '<w:pPr><w:pStyle w:val="Right"/></w:pPr>')
        + p("based on right", '<w:pPr><w:pStyle w:val="BasedOnRight"/></w:pPr>')
        + p("style without jc: default style's both", '<w:pPr><w:pStyle w:val="Plain"/></w:pPr>')
        + p("no style: default style's both")
        + p("unknown value", '<w:pPr><w:jc w:val="numTab"/></w:pPr>')
        + p("end", '<w:pPr><w:jc w:val="end"/></w:pPr>')
        + p("kashida", '<w:pPr><w:jc w:val="lowKashida"/></w:pPr>')
        + p("change record left out", '<w:pPr><w:pPrChange><w:pPr><w:jc w:val="center"/>'
            '</w:pPr></w:pPrChange></w:pPr>'),
        STYLES.replace('<w:name w:val="Normal"/>', '<w:name w:val="Normal"/><w:pPr><w:jc w:val="both"/></w:pPr>')
        + '<w:style w:type="paragraph" w:styleId="Right"><w:pPr><w:jc w:val="right"/></w:pPr></w:style>'
        '<w:style w:type="paragraph" w:styleId="BasedOnRight"><w:basedOn w:val="Right"/></w:style>'
        '<w:style w:type="paragraph" w:styleId="Plain"/>'),
    # Without a jc anywhere but in the document defaults, the defaults give it.
    "alignment_from_defaults": (
        p("defaults center"),
        STYLES.replace('</w:docDefaults>', '<w:pPrDefault><w:pPr><w:jc w:val="center"/></w:pPr>'
                       '</w:pPrDefault></w:docDefaults>')),
    # Each character takes the font of its slot, from the run, its character style, the
    # paragraph style and the defaults, theme fonts resolved; the mark counts too.
    "fonts_by_slot": (
        p("Заголовок статьи", '<w:pPr><w:pStyle w:val="Title"/></w:pPr>')
        + p("Latin and Кириллица", '<w:pPr><w:pStyle w:val="Split"/><w:rPr><w:rFonts w:ascii="Verdana"/></w:rPr></w:pPr>')
        + p("Кириллица", '<w:pPr><w:pStyle w:val="Split"/><w:rPr><w:rFonts w:ascii="Verdana"/></w:rPr></w:pPr>')
        + p("Theme heading", '<w:pPr><w:pStyle w:val="ThemeHeading"/></w:pPr>')
        + p("theme wins over the name", THEME_OVER_NAME_MARK, THEME_OVER_NAME)
        + p("empty theme font gives the name", EMPTY_THEME_FONT_MARK, EMPTY_THEME_FONT)
        + p("漢字", '<w:pPr><w:rPr><w:rFonts w:ascii="SimSun"/></w:rPr></w:pPr>', '<w:rPr><w:rFonts w:eastAsia="SimSun"/></w:rPr>')
        + p("rtl run", '<w:pPr><w:rPr><w:rFonts w:cs="Tahoma" w:ascii="Tahoma"/></w:rPr></w:pPr>', '<w:rPr><w:rtl/><w:rFonts w:cs="Tahoma"/></w:rPr>')
        + p("character style", '<w:pPr><w:rPr><w:rFonts w:ascii="Courier New"/></w:rPr></w:pPr>', '<w:rPr><w:rStyle w:val="Code"/></w:rPr>')
        + p("default font"),
        STYLES
        + '<w:style w:type="paragraph" w:styleId="Title"><w:basedOn w:val="Normal"/><w:rPr>'
        '<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/></w:rPr></w:style>'
        '<w:style w:type="paragraph" w:styleId="Split"><w:rPr><w:rFonts w:ascii="Verdana" w:hAnsi="Georgia"/></w:rPr></w:style>'
        '<w:style w:type="paragraph" w:styleId="ThemeHeading"><w:rPr><w:rFonts w:asciiTheme="majorHAnsi" w:hAnsiTheme="majorHAnsi"/></w:rPr></w:style>'
        '<w:style w:type="character" w:styleId="Code"><w:rPr><w:rFonts w:ascii="Courier New" w:hAnsi="Courier New"/></w:rPr></w:style>'),
}

# Fixtures whose parts differ from the usual ones.
STRICT_DOCUMENT = (f'<?xml version="1.0"?><doc:document xmlns:doc="{W_STRICT}"><doc:body>'
                   '<doc:p><doc:pPr><doc:jc doc:val="center"/></doc:pPr><doc:r><doc:t>strict, '
                   'other prefix</doc:t></doc:r></doc:p><w:p xmlns:w="urn:not-word"><w:r>'
                   '<w:t>[foreign w]</w:t></w:r></w:p></doc:body></doc:document>')


def document(body):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:document {NAMESPACES}>'
            f"<w:body>{body}<w:sectPr><w:pgSz/></w:sectPr></w:body></w:document>")


def styles(content):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<w:styles xmlns:w="{W}">{content}</w:styles>')


class Unseekable(io.RawIOBase):
    """A file that cannot seek, as a streaming writer's output: each entry's sizes and checksum
    follow its data in a data descriptor."""

    def __init__(self, file):
        self.file = file

    def writable(self):
        return True

    def write(self, data):
        return self.file.write(data)


def write(name, parts, streamed_zip64=False):
    path = os.path.join(DATA, name + ".docx")
    with open(path, "wb") as file:
        target = Unseekable(file) if streamed_zip64 else file
        with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
            for part_name, text in parts.items():
                info = zipfile.ZipInfo(part_name, date_time=(1980, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                with archive.open(info, "w", force_zip64=streamed_zip64) as entry:
                    entry.write(text.encode("utf-8"))


def package(document_xml, styles_xml):
    return {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": PACKAGE_RELS,
            "word/_rels/document.xml.rels": DOCUMENT_RELS, "word/document.xml": document_xml,
            "word/styles.xml": styles_xml, "word/theme/theme1.xml": THEME}


def main():
    os.makedirs(DATA, exist_ok=True)
    for name, (body, style_content) in FIXTURES.items():
        write(name, package(document(body), styles(style_content)))
    write("strict_namespace_unread", package(STRICT_DOCUMENT, styles(STYLES)))
    # Entries with 64-bit sizes and data descriptors, as streaming writers make them.
    write("streamed_zip64_package_read",
          package(document(p("Read through 64-bit records")), styles(STYLES)), streamed_zip64=True)
    # A style part cut short counts as absent, though its defaults (Arial, centred) were read
    # before the damage: no style, the office suite's default font, left.
    arial = STYLES.replace("Times New Roman", "Arial") + (
        '<w:style w:type="paragraph" w:styleId="Centred"><w:pPr><w:jc w:val="center"/></w:pPr>'
        '</w:style>')
    write("damaged_styles_stop_reading",
          package(document(p("Read with defaults", '<w:pPr><w:pStyle w:val="Centred"/></w:pPr>')),
                  styles(arial)[:-len("</w:styles>")]))
    # A package whose main relationship leads to a theme, not to a document.
    os.makedirs(os.path.join(DATA, "refused"), exist_ok=True)
    write("refused/theme_only_package",
          {"[Content_Types].xml": CONTENT_TYPES, "word/theme/theme1.xml": THEME,
           "_rels/.rels": PACKAGE_RELS.replace("word/document.xml", "word/theme/theme1.xml")})
    write("refused/main_part_missing",
          {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": PACKAGE_RELS})


if __name__ == "__main__":
    main()
