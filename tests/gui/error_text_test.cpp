/*
 * Checks when ErrorBoxText closes a message with a full stop: it adds one only after a last
 * character that sorts above '.', and leaves the empty message empty.
 */
#include "gui/error_text.h"

#include <gtest/gtest.h>

namespace cardinex::gui {
namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
    // '/' (0x2F) sorts just above '.' (0x2E) and gets a full stop; '-' (0x2D), ',' , '!' and ')'
    // sort below and get none.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"/laws/law1.rtf: not found", "/laws/law1.rtf: not found."},
        {"already ends.", "already ends."},
        {"code (12)", "code (12)"},
        {"really!", "really!"},
        {"ends in a comma,", "ends in a comma,"},
        {"ends in a dash -", "ends in a dash -"},
        {"folder /", "folder /."},
        {"number 7", "number 7."},
        {"файл не найден", "файл не найден."},
        {"ends in a quote \xC2\xBB", "ends in a quote \xC2\xBB."},
    };
    for (const auto& [message, text] : cases) {
        EXPECT_EQ(ErrorBoxText(message).toStdString(), text) << message;
    }
}

}  // namespace
}  // namespace cardinex::gui
