#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex::fb2 {

// An ordered list of text lines, each with a small integer tag. Every modification calls
// Changed() afterwards; inside an update bracket (BeginUpdate/EndUpdate, nestable) the list
// is still modified line by line, and Changed() runs once more when the outermost bracket
// closes. An index outside 0 to Count() - 1 raises an Error.
class TStringList {
public:
    virtual ~TStringList() = default;

    std::size_t Count() const { return lines_.size(); }
    const std::string& Strings(std::size_t index) const;
    std::int32_t Tags(std::size_t index) const;

    // Both append a line and return its index; Add gives it tag 0.
    std::size_t Add(std::string_view text);
    std::size_t AddTagged(std::string_view text, std::int32_t tag);
    void Insert(std::size_t index, std::string_view text, std::int32_t tag = 0);
    void Delete(std::size_t index);
    void Put(std::size_t index, std::string_view text);
    void PutTag(std::size_t index, std::int32_t tag);
    // Removing the lines of an empty list changes nothing and notifies nothing.
    void Clear();

    // Replaces all lines (with their tags) inside one update bracket. Plain strings get tag 0.
    void Assign(const TStringList& source);
    void Assign(const std::vector<std::string>& source);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

protected:
    // Called after every modification, also inside an update bracket, and when the outermost
    // bracket closes.
    virtual void Changed() {}

private:
    struct ListLine {
        std::string Text;
        std::int32_t Tag = 0;
    };

    // Clears the list and calls fill inside one update bracket, which closes on every path.
    template <class FillType>
    void Refill(FillType fill);
    void CheckIndex(std::size_t index, std::size_t limit) const;

    std::vector<ListLine> lines_;
    int updateCount_ = 0;
};

}  // namespace cardinex::fb2
