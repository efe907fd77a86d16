#pragma once

namespace cardinex::gui {

// The caption of the conversion dialog and of the boxes it shows.
inline constexpr const char* kApplicationTitle = "Cardinex";

}  // namespace cardinex::gui
