# What each subsystem under src/ may use: subsystems, or single headers of one.
#
# The dependency arrows point one way: the readers know nothing of the recognition, the e-book and
# Annotara writers share only xml and core, and the front ends reach the readers only through the
# converter (both may read the table of readers, for the formats they offer; the command line
# may name the paragraph type and its text form).

set(allowed_core core)
set(allowed_source core source)
set(allowed_recognize core source recognize)
set(allowed_xml core xml)
set(allowed_annotara core xml annotara)
set(allowed_fb2 core xml fb2)
set(allowed_epub core xml epub)
set(allowed_converter core source recognize xml annotara fb2 epub converter)
set(allowed_gui core converter gui source/document_reader.h)
set(allowed_module core gui module)
set(allowed_cli core converter cli source/paragraph_source.h source/paragraph_dump.h
    source/document_reader.h)
