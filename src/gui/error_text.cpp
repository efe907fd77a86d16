#include "gui/error_text.h"

namespace cardinex::gui {

QString ErrorBoxText(std::string_view message) {
    QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    // Every character beyond ASCII sorts after the full stop, and so does the last UTF-16 unit
    // of any such character.
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text.append(QLatin1Char('.'));
    return text;
}

}  // namespace cardinex::gui
