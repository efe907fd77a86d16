#pragma once

#include <string_view>

namespace cardinex {

// Follows the text that an amending law quotes into another act: it opens with a quotation
// mark at the start of a paragraph and runs, across as many paragraphs as it takes, to the
// mark that closes it ('"Глава 10. ...' ... 'Статья 70. ...";'). Units in it belong to the
// other act. Straight marks are paired by count, guillemets and curly marks by depth.
class QuotedInsertion {
public:
    // Takes the next paragraph's trimmed text; true when it stands in quoted text.
    bool Take(std::string_view text);

private:
    void Count(std::string_view text);
    bool Open() const { return straightOpen_ || depth_ > 0; }

    bool straightOpen_ = false;
    int depth_ = 0;
};

}  // namespace cardinex
