#include "text/element_reader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "framework/file.h"

namespace {

using chimelog::ElementReader;
using Elements = std::vector<std::pair<std::string, std::string>>;

Elements ReadAll(ElementReader& reader) {
    Elements out;
    std::string tag, text;
    while (reader.ReadElement(tag, text)) out.emplace_back(tag, text);
    EXPECT_EQ(tag, "");
    EXPECT_EQ(text, "");
    return out;
}

Elements ReadAll(const std::string& input) {
    std::istringstream in(input);
    ElementReader reader(in);
    return ReadAll(reader);
}

TEST(ElementReader, SplitsTagsAndTrimmedTexts) {
    EXPECT_EQ(ReadAll("<k>1996/01/01/2\r\n<m>  Cambridge <mc>Surprise<ms>Major\r\n"),
              (Elements{{"k", "1996/01/01/2"}, {"m", "Cambridge"}, {"mc", "Surprise"}, {"ms", "Major"}}));
    // A space given as a reference is trimmed at the ends like a typed one, kept inside.
    EXPECT_EQ(ReadAll("<n>&#32;Zo&#235;&#32;Bront&#235;&#32;<m>x"),
              (Elements{{"n", "Zo\u00EB Bront\u00EB"}, {"m", "x"}}));
}

TEST(ElementReader, JoinsBrokenLines) {
    struct Case {
        const char* input;
        const char* text;
    } cases[] = {
        {"<f>Rung for the\r\nwedding of", "Rung for the wedding of"},
        {"<f>first\n\n\nsecond", "first second"},
        {"<f>Jean-\r\nPierre", "Jean-Pierre"},        // a hyphen at a line end joins without a space
        {"<f>trailing \r\nspace", "trailing space"},  // no double space from a space before the break
        {"<f>\r\n  leading", "leading"},
        {"<f>tab\there", "tab here"},
        {"<f>Caf\xe9", "Caf\u00e9"},  // bytes above 0x7F are text, not control characters
        {"<f>Caf\xc3\xa9 &#38;#38; &#321;", "Caf\u00e9 &#38; \u0141"},  // UTF-8, and references read
    };
    for (const Case& c : cases) EXPECT_EQ(ReadAll(c.input), (Elements{{"f", c.text}})) << c.input;
}

TEST(ElementReader, OddMarkupAndTheEndOfTheFile) {
    EXPECT_EQ(ReadAll(""), Elements{});
    EXPECT_EQ(ReadAll("\r\n"), Elements{});
    EXPECT_EQ(ReadAll("<<"), Elements{});
    // Repeated "<" and ">" are passed over; an empty tag is an element of its own.
    EXPECT_EQ(ReadAll("<<a>>>x<>y"), (Elements{{"a", "x"}, {"", "y"}}));
    // The file ending inside a tag or a text gives what was read.
    EXPECT_EQ(ReadAll("<ms>Maj"), (Elements{{"ms", "Maj"}}));
    EXPECT_EQ(ReadAll("<m>x<mc"), (Elements{{"m", "x"}, {"mc", ""}}));
}

TEST(ElementReader, LongTagsAreKeptWholeUpToTheLimit) {
    const std::string limit(ElementReader::kMaxTag, 't');
    EXPECT_EQ(ReadAll("<abcdef>text<\r\nb>"), (Elements{{"abcdef", "text"}, {"b", ""}}));
    EXPECT_EQ(ReadAll("<" + limit + ">x"), (Elements{{limit, "x"}}));
    // Past the limit the tag is cut, and what follows is still read as before.
    EXPECT_EQ(ReadAll("<" + limit + "uvw>x<y>z"), (Elements{{limit, "x"}, {"y", "z"}}));
    // A "<" never closed runs to the end of the file as a tag of at most the limit.
    std::istringstream in("<" + std::string(100000, 'q'));
    ElementReader reader(in);
    std::string tag, text;
    EXPECT_TRUE(reader.ReadElement(tag, text));
    EXPECT_EQ(tag, std::string(ElementReader::kMaxTag, 'q'));
    EXPECT_FALSE(reader.ReadElement(tag, text));
}

TEST(ElementReader, LongTextsArriveWhole) {
    std::string body(100000, 'x');
    EXPECT_EQ(ReadAll("<x>" + body + "<y>"), (Elements{{"x", body}, {"y", ""}}));
}

TEST(ElementReader, PushBackGivesTheLastElementAgain) {
    std::istringstream in("<n>1<mn>Cambridge<n>2");
    ElementReader reader(in);
    std::string tag, text;
    ASSERT_TRUE(reader.ReadElement(tag, text));
    ASSERT_TRUE(reader.ReadElement(tag, text));
    EXPECT_EQ(tag, "mn");
    reader.PushBack();
    ASSERT_TRUE(reader.ReadElement(tag, text));
    EXPECT_EQ(std::make_pair(tag, text), std::make_pair(std::string("mn"), std::string("Cambridge")));
    ASSERT_TRUE(reader.ReadElement(tag, text));
    EXPECT_EQ(text, "2");
    EXPECT_FALSE(reader.ReadElement(tag, text));
    reader.PushBack();  // the end pushed back is still the end
    EXPECT_FALSE(reader.ReadElement(tag, text));
}

TEST(ElementReader, ReadsThroughAnArchive) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("chimelog_element_reader_" + std::to_string(::getpid()) + ".sgm"))
                           .string();
    {
        fw::File f(path, fw::File::modeWrite | fw::File::modeCreate);
        fw::Archive ar(f, fw::Archive::store, 8);
        ar.WriteText("<n>1\r\n<mn>Bristol\r\n<ms>Maximus\r\n");
        ar.Close();
    }
    {
        fw::File f(path, fw::File::modeRead);
        fw::Archive ar(f, fw::Archive::load, 8);
        ElementReader reader(ar);
        EXPECT_EQ(ReadAll(reader), (Elements{{"n", "1"}, {"mn", "Bristol"}, {"ms", "Maximus"}}));
    }
    std::filesystem::remove(path);
}

// The archive's buffer is scanned in place: elements, line breaks, references and
// texts cut anywhere by its refills read as from a stream.
TEST(ElementReader, AnArchiveReadsAsAStreamWhereverItsBufferEnds) {
    const std::string inputs[] = {
        "<k>1996/01/01/2\r\n<m>  Cambridge <mc>Surprise<ms>Major\r\n",
        "<f>Jean-\r\nPierre<f>trailing \r\nspace<f>\r\n  leading<f>tab\there",
        "<n>&#32;Zo&#235;&#32;Bront&#235;&#32;<f>Caf\xe9 x<f>Caf\xc3\xa9 &#38;#38; &#321;",
        "<<a>>>x<>y<ms>Maj",
        "<" + std::string(ElementReader::kMaxTag + 5, 't') + ">x<y>" + std::string(300, 'z'),
    };
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("chimelog_element_chunks_" + std::to_string(::getpid()) + ".sgm"))
                                 .string();
    for (const std::string& input : inputs) {
        {
            fw::File f(path, fw::File::modeWrite | fw::File::modeCreate);
            f.Write(input.data(), input.size());
        }
        for (std::size_t size :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{4096}}) {
            fw::File f(path, fw::File::modeRead);
            fw::Archive ar(f, fw::Archive::load, size);
            ElementReader reader(ar);
            EXPECT_EQ(ReadAll(reader), ReadAll(input)) << "buffer of " << size << ": " << input;
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
