#pragma once

#include <QString>
#include <string_view>

namespace cardinex::gui {

// The text an error box shows for an error message: the message, followed by a full stop when
// its last character sorts after the full stop (so "no such file" gets one and "... (12)" or
// "done." do not).
QString ErrorBoxText(std::string_view message);

}  // namespace cardinex::gui
