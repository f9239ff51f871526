// The chooser's drawing: the ring of 25 lines, the current line, marker colours,
// damaged links and the key display.
#include <filesystem>

#include <gtest/gtest.h>

#include "refdb/choose_test_fixture.h"

namespace chimelog::test {
namespace {

const fw::Color kBlack = fw::Rgb(0, 0, 0);
const fw::Color kWhite = fw::Rgb(255, 255, 255);

TEST_F(ChooserTest, TheListIsDrawnAsARingAroundTheCurrentEntry) {
    Add({"A", "B", "C"});
    Open("B");
    fw::test::RecordingCanvas canvas = Paint();
    // Five back from B passes the header (which draws nothing), then 25 visits of which
    // every fourth is the header again.
    std::vector<std::string> expected;
    const char* ring[] = {"*A", "*B", "*C", nullptr};
    for (int i = 0; i < CChooseView::kLines; ++i)
        if (ring[i % 4]) expected.push_back(ring[i % 4]);
    EXPECT_EQ(canvas.Texts(), expected);
    ASSERT_EQ(canvas.Lines().size(), 19u);
    for (std::size_t i = 0; i < canvas.Lines().size(); ++i) {
        const auto& line = canvas.Lines()[i];
        EXPECT_EQ(line.x, 0);
        EXPECT_EQ(line.y, static_cast<int>(i) * 16) << "the header takes no space";
        bool current = line.text == "*B";
        EXPECT_EQ(line.color, current ? kWhite : kBlack) << i;
        EXPECT_EQ(line.background, current ? kBlack : kWhite) << i;
    }
}

TEST_F(ChooserTest, TheFirstLineIsFiveBackOrWhereALinkBreaks) {
    Add({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M",  "N",  "O",
         "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "ZA", "ZB", "ZC", "ZD"});
    Open("H");
    EXPECT_EQ(Paint().Texts().front(), "*C");
    EXPECT_EQ(Paint().Texts().size(), 25u);
    // D's previous link no longer leads back to it: stepping back stops at D.
    m_list->GetEntry(4).Prev = 1;
    EXPECT_EQ(Paint().Texts().front(), "*D");
}

TEST_F(ChooserTest, AnEmptyListOrNoListDrawsNothing) {
    EXPECT_TRUE(Paint().Lines().empty());
    Open("anything");
    EXPECT_TRUE(Paint().Lines().empty());
}

// Entries that show a text of their own, so that it can carry a marker code.
class MarkedItem : public NameItem {
public:
    MarkedItem() = default;
    MarkedItem(std::string name, std::string shown) : NameItem(std::move(name)), Shown(std::move(shown)) {}
    std::string Shown;
    std::string DisplayName(bool) const override { return Shown; }
};
class MarkedList : public NameList {
public:
    using NameList::NameList;
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<MarkedItem>(); }
};

TEST_F(ChooserTest, MarkerCodesColourTheirLinesAndAreNotShown) {
    MarkedList list("marked", m_folder.Path() + "/");
    list.Open();
    struct Case {
        const char* shown;
        std::string drawn;
        fw::Color color;
    };
    const Case cases[] = {
        {"plain", "plain", kWhite},  // the current entry: reversed
        {"b\\x", "b\\x", kBlack},
        {"\\+redirected", "redirected", kRedirectColor},
        {"\\-deceased", "deceased", kGreyColor},
        {"\\=linked", "linked", kBlueColor},
        {"\\^high", "high", kVioletColor},
        {"\\?unknown", "unknown", kBlack},
    };
    char name = 'a';
    for (const Case& c : cases)
        list.InsertItem(std::make_unique<MarkedItem>(std::string(1, name++), c.shown));
    m_chooser->OpenChooser(list, "a", nullptr, "Marked");
    fw::test::RecordingCanvas canvas = Paint();
    for (const Case& c : cases) {
        int seen = 0;
        for (const auto& line : canvas.Lines())
            if (line.text == c.drawn) {
                ++seen;
                EXPECT_EQ(line.color, c.color) << c.shown;
            }
        EXPECT_GT(seen, 0) << c.shown;
    }
    // The colours are put back after each line.
    EXPECT_EQ(canvas.GetTextColor(), kBlack);
    EXPECT_EQ(canvas.GetBkColor(), kWhite);
    m_app.CloseAllDocuments();
}

TEST_F(ChooserTest, TheLineTextKeepsTheMarkerCodeAndShowsKeysForEntriesNotFound) {
    MarkedList list("marked", m_folder.Path() + "/");
    list.Open();
    const ItemKey plain = list.InsertItem(std::make_unique<MarkedItem>("a", "plain"));
    const ItemKey redirected = list.InsertItem(std::make_unique<MarkedItem>("b", "\\+redirected"));
    const ItemKey deceased = list.InsertItem(std::make_unique<MarkedItem>("c", "\\-deceased"));
    const ItemKey lost = list.InsertItem(std::make_unique<MarkedItem>("d", "lost"));
    list.FlushList();
    // A second opening holds no entry yet; the lost one's record is no longer found.
    NameList fresh("marked", m_folder.Path() + "/");
    fresh.Open();
    fresh.GetEntry(lost).Offset = 0;
    struct Case {
        KeyedList* list;
        ItemKey key;
        const char* text;
    };
    const Case cases[] = {
        {&list, plain, "plain"},
        {&list, redirected, "\\+redirected"},
        {&list, deceased, "\\-deceased"},
        {&fresh, 1, "*a"},
        {&fresh, lost, "#4"},
        {&fresh, 9, "#9"},  // past the list's keys
    };
    for (const Case& c : cases) EXPECT_EQ(ChooserLineText(*c.list, c.key), c.text) << c.key;
    EXPECT_EQ(fresh.KeyPlaceCount(), 5u);
    EXPECT_TRUE(m_platform.MessageBoxes().empty());
}

// A key past the list's keys shows its entry only when it is already held; a list whose
// data file is gone says so once and the lines after show their keys.
TEST_F(ChooserTest, TheLineTextReadsNoRecordPastTheKeysNorAfterAFailedRead) {
    Add({"A", "B"});
    m_list->FlushList();
    NameList fresh("names", m_folder.Path() + "/");
    fresh.Open();
    EXPECT_EQ(ChooserLineText(fresh, 2), "*B");
    std::filesystem::remove(m_folder.File("names.da3"));
    bool readable = true;
    EXPECT_EQ(ChooserLineText(fresh, 2, readable), "*B") << "held already";
    EXPECT_TRUE(readable);
    EXPECT_EQ(ChooserLineText(fresh, 1, readable), "#1");
    EXPECT_FALSE(readable);
    ASSERT_EQ(m_platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_platform.MessageBoxes()[0].text, m_folder.File("names.da3") + " Not Found");
    EXPECT_EQ(ChooserLineText(fresh, 1, readable), "#1");
    EXPECT_EQ(m_platform.MessageBoxes().size(), 1u) << "no second read";
}

TEST_F(ChooserTest, ALinkBeyondTheListsKeysIsDrawnInGreenWithItsKey) {
    Add({"A", "B"});
    Open("A");
    m_list->GetEntry(2).Next = 9;  // B's next link points past every key
    fw::test::RecordingCanvas canvas = Paint();
    ASSERT_GE(canvas.Lines().size(), 3u);
    EXPECT_EQ(canvas.Lines()[2].text, "#9");
    EXPECT_EQ(canvas.Lines()[2].color, kDamagedLinkColor);
    EXPECT_EQ(m_list->KeyPlaceCount(), 3u) << "drawing must not take the damaged key as a real one";
}

TEST_F(ChooserTest, TheKeyDisplayShowsTheKeyParentSubtreeAndLinks) {
    // Keys 1 to 6 make a chain to the right; 7 hangs below it, the B and C names to its
    // left, and 12, 15 and 16 to its right, one below the other.
    Add({"A1", "A2", "A3", "A4", "A5", "A6", "M", "B1", "B2", "B3", "B4", "N", "C1", "C2", "O", "P"});
    EXPECT_EQ(KeyDisplayText(*m_list, 12), "00012 00007 00003 00000 00015 00007 00015 ");
    Open("N");
    Command(ID_KEYS_DISPLAY);
    fw::test::RecordingCanvas canvas = Paint();
    bool found = false;
    for (const auto& line : canvas.Lines())
        if (line.text == "00012 00007 00003 00000 00015 00007 00015 *N") found = true;
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace chimelog::test
