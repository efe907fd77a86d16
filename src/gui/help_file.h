#pragma once

#include <QString>

namespace cardinex::gui {

// The help that "Справка" opens: "Zorvane.chm" where one lies beside the module that holds the
// dialog or beside the program, else the Russian guide "Zorvane.html" that the build ships
// beside both; empty when neither folder has either.
QString FindHelpFile();

}  // namespace cardinex::gui
