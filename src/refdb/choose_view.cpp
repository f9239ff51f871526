/*
 * Draws the entries around the chooser's current key and turns clicks and scrolling back into
 * keys. OnDraw starts a few entries back, follows the next links and records in m_drawn where each
 * line landed; the mouse handlers look a height up there, so they depend on the last drawing.
 * Changes go through the document's SetCurrent or OnChoose. Since links may be damaged, walks are
 * bounded and keys are checked against KeyPlaceCount.
 */
#include "refdb/choose_view.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/file_exception.h"
#include "framework/standard_messages.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

// The number of entries in the subtree of key; a damaged tree is counted once per
// entry and never beyond the list's keys.
std::int32_t SubtreeSize(KeyedList& list, ItemKey key) {
    const ItemKey places = list.KeyPlaceCount();
    std::vector<char> seen(places, 0);
    std::vector<ItemKey> pending{key};
    std::int32_t count = 0;
    while (!pending.empty()) {
        ItemKey k = pending.back();
        pending.pop_back();
        // Key 0 ends a branch. The seen mark makes the loop finish even if a damaged link leads
        // back up: with 1 to 2 and 2 to 1, the count is 2.
        if (k == 0 || k >= places || seen[k]) continue;
        seen[k] = 1;
        ++count;
        const IndexEntry& e = list.GetEntry(k);
        pending.push_back(e.Left);
        pending.push_back(e.Right);
    }
    return count;
}

std::string Five(ItemKey value) {
    return NumberText(static_cast<std::int32_t>(value), 5, true, true) + " ";
}

std::optional<fw::Color> MarkerColor(char code) {
    switch (code) {
        case '+':
            return kRedirectColor;
        case '-':
            return kGreyColor;
        case '=':
            return kBlueColor;
        case '^':
            return kVioletColor;
        default:
            return std::nullopt;
    }
}

// The first line: up to five entries back, as long as each step back is a sound link.
ItemKey FirstLine(KeyedList& list, ItemKey current) {
    ItemKey key = current;
    for (int i = 0; i < CChooseView::kLinesAbove; ++i) {
        ItemKey prev = list.PrevKey(key, 1);
        // A step back counts only if the next link returns to where it came from. Otherwise
        // drawing forward from there would follow another path and might miss the current entry.
        if (list.NextKey(prev, 1) != key) break;
        key = prev;
    }
    return key;
}

}  // namespace

std::string KeyDisplayText(KeyedList& list, ItemKey key) {
    // There is no index entry to read for such a key, so the six other numbers show as zero.
    if (key == 0 || key >= list.KeyPlaceCount())
        return Five(key) + Five(0) + Five(0) + Five(0) + Five(0) + Five(0) + Five(0);
    ItemKey parent = list.ParentOf(key);
    std::int32_t size = SubtreeSize(list, key);
    // Taken after the parent and subtree walks, so no other call on the list is made while the
    // reference is in use.
    const IndexEntry& e = list.GetEntry(key);
    return Five(key) + Five(parent) + Five(static_cast<ItemKey>(size)) + Five(e.Left) + Five(e.Right) +
           Five(e.Prev) + Five(e.Next);
}

namespace {

// The entry a line shows, or nullptr for "#" and the key; get reads an entry in the keys.
template <typename Get>
const ListItem* LineItem(KeyedList& list, ItemKey key, bool& readable, Get get) {
    if (key >= list.KeyPlaceCount()) return list.CachedItem(key);
    if (!readable) return nullptr;
    try {
        return get();
    } catch (const fw::FileException& e) {
        // Told once; the other lines show keys.
        if (e.IsForUser()) fw::ShowFileError(e);
        readable = false;
    }
    return nullptr;
}

}  // namespace

std::string ChooserLineText(KeyedList& list, ItemKey key, bool& readable) {
    const ListItem* item = LineItem(list, key, readable, [&] { return list.GetItem(key); });
    return item ? item->DisplayName(true) : "#" + std::to_string(key);
}

void AppendChooserLine(KeyedList& list, ItemKey key, bool& readable, std::unique_ptr<ListItem>& uncached,
                       std::string& out) {
    // Differs from ChooserLineText in using PeekItem, with the caller's uncached pointer to hold
    // an entry the list does not keep.
    const ListItem* item = LineItem(list, key, readable, [&] { return list.PeekItem(key, uncached); });
    if (item) {
        item->AppendDisplayName(out, true);
    } else {
        out += '#';
        out += std::to_string(key);
    }
}

std::string ChooserLineText(KeyedList& list, ItemKey key) {
    bool readable = true;
    return ChooserLineText(list, key, readable);
}

void CChooseView::OnDraw(fw::Canvas& canvas) {
    CChooseDoc* doc = GetDocument();
    if (!doc || !doc->m_pList) return;
    KeyedList& list = *doc->m_pList;
    // One flag serves the whole drawing, so an unreadable data file is reported once and not for
    // each line.
    bool readable = true;
    int y = 0;
    m_drawn.clear();
    ItemKey key = FirstLine(list, doc->m_nCurrent);
    // The header uses up a turn, so fewer than 25 lines appear when it is passed. Three entries
    // and the header make a ring of four, and so a short list repeats down the window.
    for (int i = 0; i < kLines; ++i, key = list.NextKey(key, 1)) {
        // The header lies between the last entry and the first: it counts, unseen.
        if (key == 0) continue;
        const bool damaged = key >= list.KeyPlaceCount();
        std::string text = ChooserLineText(list, key, readable);

        const fw::Color textColor = canvas.GetTextColor();
        const fw::Color background = canvas.GetBkColor();
        if (key == doc->m_nCurrent) {
            canvas.SetTextColor(background);
            canvas.SetBkColor(textColor);
        }
        if (damaged) canvas.SetTextColor(kDamagedLinkColor);
        // "\+Bob" is drawn as "Bob" in red, which also replaces the damaged colour. An unknown
        // code loses its two characters but changes no colour; a lone backslash leaves an empty
        // text.
        if (!text.empty() && text[0] == '\\') {
            if (std::optional<fw::Color> color = MarkerColor(text.size() > 1 ? text[1] : '\0'))
                canvas.SetTextColor(*color);
            text.erase(0, 2);
        }
        // Added after the marker is taken off, which is looked for only at the start of the text.
        if (doc->m_bShowKeys) text = KeyDisplayText(list, key) + text;
        canvas.TextOut(0, y, text);
        const int height = canvas.GetTextExtent(text).cy;
        const int top = y;
        // An empty text may measure no height; the line height keeps its place on the screen and
        // under the mouse.
        y += height > 0 ? height : canvas.GetLineHeight();
        m_drawn.push_back({top, y, key});
        canvas.SetTextColor(textColor);
        canvas.SetBkColor(background);
    }
}

std::optional<ItemKey> CChooseView::KeyAt(int y) const {
    for (const DrawnLine& line : m_drawn)
        if (y >= line.top && y < line.bottom) return line.key;
    return std::nullopt;
}

void CChooseView::OnLButtonDown(fw::Point point) {
    CChooseDoc* doc = GetDocument();
    if (!doc || !doc->m_pList) return;
    if (std::optional<ItemKey> key = KeyAt(point.y)) doc->SetCurrent(*key);
}

void CChooseView::OnLButtonDblClk(fw::Point point) {
    CChooseDoc* doc = GetDocument();
    // Tested first, so that a double-click below the lines does not choose whatever entry is
    // current.
    if (!doc || !doc->m_pList || !KeyAt(point.y)) return;
    OnLButtonDown(point);
    doc->OnChoose();
}

std::optional<fw::View::ListPosition> CChooseView::GetListPosition() const {
    CChooseDoc* doc = GetDocument();
    if (!doc || !doc->m_pList) return std::nullopt;
    KeyedList& list = *doc->m_pList;
    // Along the sorted thread from the first entry; a damaged thread ends the count where
    // it leaves the list's keys, and it never runs longer than the list has places.
    const ItemKey places = list.KeyPlaceCount();
    std::uint32_t count = 0;
    std::uint32_t position = 0;
    for (ItemKey key = list.FirstKey(); key != 0 && key < places && count < places;
         key = list.NextKey(key, 1)) {
        // With the order 3, 1, 2 and key 1 current, the position is 1 of 3. A current key that the
        // walk never meets leaves the position at 0.
        if (key == doc->m_nCurrent) position = count;
        ++count;
    }
    return ListPosition{position, count, CChooseDoc::kPageStep};
}

void CChooseView::OnListScroll(std::uint32_t position) {
    CChooseDoc* doc = GetDocument();
    if (!doc || !doc->m_pList) return;
    KeyedList& list = *doc->m_pList;
    // Position 2 takes two steps from the first entry, to the third. The limit keeps an overlarge
    // position from causing a long walk.
    const int steps = static_cast<int>(std::min<std::uint32_t>(position, list.KeyPlaceCount()));
    doc->SetCurrent(list.NextKey(list.FirstKey(), steps));
}

}  // namespace chimelog
