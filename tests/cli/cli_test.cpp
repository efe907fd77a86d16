#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(CARDINEX_EXAMPLES_DIR) / "59-FZ.rtf";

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
        // The process id keeps apart the runs of several build folders on one machine.
        dir_ = fs::temp_directory_path() /
               ("cardinex-cli-" + std::to_string(getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the tool with the arguments; standard error is captured through a file.
    RunResult Run(const std::vector<std::string>& arguments) {
        std::string command = Quoted(CARDINEX_TOOL);
        for (const std::string& argument : arguments) command += " " + Quoted(argument);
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

    fs::path CopyExample(const std::string& name) {
        const fs::path target = dir_ / name;
        fs::copy_file(kExample, target);
        return target;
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

    ASSERT_EQ(Run({"--fb2", (dir_ / "x.fb2").string(), "--annotara", (dir_ / "a" / "b").string(),
                   source.string()})
                  .status,
              0);
    EXPECT_TRUE(ParsesAsXml(dir_ / "x.fb2"));
    EXPECT_TRUE(ParsesAsXml(dir_ / "a" / "b" / "contents.xml"));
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

// One bad source fails with a message naming it; the others are still converted.
TEST_F(CardinexTool, ABadSourceDoesNotStopTheOthers) {
    const fs::path good = CopyExample("good.rtf");
    const fs::path text = dir_ / "notes.txt";
    std::ofstream(text) << "just text\n";
    const fs::path missing = dir_ / "missing.rtf";
    const RunResult result = Run({missing.string(), text.string(), good.string(), "-j", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cardinex: " + missing.string() + ": file not found"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("cardinex: " + text.string() + ": not a Rich Text"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(ParsesAsXml(dir_ / "good.fb2"));
    EXPECT_FALSE(fs::exists(dir_ / "notes.fb2"));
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

// A law whose headings share the body's font and stand without empty paragraphs: the classic
// profile finds nothing in it, so auto reads it with the current one and says why.
TEST_F(CardinexTool, AutoTurnsToTheCurrentProfileWhereTheClassicFindsNothing) {
    const fs::path source = dir_ / "law.rtf";
    std::ofstream(source) << RtfOf({"ФЕДЕРАЛЬНЫЙ ЗАКОН", "О ПРИМЕРЕ", "Статья 1. Предмет", "Текст.",
                                    "Статья 2. Сроки", "Текст."});
    RunResult result = Run({source.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("(2 units)"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "cardinex: " + source.string() +
                              ": profile current: the classic profile finds no law number and no "
                              "unit\n");

    result = Run({"-q", "--profile", "classic", source.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("(0 units)"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");

    result = Run({"outline", "--profile=classic", source.string()});
    EXPECT_NE(result.out.find("Profile: classic (asked for)"), std::string::npos);
    EXPECT_NE(result.out.find("try --profile current"), std::string::npos) << result.out;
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

}  // namespace
