#pragma once

#include <QPixmap>

namespace cardinex::gui {

// The dialog's own pictures, drawn when asked for, at the given size in pixels.
QPixmap ModulePicture(int size);    // the module's icon: a law text with a paragraph sign
QPixmap Fb2Picture(int size);       // beside the FB2 option: an open book
QPixmap AnnotaraPicture(int size);  // beside the Annotara option: a folder of pages

}  // namespace cardinex::gui
