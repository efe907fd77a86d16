# What each subsystem under src/ may use: subsystems, or single headers of one.
#
# The dependency arrows point one way: the readers know nothing of the recognition, the e-book and
# Annotara writers share only xml, the staged commit and core, and the front ends reach the readers only through the
# converter (both may read the table of readers, for the formats they offer; the command line
# may name the paragraph type; its text form is its own).

set(allowed_core core)
set(allowed_source core source)
set(allowed_recognize core source recognize)
set(allowed_xml core xml)
set(allowed_commit core commit)
set(allowed_annotara core xml commit annotara)
set(allowed_fb2 core xml commit fb2)
set(allowed_epub core xml commit epub)
set(allowed_converter core source recognize xml commit annotara fb2 epub converter)
set(allowed_gui core converter gui source/document_reader.h)
set(allowed_module core gui module)
set(allowed_cli core converter cli source/paragraph_source.h
    source/document_reader.h)
