#pragma once

#include <QString>

namespace cardinex::gui {

// The help that "Справка" opens: "Zorvane.chm" where one lies beside the module that holds the
// dialog or beside the program, else the Russian guide "Zorvane.html" that the build ships
// beside both; each also in the data folder where `cmake --install` puts the guide
// (share/cardinex beside bin and lib). Empty when none of these folders has either.
QString FindHelpFile();

}  // namespace cardinex::gui
