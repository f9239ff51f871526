// The performance XML reader's two paths side by side: each document read by expat
// alone and by the scanner (which leaves what it declines to expat) must hand over the
// same performances, element by element, and end with the same error, whatever the
// size of the chunks the file comes in.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/xml_reader.h"
#include "support/xml_element_dump.h"

namespace chimelog {

namespace {

// What one pass over a document gave: a text dump of each performance, which makes passes
// comparable with ==, the closing error, empty if there was none, and whether expat did the
// reading.
struct Reading {
    std::vector<std::string> performances;
    std::string error;
    bool byExpat = false;
};

// The rewindable flag chooses the path. With an empty Rewind the reader cannot go back to the
// start, so it must use expat from the first byte; with one, the scanner may begin and still hand
// over to expat.
Reading Read(const std::string& text, bool rewindable, std::size_t chunk) {
    std::size_t at = 0;
    PerformanceXmlReader::Source source = [&](char* buffer, std::size_t size) {
        // Each call gives the least of the space offered, the chunk size and what is left. With
        // 100 bytes and chunks of 64 the calls return at most 64, then 36, then 0 for the end.
        std::size_t n = std::min({size, chunk, text.size() - at});
        text.copy(buffer, n, at);
        at += n;
        return n;
    };
    // Source and Rewind share the one position, so setting it to 0 makes the next call to the
    // source deliver the document from its first byte again.
    PerformanceXmlReader reader(
        source, rewindable ? PerformanceXmlReader::Rewind([&] { at = 0; }) : PerformanceXmlReader::Rewind());
    Reading reading;
    XmlElement performance;
    // The same element is filled again on every turn, so it is dumped before the next call. The
    // error and the path taken are asked for only after the loop, when the reader has finished or
    // given up.
    while (reader.Next(performance))
        test::AppendElementDump(performance, reading.performances.emplace_back());
    reading.error = reader.Error();
    reading.byExpat = reader.ReadByExpat();
    return reading;
}

// Reads the document both ways in chunks of several sizes (expat's messages depend on
// them, so both read alike); the scanner's readings must be expat's. Returns expat's
// reading of the whole file.
Reading ExpectSameReadings(const std::string& text) {
    // Chunks of one byte put a break inside every tag, reference and multi-byte character; 3 and
    // 64 move the breaks to other places. Expat gets the same size as the scanner, so that their
    // error messages can be compared word for word.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
        const Reading expat = Read(text, false, chunk);
        const Reading scanned = Read(text, true, chunk);
        EXPECT_EQ(scanned.performances, expat.performances) << text << "\nin chunks of " << chunk;
        EXPECT_EQ(scanned.error, expat.error) << text << "\nin chunks of " << chunk;
    }
    // For the documents in the lists below, the longest of which is a little over 70 KB, a chunk
    // of 1 MiB sets no limit, so only the reader's own buffer divides the text.
    const Reading expat = Read(text, false, 1 << 20);
    const Reading scanned = Read(text, true, 1 << 20);
    EXPECT_EQ(scanned.performances, expat.performances) << text;
    EXPECT_EQ(scanned.error, expat.error) << text;
    return expat;
}

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The closing tags are always added, so an unclosed piece such as "<date>x" fails at the
// mismatched </performance> and not at the end of the file.
std::string Wrapped(const std::string& inside) {
    return kDecl + "<performances>\n<performance id=\"P1\">" + inside + "</performance>\n</performances>\n";
}

}  // namespace

TEST(XmlScanner, ReadsTheCommonDocumentsItselfAsExpatDoes) {
    // No results are written down, because expat's reading is the measure. Some pairs are easy to
    // confuse: a literal \r becomes a line feed, but &#13; stays a carriage return, and in
    // attribute values a literal line break becomes a space while &#10; does not.
    const std::vector<std::string> documents = {
        Wrapped("<date>2024-05-04</date><ringers><ringer bell=\"1\">Ann Tillet</ringer>"
                "<ringer bell='2' conductor='true'>Tom Crane</ringer></ringers>"),
        "\xEF\xBB\xBF" + Wrapped("<date>2024-05-04</date>"),
        "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><performance><date>x</date></performance>",
        "<?xml version=\"1.0\"\t?>\r\n<performance/>",
        // Read as UTF-8 whatever the declaration says, as expat reads it told so.
        "<?xml version=\"1.0\" encoding=\"us-ascii\"?><performance>\xC3\xA9</performance>",
        "<performance/>",
        Wrapped("<footnote>&amp; &lt;&gt; &quot;&apos; a&amp;b</footnote>"
                "<place-name type=\"a&amp;b &lt; &quot;q&quot; &apos;\"/>"),
        Wrapped(
            "<footnote>&#233;&#xE9;&#x1F514;&#10;&#13;&#9;&#x20;&#0065;&#xd7ff;&#xFFFD;&#x10FFFF;</footnote>"
            "<ring tenor=\"&#10;a&#13;&#9;b&#xe9;\"/>"),
        Wrapped("<footnote>one\r\ntwo\rthree\nfour\r\r\nfive\r</footnote>"
                "<ring tenor=\"a\r\nb\rc\nd\te\r\r\n\"/>"),
        Wrapped("<footnote>a<!-- a comment - with dashes -->b<?pi some data?>c<?pi?>"
                "<![CDATA[<x> & ]] ]\r\n]]>d</footnote><!----><?p\t?>"),
        Wrapped(
            "<footnote>Zo\xC3\xAB M\xC3\xBCller \xE5\xB1\xB1\xE7\x94\xB0 \xF0\x9F\x94\x94 \xEF\xB7\x90 \x7F"
            "</footnote><composer x=\"\xCE\xB1\xCE\xBB\"/>"),
        Wrapped("<footnote>] ]] ]]]x > >> a]</footnote><details>]]</details>"),
        Wrapped("<place  a = 'x'  b\t=\n\"y\" ><ring\r\n/></place ><x:y a-b.c_d=\"1\" _:e=''/>"),
        Wrapped("<a><b><c><d>deep</d></c>tail</b></a>"),
        "<performances><other><performance>not read</performance></other>"
        "<performance>one</performance><performance/>\n</performances><!-- after -->\n<?after?>\n",
        "<!-- before --><?before x?>\n<performance>root</performance> \n\t",
        Wrapped("<footnote>" + std::string(70 * 1024, 'x') + "&amp;" + std::string(10, 'y') + "</footnote>"),
    };
    for (const std::string& text : documents) {
        ExpectSameReadings(text);
        // Equal readings would not show that the scanner had quietly handed over, since expat
        // would then have produced both. The flag is what proves it read the document alone, here
        // with breaks at every seventh byte.
        EXPECT_FALSE(Read(text, true, 7).byExpat) << "the scanner declined\n" << text;
    }
}

TEST(XmlScanner, LeavesWhatItDoesNotHandleToExpat) {
    // These are declined for their form and need not be faulty, so no error is demanded, only the
    // same outcome both ways. A declared encoding other than UTF-8 is not enough by itself: the
    // test above reads one marked us-ascii without expat.
    const std::vector<std::string> documents = {
        "<!DOCTYPE performance><performance>a</performance>",
        "<!DOCTYPE p [<!ENTITY e \"x\">]><performance>&e;</performance>",
        "<performance><\xC3\xA9l\xC3\xA9ment/>x</performance>",
        "<performance \xC3\xA9=\"1\"/>",
        "<?xml-stylesheet href=\"a\"?><performance/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><performance>\xE9</performance>",
        "<?xml version=\"1.1\"?><performance/>",
    };
    for (const std::string& text : documents) {
        ExpectSameReadings(text);
        EXPECT_TRUE(Read(text, true, 5).byExpat) << "the scanner read itself\n" << text;
    }
}

TEST(XmlScanner, LeavesEveryFaultToExpatEvenAfterPerformancesHandedOver) {
    // Number references are tried at their edges: 0, the surrogate D800, 110000 just past the last
    // code point 10FFFF, and 99999999999, which overflows 32 bits. The text with a null byte is
    // built with its length 3, because a plain C string would end after "a".
    const std::vector<std::string> documents = {
        Wrapped("<footnote>a ]]> b</footnote>"),
        Wrapped("<!-- a -- b -->"),
        Wrapped("<!-- a --->"),
        Wrapped("<ring tenor=\"a<b\"/>"),
        Wrapped("<ring tenor=\"1\" tenor=\"2\"/>"),
        Wrapped("<ring a=\"1\"b=\"2\"/>"),
        Wrapped("<ring a=1/>"),
        Wrapped("<ring a/>"),
        Wrapped("<date>x</dat>"),
        Wrapped("<date>x</date b>"),
        Wrapped("<date>x"),
        "<performance>one</performance><performance>two</performance>",
        "<performance/>junk",
        "<performances><performance>1</performance><performance>2</performance></performances><x/>",
        "<performances><performance>1</performance><performance>2</performance><performance>&bad;",
        Wrapped("&nbsp;"),
        Wrapped("&#0;"),
        Wrapped("&#xD800;"),
        Wrapped("&#x110000;"),
        Wrapped("&#99999999999;"),
        Wrapped("&#;"),
        Wrapped("&#x;"),
        Wrapped("&#X41;"),
        Wrapped("&#12a;"),
        Wrapped("a & b"),
        Wrapped("&amp"),
        Wrapped("<ring tenor=\"&#1;\"/>"),
        Wrapped("<ring tenor=\"&bad;\"/>"),
        Wrapped("\x80"),
        Wrapped("\xC0\x80"),
        Wrapped("\xC3"),
        Wrapped("\xE0\x80\x80"),
        Wrapped("\xED\xA0\x80"),
        Wrapped("\xF5\x80\x80\x80"),
        Wrapped("\xF4\x90\x80\x80"),
        Wrapped("\xEF\xBF\xBE"),
        Wrapped("\xEF\xBF\xBF"),
        Wrapped("<ring tenor=\"\xC3\"/>"),
        Wrapped("a\x01z"),
        Wrapped(std::string("a\0z", 3)),
        Wrapped("<![CDATA[ \x02 ]]>"),
        Wrapped("<![CDATA[ open"),
        Wrapped("<!-- \x02 -->"),
        Wrapped("<?pi \x02?>"),
        Wrapped("<?xml version=\"1.0\"?>"),
        Wrapped("<?XmL x?>"),
        Wrapped("<?pi?x?>"),
        Wrapped("<!ELEMENT x ANY>"),
        Wrapped("<1a/>"),
        Wrapped("<a/ >"),
        Wrapped("< a/>"),
        "<![CDATA[x]]><performance/>",
        "",
        " \n",
        "text<performance/>",
        " <?xml version=\"1.0\"?><performance/>",
        "<?xml?><performance/>",
        "<?xml version=\"1.0\" standalone=\"maybe\"?><performance/>",
        "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><performance/>",
        "<?xml version=\"1.0\"",
        "\xEF\xBB",
        "<performance>" + std::string(3, '\xEF') + "</performance>",
        "</performance>",
        "<performance><!-",
        "<",
    };
    for (const std::string& text : documents) {
        // A document that expat accepts would pass the comparison without testing a fault, so the
        // error must not be empty. The comparison also covers the handover: after "1" and "2" have
        // been delivered, expat starts again at byte 0 and meets them once more, and a repeated or
        // lost performance would make the lists differ.
        EXPECT_FALSE(ExpectSameReadings(text).error.empty()) << "no fault for expat\n" << text;
        EXPECT_TRUE(Read(text, true, 5).byExpat) << "the scanner read itself\n" << text;
    }
}

// A construct longer than the reader's chunk grows its buffer; one longer than the
// scanner holds whole is left to expat, which reads any length.
TEST(XmlScanner, TextsLongerThanAChunkAndLongerThanItHolds) {
    // The lengths lie on both sides of the 16 MiB the last check uses: 3 MiB spans several chunks
    // and stays with the scanner, 17 MiB must go to expat. The reads are made directly here, since
    // ExpectSameReadings would also go through the text one byte at a time and print all of it on
    // a failure.
    for (const std::size_t length : {std::size_t{3} << 20, std::size_t{17} << 20}) {
        // The reference, the date and a second performance come after the long run, so a reader
        // that lost its place while growing its buffer would show it.
        const std::string text = "<performances><performance><footnote>" + std::string(length, 'x') +
                                 "&amp;</footnote><date>d</date></performance><performance/></performances>";
        const Reading expat = Read(text, false, 1 << 20);
        const Reading scanned = Read(text, true, 1 << 20);
        EXPECT_EQ(scanned.performances, expat.performances);
        EXPECT_EQ(scanned.error, expat.error);
        // Two readings that both stopped early would still be equal; the count shows that expat
        // reached the empty performance at the end.
        EXPECT_EQ(expat.performances.size(), 2u);
        EXPECT_EQ(scanned.byExpat, length > (std::size_t{16} << 20)) << length;
    }
}

}  // namespace chimelog
