/*
 * Implements TStringList. Every mutator checks its index, changes lines_ and then calls Changed.
 * Refill wraps Clear and a fill step in one update bracket, so closing the bracket adds one final
 * Changed.
 */
#include "fb2/string_list.h"

#include "core/error.h"

namespace cardinex::fb2 {

const std::string& TStringList::Strings(std::size_t index) const {
    CheckIndex(index, Count());
    return lines_[index].Text;
}

std::int32_t TStringList::Tags(std::size_t index) const {
    CheckIndex(index, Count());
    return lines_[index].Tag;
}

std::size_t TStringList::Add(std::string_view text) { return AddTagged(text, 0); }

std::size_t TStringList::AddTagged(std::string_view text, std::int32_t tag) {
    Insert(Count(), text, tag);
    // The appended line is the last one, so its index is Count() minus one.
    return Count() - 1;
}

void TStringList::Insert(std::size_t index, std::string_view text, std::int32_t tag) {
    // The limit of Count() plus one admits index Count(), which appends at the end.
    CheckIndex(index, Count() + 1);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), {std::string(text), tag});
    Changed();
}

void TStringList::Delete(std::size_t index) {
    CheckIndex(index, Count());
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    Changed();
}

void TStringList::Put(std::size_t index, std::string_view text) {
    CheckIndex(index, Count());
    lines_[index].Text = text;
    Changed();
}

void TStringList::PutTag(std::size_t index, std::int32_t tag) {
    CheckIndex(index, Count());
    lines_[index].Tag = tag;
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list returns before Changed, so it sends no notification.
    if (lines_.empty()) return;
    lines_.clear();
    Changed();
}

template <class FillType>
void TStringList::Refill(FillType fill) {
    BeginUpdate();
    try {
        Clear();
        fill();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::Assign(const TStringList& source) {
    // Assigning a list to itself returns at once; otherwise Clear would empty the source before it
    // is copied.
    if (&source == this) return;
    Refill([&] {
        for (const ListLine& line : source.lines_) AddTagged(line.Text, line.Tag);
    });
}

void TStringList::Assign(const std::vector<std::string>& source) {
    Refill([&] {
        for (const std::string& text : source) Add(text);
    });
}

void TStringList::EndUpdate() {
    // An unmatched EndUpdate throws and leaves the count at zero.
    if (updateCount_ == 0) throw Error("string list: EndUpdate without BeginUpdate");
    if (--updateCount_ == 0) Changed();
}

void TStringList::CheckIndex(std::size_t index, std::size_t limit) const {
    if (index >= limit) {
        // The message reports Count(), not the limit checked; for Insert the limit is one larger.
        throw Error("string list index " + std::to_string(index) + " is out of bounds (" +
                    std::to_string(Count()) + " lines)");
    }
}

}  // namespace cardinex::fb2
