// CChooseView: draws the chooser's list as a ring of 25 lines around the current
// entry, the current one in reversed colours, damaged links in green and the marked
// entries in their colours, with the keys and links in front when asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/view.h"
#include "refdb/choose_doc.h"

namespace chimelog {

class CChooseView : public fw::View {
public:
    static constexpr int kLines = 25;
    static constexpr int kLinesAbove = 5;

    CChooseDoc* GetDocument() const { return static_cast<CChooseDoc*>(fw::View::GetDocument()); }
    void OnDraw(fw::Canvas& canvas) override;

    // A click makes the line under it current; a double-click chooses it.
    void OnLButtonDown(fw::Point point) override;
    void OnLButtonDblClk(fw::Point point) override;
    // The current entry's place in the list's sorted order (the header, between the last
    // entry and the first, shows as the first place); moving there steps from the first.
    std::optional<ListPosition> GetListPosition() const override;
    void OnListScroll(std::uint32_t position) override;

private:
    // The entry drawn at a height of the last drawing; std::nullopt between lines.
    std::optional<ItemKey> KeyAt(int y) const;

    // The lines of the last drawing: where each begins and ends and whose it is, for the
    // mouse, which points at what the user sees.
    struct DrawnLine {
        int top = 0;
        int bottom = 0;
        ItemKey key = 0;
    };
    std::vector<DrawnLine> m_drawn;
};

// The colours of the marker codes "\+", "\-", "\=" and "\^" that begin a display name,
// and of an entry reached by a link beyond the list's keys.
inline constexpr fw::Color kRedirectColor = fw::Rgb(255, 0, 0);
inline constexpr fw::Color kGreyColor = fw::Rgb(128, 128, 128);
inline constexpr fw::Color kBlueColor = fw::Rgb(0, 0, 255);
inline constexpr fw::Color kVioletColor = fw::Rgb(128, 0, 255);
inline constexpr fw::Color kDamagedLinkColor = fw::Rgb(0, 255, 0);

// The key display of one entry: its key, parent, the size of its subtree and its left,
// right, previous and next links, each in five digits and a space.
std::string KeyDisplayText(KeyedList& list, ItemKey key);

// The text of one entry's line, its marker code kept: the display name with the flag
// set, or "#" and the key when the entry's record cannot be found. An entry past the
// list's keys (reached by a damaged link) is shown only when it is already held, for
// reading it would take the damaged key as a real one. When the list's data file cannot
// be read the list says so once and readable is cleared; while it is clear every line
// shows its key.
std::string ChooserLineText(KeyedList& list, ItemKey key, bool& readable);
std::string ChooserLineText(KeyedList& list, ItemKey key);
// The same for a walk over the whole list that keeps no entry (KeyedList::PeekItem),
// added to the end of out.
void AppendChooserLine(KeyedList& list, ItemKey key, bool& readable, std::unique_ptr<ListItem>& uncached,
                       std::string& out);

}  // namespace chimelog
