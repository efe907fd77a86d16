#include "fb2/string_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/error.h"

namespace cardinex::fb2 {
namespace {

// Records, for every notification, whether an update bracket was open.
class RecordingList : public TStringList {
public:
    std::string calls;

protected:
    void Changed() override { calls += Updating() ? 'u' : 'C'; }
};

struct ChangeCase {
    const char* name;
    std::function<void(TStringList&)> change;
    const char* calls;  // expected notifications after the list was given "a", "b"
    const char* lines;  // the lines afterwards, with their tags
};

std::string Lines(const TStringList& list) {
    std::string out;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        out += list.Strings(i) + "/" + std::to_string(list.Tags(i)) + " ";
    }
    return out;
}

// Guards that every modification notifies once, and that a bracket defers the notification
// to its close, so Assign costs exactly one outside notification.
TEST(StringList, NotifiesEachChangeAndOnceWhenTheOutermostBracketCloses) {
    TStringList source;
    source.AddTagged("x", 2);
    source.Add("");
    const std::vector<ChangeCase> cases = {
        {"add", [](TStringList& l) { l.Add("c"); }, "C", "a/0 b/1 c/0 "},
        {"insert", [](TStringList& l) { l.Insert(0, "c", 3); }, "C", "c/3 a/0 b/1 "},
        {"delete", [](TStringList& l) { l.Delete(0); }, "C", "b/1 "},
        {"put", [](TStringList& l) { l.Put(1, "c"); }, "C", "a/0 c/1 "},
        {"put tag", [](TStringList& l) { l.PutTag(0, 2); }, "C", "a/2 b/1 "},
        {"clear", [](TStringList& l) { l.Clear(); }, "C", ""},
        {"assign list", [&](TStringList& l) { l.Assign(source); }, "uuuC", "x/2 /0 "},
        {"assign strings", [](TStringList& l) { l.Assign(std::vector<std::string>{"y"}); }, "uuC",
         "y/0 "},
        {"nested bracket",
         [](TStringList& l) {
             l.BeginUpdate();
             l.BeginUpdate();
             l.Add("c");
             l.EndUpdate();
             l.Delete(0);
             l.EndUpdate();
         },
         "uuC", "b/1 c/0 "},
    };
    for (const ChangeCase& c : cases) {
        RecordingList list;
        list.Add("a");
        list.AddTagged("b", 1);
        list.calls.clear();
        c.change(list);
        EXPECT_EQ(list.calls, c.calls) << c.name;
        EXPECT_EQ(Lines(list), c.lines) << c.name;
    }
}

// Guards against notifying for a clear that removes nothing and against out-of-range access.
TEST(StringList, RefusesBadIndexesAndIgnoresClearingAnEmptyList) {
    RecordingList list;
    list.Clear();
    EXPECT_EQ(list.calls, "");
    list.Add("a");
    EXPECT_THROW(list.Strings(1), Error);
    EXPECT_THROW(list.Delete(1), Error);
    EXPECT_THROW(list.Insert(2, "x"), Error);
    EXPECT_THROW(list.EndUpdate(), Error);
    EXPECT_EQ(Lines(list), "a/0 ");
}

}  // namespace
}  // namespace cardinex::fb2
