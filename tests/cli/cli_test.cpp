#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "epub_book.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(CARDINEX_EXAMPLES_DIR) / "59-FZ.rtf";
// Глава 16 and Статья 16, Статья 1.1 and Статья 1/1, and an article of a 300-digit number,
// each with one body line of its own, then a last article whose line is the law's end.
const fs::path kEqualAndLongNumbers =
    fs::path(CARDINEX_CLI_DATA_DIR) / "equal_and_long_numbers.rtf";

struct RunResult {
    int status = -1;
    std::string out;  // standard output; standard error goes to err
    std::string err;
};

std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadText(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class CardinexTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs of other builds on the same machine out of the folder.
        dir_ = fs::temp_directory_path() /
               ("cardinex-cli-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the tool with the arguments; standard error is captured through a file. The shell
    // runs `before` ahead of the tool and `redirect` after its arguments.
    RunResult Run(const std::vector<std::string>& arguments, const std::string& before = "",
                  const std::string& redirect = "") {
        return RunShell(before + ToolCommand(arguments) + " " + redirect);
    }

    // Runs the tool on a terminal of its own, made by script(1), which copies everything the
    // tool shows there to standard output.
    RunResult RunOnTerminal(const std::vector<std::string>& arguments) {
        return RunShell("script -qec " + Quoted(ToolCommand(arguments)) + " /dev/null </dev/null");
    }

    static std::string ToolCommand(const std::vector<std::string>& arguments) {
        std::string command = Quoted(CARDINEX_TOOL);
        for (const std::string& argument : arguments) command += " " + Quoted(argument);
        return command;
    }

    RunResult RunShell(std::string command) {
        const fs::path errFile = dir_ / "stderr.txt";
        command += " 2>" + Quoted(errFile.string());
        RunResult result;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
            result.out.append(buffer.data(), n);
        }
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = ReadText(errFile);
        return result;
    }

    fs::path CopyExample(const std::string& name, const fs::path& from = kExample) {
        const fs::path target = dir_ / name;
        fs::create_directories(target.parent_path());
        fs::copy_file(from, target);
        return target;
    }

    // Every file below the test's folder but the captured standard error, with its content.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            if (entry.is_regular_file() && entry.path().filename() != "stderr.txt") {
                files[fs::relative(entry.path(), dir_).string()] = ReadText(entry.path());
            }
        }
        return files;
    }

    fs::path dir_;
};

// A Rich Text document of plain paragraphs, every character beyond ASCII as a \u escape of
// its UTF-16 unit (all of them here are in the Basic Multilingual Plane).
std::string RtfOf(const std::vector<std::string>& paragraphs) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (const std::string& paragraph : paragraphs) {
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            const auto byte = static_cast<unsigned char>(paragraph[i]);
            if (byte < 0x80) {
                rtf += static_cast<char>(byte);
                continue;
            }
            const int extra = byte >= 0xE0 ? 2 : 1;
            int code = byte & (extra == 2 ? 0x0F : 0x1F);
            for (int k = 0; k < extra; ++k) code = (code << 6) | (paragraph[++i] & 0x3F);
            rtf += "\\u" + std::to_string(static_cast<std::int16_t>(code)) + "?";
        }
        rtf += "\\par\n";
    }
    return rtf + "}";
}

::testing::AssertionResult ParsesAsXml(const fs::path& path) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(path.c_str());
    if (!result) return ::testing::AssertionFailure() << path << ": " << result.description();
    return ::testing::AssertionSuccess();
}

// The example converts with the defaults, and every file written is well-formed XML.
TEST_F(CardinexTool, ConvertsTheExampleToBothOutputs) {
    const fs::path source = CopyExample("59-FZ.rtf");
    const RunResult result = Run({source.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("59-FZ.fb2"), std::string::npos) << result.out;
    EXPECT_TRUE(ParsesAsXml(dir_ / "59-FZ.fb2"));
    EXPECT_TRUE(ParsesAsXml(dir_ / "59-FZ" / "contents.xml"));
    int sections = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / "59-FZ")) {
        EXPECT_TRUE(ParsesAsXml(entry.path()));
        sections += entry.path().filename().string().starts_with("section_");
    }
    EXPECT_EQ(sections, 18);  // articles 1 to 18 all have body text
    EXPECT_NE(ReadText(dir_ / "59-FZ.fb2").find("59.FZ"), std::string::npos);
}

TEST_F(CardinexTool, DerivesDefaultTargetsFromTheLastFullStop) {
    const fs::path dotted = CopyExample("law.v2.final.rtf");
    const fs::path bare = CopyExample("noext");
    const fs::path out = dir_ / "out";
    const RunResult result =
        Run({dotted.string(), "-j", "2", "--output-dir", out.string(), bare.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::exists(out / "law.v2.final.fb2"));
    EXPECT_TRUE(fs::exists(out / "law.v2.final" / "contents.xml"));
    EXPECT_TRUE(fs::exists(out / "noext.fb2"));
    EXPECT_TRUE(fs::exists(out / "noext" / "contents.xml"));
}

// A target that would replace a source, its own or another's, fails that source alone.
TEST_F(CardinexTool, NeverWritesOverASource) {
    const fs::path bare = CopyExample("noext");  // its default folder is the file itself
    const fs::path other = CopyExample("other.rtf");
    RunResult result = Run({bare.string(), other.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cardinex: " + bare.string() + ": the target " + bare.string() +
                              "/ is also the source " + bare.string()),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(fs::exists(dir_ / "other.fb2"));

    result = Run({"--fb2", other.string(), other.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ReadText(other), ReadText(kExample));
    EXPECT_EQ(ReadText(bare), ReadText(kExample));
}

TEST_F(CardinexTool, WritesOnlyTheChosenOutputsWhereAsked) {
    const fs::path source = CopyExample("law.rtf");
    ASSERT_EQ(Run({"--no-fb2", source.string()}).status, 0);
    EXPECT_FALSE(fs::exists(dir_ / "law.fb2"));
    EXPECT_TRUE(fs::exists(dir_ / "law" / "contents.xml"));
    fs::remove_all(dir_ / "law");

    ASSERT_EQ(Run({"--no-annotara", "-q", source.string()}).status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "law.fb2"));
    EXPECT_FALSE(fs::exists(dir_ / "law"));

    const fs::path out = dir_ / "out" / "deeper";
    ASSERT_EQ(Run({"--output-dir", out.string(), source.string()}).status, 0);
    EXPECT_TRUE(fs::exists(out / "law.fb2"));
    EXPECT_TRUE(fs::exists(out / "law" / "contents.xml"));

    // An --output-dir that no target is put into is not made.
    ASSERT_EQ(Run({"--fb2", (dir_ / "x.fb2").string(), "--annotara", (dir_ / "a" / "b").string(),
                   "--output-dir", (dir_ / "unused").string(), source.string()})
                  .status,
              0);
    EXPECT_TRUE(ParsesAsXml(dir_ / "x.fb2"));
    EXPECT_TRUE(ParsesAsXml(dir_ / "a" / "b" / "contents.xml"));
    EXPECT_FALSE(fs::exists(dir_ / "unused"));
}

// The e-books come beside the other outputs or alone; they may not overwrite the source, and a
// cover that is no picture fails the conversion with the cover's name.
TEST_F(CardinexTool, WritesTheStrictFb2AndTheEpubOnRequest) {
    const fs::path source = CopyExample("law.rtf");
    const RunResult both = Run({"--no-annotara", "--fb2-strict", (dir_ / "s.fb2").string(),
                                "--epub", (dir_ / "b.epub").string(), source.string()});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_NE(
        both.out.find("law.fb2, " + (dir_ / "s.fb2").string() + ", " + (dir_ / "b.epub").string()),
        std::string::npos)
        << both.out;
    EXPECT_TRUE(ParsesAsXml(dir_ / "s.fb2"));
    EXPECT_TRUE(ReadText(dir_ / "b.epub").starts_with("PK\x03\x04"));
    fs::remove(dir_ / "law.fb2");

    ASSERT_EQ(
        Run({"--no-fb2", "--no-annotara", "--epub=" + (dir_ / "c.epub").string(), source.string()})
            .status,
        0);
    EXPECT_TRUE(fs::exists(dir_ / "c.epub"));
    EXPECT_FALSE(fs::exists(dir_ / "law.fb2"));

    const RunResult overSource = Run({"--no-annotara", "--epub", source.string(), source.string()});
    EXPECT_EQ(overSource.status, 1);
    EXPECT_NE(overSource.err.find("is also the source"), std::string::npos) << overSource.err;

    const fs::path cover = dir_ / "cover.jpg";
    std::ofstream(cover) << "GIF89a";
    const RunResult badCover = Run({"--no-annotara", "--no-fb2", "--cover", cover.string(),
                                    "--fb2-strict", (dir_ / "t.fb2").string(), source.string()});
    EXPECT_EQ(badCover.status, 1);
    EXPECT_NE(badCover.err.find(cover.string() + ": the cover is neither a JPEG nor a PNG picture"),
              std::string::npos)
        << badCover.err;
}

// One bad source fails with a message naming it; the others are still converted. The source
// is checked before its targets: a missing file without an extension and a folder, whose
// default Annotara folders are the sources themselves, say what they are.
TEST_F(CardinexTool, ABadSourceDoesNotStopTheOthers) {
    const fs::path good = CopyExample("good.rtf");
    const fs::path text = dir_ / "notes.txt";
    std::ofstream(text, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const fs::path missing = dir_ / "missing.rtf";
    const fs::path bare = dir_ / "bare";
    const fs::path folder = dir_ / "folder";
    fs::create_directories(folder);
    const RunResult result = Run({missing.string(), text.string(), good.string(), bare.string(),
                                  folder.string(), "-j", "1"});
    EXPECT_EQ(result.status, 1);
    for (const std::string& message :
         {missing.string() + ": file not found", text.string() + ": not a Rich Text",
          bare.string() + ": file not found\n", folder.string() + ": is a folder, not a file\n"}) {
        EXPECT_NE(result.err.find("cardinex: " + message), std::string::npos) << result.err;
    }
    EXPECT_TRUE(ParsesAsXml(dir_ / "good.fb2"));
    EXPECT_FALSE(fs::exists(dir_ / "notes.fb2"));

    // --output-dir is made by the first conversion that writes into it, and not at all here.
    const fs::path out = dir_ / "out";
    EXPECT_EQ(Run({"--output-dir", out.string(), missing.string(), folder.string()}).status, 1);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(CardinexTool, RefusesBadUsageWithStatusTwo) {
    const fs::path source = CopyExample("law.rtf");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", source.string()},
        {"--no-fb2", "--no-annotara", source.string()},
        {"--fb2", "a.fb2", source.string(), source.string()},
        {"--fb2"},
        {"--epub", "a.epub", source.string(), source.string()},
        {"--fb2-strict"},
        {"-j", "0", source.string()},
        {"paragraphs"},
        {"outline", "a", "b"},
        {"--profile", "modern", source.string()},
        {"outline", "--profile", "modern", source.string()},
    };
    for (const auto& arguments : cases) {
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(result.err.find("cardinex: "), std::string::npos);
    }
}

TEST_F(CardinexTool, ParagraphsAsJsonHaveExactlyTheThreeKeys) {
    const RunResult result = Run({"paragraphs", kExample.string(), "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json paragraphs = nlohmann::json::parse(result.out);
    ASSERT_TRUE(paragraphs.is_array());
    ASSERT_GT(paragraphs.size(), 100u);
    for (const auto& paragraph : paragraphs) {
        ASSERT_EQ(paragraph.size(), 3u);
        EXPECT_TRUE(paragraph["text"].is_string());
        EXPECT_TRUE(paragraph["font"].is_string());
        EXPECT_TRUE(paragraph["alignment"].is_number_integer());
    }
    EXPECT_EQ(paragraphs[1]["text"], "2\u00a0мая\u00a02006\u00a0года N\u00a059-ФЗ");
}

TEST_F(CardinexTool, OutlineShowsTheExamplesUnits) {
    const RunResult result = Run({"outline", kExample.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Number: 59.FZ"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Title: О ПОРЯДКЕ РАССМОТРЕНИЯ ОБРАЩЕНИЙ ГРАЖДАН РОССИЙСКОЙ "
                              "ФЕДЕРАЦИИ"),
              std::string::npos);
    EXPECT_NE(result.out.find("  Статья 1. Сфера применения настоящего Федерального закона  "
                              "[59.FZ.1]"),
              std::string::npos);
    EXPECT_NE(result.out.find("Статья 18. Вступление в силу"), std::string::npos);
}

// The example is laid out as the dialog always read it: auto takes the classic profile and gives
// its outputs byte for byte.
TEST_F(CardinexTool, AutoGivesTheClassicOutputsOfALawLaidOutClassically) {
    const fs::path source = CopyExample("59-FZ.rtf");
    ASSERT_EQ(Run({"--output-dir", (dir_ / "auto").string(), source.string()}).status, 0);
    ASSERT_EQ(
        Run({"--profile=classic", "--output-dir", (dir_ / "classic").string(), source.string()})
            .status,
        0);
    std::map<std::string, std::string> byAuto;
    std::map<std::string, std::string> byClassic;
    for (const auto& [path, bytes] : Files()) {
        if (path.starts_with("auto/")) byAuto[path.substr(5)] = bytes;
        if (path.starts_with("classic/")) byClassic[path.substr(8)] = bytes;
    }
    EXPECT_GT(byAuto.size(), 2u);
    EXPECT_TRUE(byAuto == byClassic);
}

// A law whose headings share the body's font and stand without empty paragraphs: the classic
// profile finds nothing in it, so auto reads it with the current one and says why.
TEST_F(CardinexTool, AutoTurnsToTheCurrentProfileWhereTheClassicFindsNothing) {
    const fs::path source = dir_ / "law.rtf";
    std::ofstream(source) << RtfOf({"ФЕДЕРАЛЬНЫЙ ЗАКОН", "О ПРИМЕРЕ", "Статья 1. Предмет", "Текст.",
                                    "Статья 2. Сроки", "Текст."});
    RunResult result = Run({source.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("(2 units)"), std::string::npos) << result.out;
    const std::string prefix = "cardinex: " + source.string() + ": ";
    EXPECT_EQ(result.err,
              prefix +
                  "profile current: the classic profile finds no law number and keeps 0% of the "
                  "text in units, the current one 31%\n" +
                  prefix + "no law number found, so the outputs name the law without one; see " +
                  "'cardinex outline " + source.string() + "'\n");

    result = Run({"outline", "--profile=classic", source.string()});
    EXPECT_NE(result.out.find("Profile: classic (asked for)"), std::string::npos);
    EXPECT_NE(result.out.find("try --profile current"), std::string::npos) << result.out;
}

// A conversion that loses most of the law says so, one line per finding, with what to try; -q
// silences the result line and every warning, and no warning changes an output file.
TEST_F(CardinexTool, WarnsOfWhatAConversionLosesUnlessQuiet) {
    const fs::path plain = dir_ / "plain.rtf";
    std::ofstream(plain) << RtfOf({"ФЕДЕРАЛЬНЫЙ ЗАКОН", "О ПРИМЕРЕ", "Статья 1. Предмет", "Текст.",
                                   "Статья 2. Сроки", "Текст."});
    // The example without the brace that closes its outermost group.
    const fs::path cut = dir_ / "cut.rtf";
    std::string example = ReadText(kExample);
    example.erase(example.rfind('}'));
    std::ofstream(cut) << example;
    const std::string hint = "; see 'cardinex outline " + plain.string() + "' or try --profile ";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> warnings;  // each a line of standard error, in this order
    } cases[] = {
        {{"--profile", "classic", plain.string()},
         {plain.string() + ": no unit found, so the outputs hold the title page alone" + hint +
              "current",
          plain.string() + ": no law number found, so the outputs name the law without one" + hint +
              "current",
          plain.string() + ": 5 of the document's 6 paragraphs are left out as its closing block" +
              hint + "current"}},
        {{"--profile", "current", plain.string()},
         {plain.string() + ": no law number found, so the outputs name the law without one" + hint +
          "classic"}},
        {{cut.string()},
         {cut.string() + ": the file ends inside a group, so it may be cut short; it was read as "
                         "far as it goes"}},
        {{"--cover", (dir_ / "none.jpg").string(), "--no-annotara", cut.string()},
         {(dir_ / "none.jpg").string() + ": file not found; the e-books go without a cover"}},
        {{"--cover", dir_.string(), "--no-annotara", cut.string()},
         {dir_.string() + ": is a folder, not a file; the e-books go without a cover"}},
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.arguments);
        const RunResult loud = Run(c.arguments);
        ASSERT_EQ(loud.status, 0) << what << loud.err;
        std::size_t at = 0;
        for (const std::string& warning : c.warnings) {
            at = loud.err.find("cardinex: " + warning + "\n", at);
            EXPECT_NE(at, std::string::npos) << what << loud.err;
        }
        EXPECT_NE(loud.out.find("->"), std::string::npos) << what;
        const std::map<std::string, std::string> written = Files();

        std::vector<std::string> quiet = c.arguments;
        quiet.insert(quiet.begin(), "--quiet");
        const RunResult silent = Run(quiet);
        EXPECT_EQ(silent.status, 0) << what;
        EXPECT_EQ(silent.out + silent.err, "") << what;
        EXPECT_EQ(Files(), written) << what;  // the same outputs, written again
    }
    // The cut example reads like the whole one.
    ASSERT_EQ(
        Run({"-q", "--no-annotara", "--fb2", (dir_ / "whole.fb2").string(), kExample.string()})
            .status,
        0);
    EXPECT_EQ(ReadText(dir_ / "cut.fb2"), ReadText(dir_ / "whole.fb2"));
}

// With several sources on a terminal, the count stands there from the start.
TEST_F(CardinexTool, ShowsTheCountAtOnceOnATerminal) {
    if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script(1) here";
    const std::vector<std::string> arguments = {
        "-j", "1", "--no-annotara", CopyExample("a.rtf").string(), CopyExample("b.rtf").string()};
    const RunResult shown = RunOnTerminal(arguments);
    EXPECT_TRUE(shown.out.starts_with("0 of 2 done\r")) << shown.out;
    EXPECT_NE(shown.out.find("2 of 2 done"), std::string::npos) << shown.out;

    std::vector<std::string> quiet = arguments;
    quiet.push_back("-q");
    EXPECT_EQ(RunOnTerminal(quiet).out, "");
}

// outline keeps each text on its line: a line break shows as " / ", other control characters
// as in the paragraph dump.
TEST_F(CardinexTool, OutlineKeepsEachTextOnItsLine) {
    const fs::path source = dir_ / "law.rtf";
    std::ofstream(source) << RtfOf({"от 1 января 2020 г. N\u00a012-ФЗ", "\\qc ФЕДЕРАЛЬНЫЙ ЗАКОН",
                                    "\\qc О\\tab ПРИМЕРЕ\\line И ОБРАЗЦЕ", "\\pard ", "Текст.", "",
                                    "Подпись"});
    const RunResult result = Run({"outline", source.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\nTitle: О\\tПРИМЕРЕ / И ОБРАЗЦЕ\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find('\v'), std::string::npos);
}

TEST_F(CardinexTool, EveryCommandHasItsHelpAndOneVersion) {
    const struct {
        std::vector<std::string> arguments;
        std::string shows;
    } cases[] = {
        {{"--help"}, "  -q, --quiet "},
        {{"-h"}, "'cardinex outline --help'"},
        {{"paragraphs", "--help"}, "  alignment  0 left, 1 centred, 2 right, 3 justified"},
        {{"paragraphs", "-h", "law.rtf"}, "usage: cardinex paragraphs FILE [--json]"},
        {{"outline", "--help"}, "  Profile: NAME (why)"},
        {{"outline", "law.rtf", "-h"}, "usage: cardinex outline FILE"},
        {{"--version"}, "cardinex " CARDINEX_PROJECT_VERSION "\n"},
    };
    for (const auto& c : cases) {
        const RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 0) << ::testing::PrintToString(c.arguments);
        EXPECT_NE(result.out.find(c.shows), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

// outline --json prints one object with exactly the keys asked for, in order, on one line.
TEST_F(CardinexTool, OutlineAsJsonListsTheUnitsInOrder) {
    const RunResult result = Run({"outline", "--json", kExample.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(
        result.out.starts_with("{\"profile\": \"classic\", \"number\": \"59.FZ\", "
                               "\"title\": \"О ПОРЯДКЕ"))
        << result.out;
    const nlohmann::ordered_json outline = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : outline.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"profile", "number", "title", "units"}));
    ASSERT_EQ(outline["units"].size(), 18u);
    const auto& first = outline["units"][0];
    EXPECT_EQ(first.dump(),
              "{\"kind\":\"article\",\"number\":\"1\",\"caption\":\"Сфера "
              "применения настоящего Федерального закона\",\"level\":0,\"lines\":3}");
    EXPECT_EQ(outline["units"][17]["number"], "18");
}

// Guards against units overwriting each other's section files: a chapter and an article of one
// number, numbers the name mapping makes equal and a number too long for a file name each get
// a file with their own text, and the contents name each unit's own file.
TEST_F(CardinexTool, EveryUnitKeepsAFileOfItsOwn) {
    const fs::path source = CopyExample("law.rtf", kEqualAndLongNumbers);
    const RunResult result = Run({"--no-fb2", "--profile=classic", source.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    pugi::xml_document contents;
    ASSERT_TRUE(contents.load_file((dir_ / "law" / "contents.xml").c_str()));
    std::vector<std::string> files;
    for (const pugi::xpath_node entry : contents.select_nodes("//section")) {
        const std::string file = entry.node().child_value("file");
        if (file.empty()) continue;
        files.push_back(file);
        pugi::xml_document section;
        ASSERT_TRUE(section.load_file((dir_ / "law" / file).c_str())) << file;
        EXPECT_STREQ(section.child("section").attribute("id").value(),
                     entry.node().attribute("id").value());
    }
    const std::string longName = "section_" + std::string(212, '7') + ".xml";
    EXPECT_EQ(files, (std::vector<std::string>{"section_16.xml", "section_16~2.xml",
                                               "section_1_1.xml", "section_1_1~2.xml", longName}));
    EXPECT_EQ(Files().size(), 7u);  // the source, the contents and five section files
    // Windows-1251: the article's own line, "Текст статьи шестнадцать.", in its own file.
    EXPECT_NE(ReadText(dir_ / "law" / "section_16~2.xml")
                  .find("\xD2\xE5\xEA\xF1\xF2 \xF1\xF2\xE0\xF2\xFC\xE8"),
              std::string::npos);
}

// Guards against a source named ".rtf" whose empty stem made its folder the target.
TEST_F(CardinexTool, AHiddenSourceNameHasNoExtension) {
    const fs::path source = CopyExample("x/.rtf");
    const RunResult result = Run({source.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("is also the source"), std::string::npos) << result.err;
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"x/.rtf", ReadText(kExample)}}));
}

// Guards the targets inside the Annotara folder: neither the source nor the FB2 file may be
// one of its files, and nothing is written when one is.
TEST_F(CardinexTool, TargetsInsideTheAnnotaraFolderAreChecked) {
    const fs::path source = CopyExample("law/contents.xml");
    RunResult result = Run({"--no-fb2", "--annotara", (dir_ / "law").string(), source.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("contents.xml is also the source"), std::string::npos) << result.err;

    const fs::path other = CopyExample("other.rtf");
    const std::string fb2 = (dir_ / "out" / "contents.xml").string();
    result = Run({"--fb2", fb2, "--annotara", (dir_ / "out").string(), other.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("the target " + fb2 + " is also the FB2 file"), std::string::npos)
        << result.err;
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"law/contents.xml", ReadText(kExample)},
                                                           {"other.rtf", ReadText(kExample)}}));
}

// The outputs of an earlier conversion, each holding "earlier".
std::map<std::string, std::string> EarlierOutputs(const fs::path& dir) {
    std::map<std::string, std::string> files{
        {"law.fb2", "earlier"}, {"law/contents.xml", "earlier"}, {"law/section_1.xml", "earlier"}};
    fs::create_directories(dir / "law");
    for (const auto& [name, bytes] : files) std::ofstream(dir / name) << bytes;
    return files;
}

// Guards the all-or-nothing rule when a target cannot be written: a file where the Annotara
// folder or the FB2 file's folder should be (which stops root too). Whatever fails, every
// earlier output stays as it was and no temporary remains.
TEST_F(CardinexTool, AnOutputThatCannotBeWrittenLeavesEveryEarlierOutput) {
    const fs::path source = CopyExample("source/law.rtf");
    std::map<std::string, std::string> expected = EarlierOutputs(dir_);
    std::ofstream(dir_ / "file") << "a file where a folder should be";
    expected["file"] = "a file where a folder should be";
    expected["source/law.rtf"] = ReadText(kExample);
    const std::string fb2 = (dir_ / "law.fb2").string();
    const std::string folder = (dir_ / "law").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--fb2", fb2, "--annotara", (dir_ / "file" / "law").string()},
        {"--fb2", (dir_ / "file" / "law.fb2").string(), "--annotara", folder},
        {"--fb2", fb2, "--annotara", folder + "/section_1.xml/inside"},
    };
    for (std::vector<std::string> arguments : cases) {
        arguments.push_back(source.string());
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 1) << ::testing::PrintToString(arguments);
        EXPECT_NE(result.err.find("cardinex: " + source.string() + ": " + dir_.string()),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(Files(), expected) << ::testing::PrintToString(arguments);
    }
}

// Guards the all-or-nothing rule in a folder that refuses new files. Root may write anywhere,
// so there the case cannot be made; a file where a folder should be stands in for it above.
TEST_F(CardinexTool, AReadOnlyFolderLeavesEveryEarlierOutput) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const fs::path source = CopyExample("source/law.rtf");
    std::map<std::string, std::string> expected = EarlierOutputs(dir_);
    expected["source/law.rtf"] = ReadText(kExample);
    fs::permissions(dir_ / "law", fs::perms::owner_write, fs::perm_options::remove);
    const RunResult result = Run({"--fb2", (dir_ / "law.fb2").string(), "--annotara",
                                  (dir_ / "law").string(), source.string()});
    fs::permissions(dir_ / "law", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
    EXPECT_EQ(Files(), expected);
}

// Guards the all-or-nothing rule when the disk fills up: through a file size limit, which holds
// for root too, and on a small file system that fills up part-way through the section files,
// where one can be mounted.
TEST_F(CardinexTool, AFullDiskLeavesEveryEarlierOutput) {
    const fs::path source = CopyExample("source/law.rtf");
    std::map<std::string, std::string> expected = EarlierOutputs(dir_);
    expected["source/law.rtf"] = ReadText(kExample);
    // A write past the limit fails with EFBIG once the signal it raises is ignored; 16 blocks
    // of 512 bytes are less than the FB2 file needs.
    const RunResult limited = Run({"--fb2", (dir_ / "law.fb2").string(), "--annotara",
                                   (dir_ / "law").string(), source.string()},
                                  "trap '' XFSZ; ulimit -f 16; ");
    EXPECT_EQ(limited.status, 1);
    EXPECT_NE(
        limited.err.find((dir_ / "law.fb2").string() + ": cannot write the file: File too large"),
        std::string::npos)
        << limited.err;
    EXPECT_EQ(Files(), expected);

    // 64 KB take the FB2 file and the contents but not all section files.
    const fs::path mount = dir_ / "small";
    fs::create_directories(mount);
    if (std::system(("mount -t tmpfs -o size=64k tmpfs " + Quoted(mount.string()) + " 2>/dev/null")
                        .c_str()) != 0) {
        GTEST_SKIP() << "no small file system can be mounted here (needs root with "
                        "CAP_SYS_ADMIN); the file size limit stood in for it";
    }
    std::map<std::string, std::string> earlier = EarlierOutputs(mount);
    const RunResult result = Run({"--fb2", (mount / "law.fb2").string(), "--annotara",
                                  (mount / "law").string(), source.string()});
    std::map<std::string, std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(mount)) {
        if (entry.is_regular_file()) {
            left[fs::relative(entry.path(), mount).string()] = ReadText(entry.path());
        }
    }
    std::system(("umount " + Quoted(mount.string())).c_str());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
    EXPECT_EQ(left, earlier);
}

// The law that each output in the folder belongs to, by the ids it carries: the FB2 files'
// document ids, the Annotara contents' id (with each listed section file whose id is not of that
// law named after it) and the EPUB book's identifier.
std::vector<std::string> LawsOfOutputs(const fs::path& folder) {
    std::vector<std::string> laws;
    for (const char* fb2 : {"law.fb2", "strict.fb2"}) {
        pugi::xml_document document;
        document.load_file((folder / fb2).c_str());
        laws.emplace_back(
            document.select_node("/FictionBook/description/document-info/id").node().child_value());
    }
    pugi::xml_document contents;
    contents.load_file((folder / "law" / "contents.xml").c_str());
    const std::string law = contents.child("parts").attribute("id").value();
    laws.push_back(law);
    for (const pugi::xpath_node file : contents.select_nodes("//file")) {
        pugi::xml_document section;
        section.load_file((folder / "law" / file.node().child_value()).c_str());
        const std::string id = section.child("section").attribute("id").value();
        if (!id.starts_with(law + ".")) laws.back() += std::string(" ") + file.node().child_value();
    }
    const cardinex::testing::EpubBook epub((folder / "law.epub").string());
    const std::string package = epub.Bytes(epub.PackagePath());
    pugi::xml_document opf;
    opf.load_buffer(package.data(), package.size());
    laws.emplace_back(opf.child("package").child("metadata").child_value("dc:identifier"));
    return laws;
}

// Guards against two conversions into the same targets mixing their outputs: of two run at
// once, the second waits for the first, both succeed, and every output is then of one law, with
// no temporary, journal or lock file left.
TEST_F(CardinexTool, ConversionsIntoTheSameTargetsAtOnceLeaveOneLawsOutputs) {
    const fs::path laws[] = {CopyExample("sources/59-FZ.rtf"),
                             CopyExample("sources/other.rtf", kEqualAndLongNumbers)};
    const auto command = [](const fs::path& folder, const fs::path& source) {
        return ToolCommand({"-q", "--fb2", (folder / "law.fb2").string(), "--fb2-strict",
                            (folder / "strict.fb2").string(), "--epub",
                            (folder / "law.epub").string(), "--annotara", (folder / "law").string(),
                            source.string()});
    };
    std::set<std::vector<std::string>> eachLaw;
    for (const fs::path& law : laws) {
        const fs::path alone = dir_ / ("alone-" + law.stem().string());
        ASSERT_EQ(RunShell(command(alone, law)).status, 0);
        eachLaw.insert(LawsOfOutputs(alone));
    }
    ASSERT_EQ(eachLaw.size(), 2u) << ::testing::PrintToString(eachLaw);

    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    for (int pair = 1; pair <= 10; ++pair) {
        const RunResult both = RunShell("({ " + command(out, laws[0]) + "; echo first $?; } & { " +
                                        command(out, laws[1]) + "; echo second $?; } & wait)");
        EXPECT_NE(both.out.find("first 0"), std::string::npos) << both.out << both.err;
        EXPECT_NE(both.out.find("second 0"), std::string::npos) << both.out << both.err;
        const std::vector<std::string> outputs = LawsOfOutputs(out);
        EXPECT_TRUE(eachLaw.contains(outputs))
            << "pair " << pair << ": " << ::testing::PrintToString(outputs);
        for (const auto& entry : fs::recursive_directory_iterator(out)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find(".cardinex-") == std::string::npos && !name.ends_with(".lock"))
                << "pair " << pair << " left " << entry.path();
        }
    }
}

// Guards against a hang on a FIFO and a read that fills the memory: source and cover must be
// regular files, and a cover over 50 MB is refused, each with the file's name.
TEST_F(CardinexTool, RefusesInputsThatAreNoRegularFiles) {
    const fs::path source = CopyExample("law.rtf");
    const fs::path fifo = dir_ / "fifo.rtf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    const fs::path huge = dir_ / "huge.jpg";
    std::ofstream(huge).close();
    fs::resize_file(huge, (std::uintmax_t{50} << 20) + 1);  // sparse: no disk used
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{fifo.string()}, fifo.string() + ": not a regular file"},
        {{"--cover", fifo.string(), source.string()}, fifo.string() + ": not a regular file"},
        {{"--cover", "/dev/zero", source.string()}, "/dev/zero: not a regular file"},
        {{"--cover", huge.string(), source.string()}, huge.string() + ": the file is larger"},
    };
    for (const auto& c : cases) {
        // The time limit turns a hang into a failure instead of a stuck test.
        const RunResult result = Run(c.arguments, "timeout 60 ");
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "law.fb2"));
}

// Guards against output lost on a full device being reported as success.
TEST_F(CardinexTool, FailsWhenStandardOutputIsFull) {
    const fs::path source = CopyExample("law.rtf");
    const std::vector<std::vector<std::string>> commands = {
        {"paragraphs", kExample.string()},
        {"paragraphs", "--json", kExample.string()},
        {"outline", kExample.string()},
        {"--no-annotara", source.string()},
        {"--version"},
    };
    for (const auto& arguments : commands) {
        const RunResult result = Run(arguments, "", ">/dev/full");
        EXPECT_EQ(result.status, 1) << ::testing::PrintToString(arguments);
        EXPECT_NE(result.err.find("cardinex: cannot write to standard output"), std::string::npos)
            << result.err;
    }
}

}  // namespace
