#pragma once

#include <QString>

namespace cardinex {

// The help file "Zorvane.chm" beside the module that holds the dialog or beside the program;
// empty when neither folder has one.
QString FindHelpFile();

}  // namespace cardinex
