#pragma once

#include <functional>
#include <string>

#include "core/law_content.h"
#include "core/status_sink.h"

namespace cardinex::annotara {

// What the contents file and the section files both know of a unit: its item, its identifier
// (SectionIdPath) and its section file (SectionFileNames: "" for a unit without body lines).
using UnitVisitor = std::function<void(const TContentItem& item, const std::string& id,
                                       const std::string& sectionFile)>;

// Visits every unit after the title item in the order of the content list, each after the
// progress up to it is reported. Every unit moves the identifier path on, also one without a
// file: its number is part of the identifiers of the units inside it.
void ForEachUnit(const LawContent& content, StatusSink& sink, const UnitVisitor& visit);

}  // namespace cardinex::annotara
