/*
 * Turns the chooser's commands into operations on one KeyedList and carries the user's choice back
 * to whoever asked for it. OpenChooser sets the list, the search text and the requester, and hides
 * the other choosers; Answer hides this window, tells the requester and may bring the others back.
 * In between, the commands work on m_pList and m_nCurrent, where key 0 is the list's header and
 * not an entry. Commands that may change what is shown end in Redraw. Answer leaves m_pList set,
 * so the list can still be browsed after a question is settled.
 */
#include "refdb/choose_doc.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/frame_wnd.h"
#include "framework/platform.h"
#include "framework/standard_messages.h"
#include "framework/view.h"
#include "framework/wait_cursor.h"
#include "refdb/list_export.h"
#include "refdb/list_import.h"
#include "refdb/search_dialog.h"
#include "resources/command_ids.h"

namespace chimelog {

namespace {

constexpr const char* kNoMatchFound = "No Match Found";

// Digits and round brackets: a key, or in the methods list a count of methods.
bool IsKeyLikeText(std::string_view text) {
    // "12" and "(3)" pass, "St 12" does not. An empty text passes too, but OnItemFind turns that
    // away before it asks.
    return text.find_first_not_of("0123456789()") == std::string_view::npos;
}

// The entries of the list in order; a walk longer than the list has places would be a
// loop of a damaged index.
std::size_t EntriesInOrder(KeyedList& list) {
    std::size_t count = 0;
    // Key 0 is the header and takes a place, so a sound list of 4 places has at most 3 entries and
    // the walk ends at key 0. A count of 4 therefore means the links ran in a loop.
    for (ItemKey key = list.FirstKey(); key != 0 && count < list.KeyPlaceCount(); key = list.NextKey(key, 1))
        ++count;
    return count;
}

std::string EntriesText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

// Where an index that a command changed goes, for its message.
std::string IndexDestination(const KeyedList& list) {
    // Asked after the command has run, because only then does IsModified tell whether the index
    // still waits for a save.
    return list.IsModified() ? "; the index goes to " + list.IndexPath() + " at the next save" : "";
}

}  // namespace

CChooseDoc::CChooseDoc(ChooserRegistry& choosers) : m_pChoosers(&choosers) {
    choosers.Join(*this);
}

CChooseDoc::~CChooseDoc() {
    // Null means the registry ended first, and there is nothing left to leave.
    if (m_pChoosers) m_pChoosers->Leave(*this);
}

std::vector<CChooseDoc*> CChooseDoc::Windows() const {
    return m_pChoosers ? m_pChoosers->Windows() : std::vector<CChooseDoc*>{};
}

void CChooseDoc::SetRequester(ChooserClient* requester) {
    // The member holds the new client before the registry hears of the change. The new client is
    // announced before the old one is released, and naming the same client again releases nothing.
    // With no registry left, only the member changes.
    ChooserClient* before = std::exchange(m_pRequester, requester);
    if (!m_pChoosers) return;
    if (requester) m_pChoosers->Waits(*requester);
    if (before != requester) m_pChoosers->Released(before);
}

const fw::MessageMap* CChooseDoc::GetMessageMap() const {
    // Built once, on the first call, and shared by every chooser; commands not listed here go on
    // to the map of fw::Document. The audit and SGML commands have no update entry of their own
    // and rely on the range from ID_LIST_INDEX to ID_LIST_TABLE, so the order of those ids
    // matters.
    static const fw::MessageMap map(
        fw::Document::GetMessageMap(),
        {
            fw::OnCommand(ID_FILE_SAVE, &CChooseDoc::OnListSave),
            fw::OnCommand(ID_LIST_INDEX, &CChooseDoc::OnListIndex),
            fw::OnCommand(ID_LIST_AUDIT, &CChooseDoc::OnListAudit),
            fw::OnCommand(ID_LIST_SGML, &CChooseDoc::OnListSgml),
            fw::OnCommand(ID_LIST_TABLE, &CChooseDoc::OnListTable),
            fw::OnCommand(ID_IMPORT, &CChooseDoc::OnListImport),
            fw::OnCommand(ID_LIST_IMPORT_LIBRARY, &CChooseDoc::OnListImportLibrary),
            fw::OnCommand(ID_NEW_ITEM, &CChooseDoc::OnItemNew),
            fw::OnCommand(ID_EDIT_ITEM, &CChooseDoc::OnItemEdit),
            fw::OnCommand(ID_DELETE, &CChooseDoc::OnItemDelete),
            fw::OnCommand(ID_ITEM_REORDER, &CChooseDoc::OnItemReorder),
            fw::OnCommand(ID_BACK, &CChooseDoc::OnItemBack),
            fw::OnCommand(ID_FORWARD, &CChooseDoc::OnItemForward),
            fw::OnCommand(ID_PAGE_BACK, &CChooseDoc::OnItemPageBack),
            fw::OnCommand(ID_PAGE_FORWARD, &CChooseDoc::OnItemPageForward),
            fw::OnCommand(ID_GOTO, &CChooseDoc::OnItemFind),
            fw::OnCommand(ID_FIND_NEXT, &CChooseDoc::OnItemFindNext),
            fw::OnCommand(ID_CHOOSE, &CChooseDoc::OnChoose),
            fw::OnCommand(ID_CANCEL_CHOICE, &CChooseDoc::OnCancelChoice),
            fw::OnCommand(ID_KEYS_DISPLAY, &CChooseDoc::OnKeysDisplay),
            fw::OnUpdate(ID_FILE_SAVE, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdateRange(ID_LIST_INDEX, ID_LIST_TABLE, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_IMPORT, &CChooseDoc::OnUpdateImport),
            fw::OnUpdate(ID_LIST_IMPORT_LIBRARY, &CChooseDoc::OnUpdateImportLibrary),
            fw::OnUpdate(ID_NEW_ITEM, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_EDIT_ITEM, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_DELETE, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_ITEM_REORDER, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_BACK, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_FORWARD, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_PAGE_BACK, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_PAGE_FORWARD, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_GOTO, &CChooseDoc::OnUpdateNeedsList),
            fw::OnUpdate(ID_FIND_NEXT, &CChooseDoc::OnUpdateFindNext),
            fw::OnUpdate(ID_KEYS_DISPLAY, &CChooseDoc::OnUpdateKeysDisplay),
        });
    return &map;
}

fw::FrameWnd* CChooseDoc::GetChooserFrame() const {
    // The view noted by PrepareStanding decides which frame is used; without it, or while it has
    // no frame, the document's first frame serves. The result is null when there is no frame at
    // all, so callers must test it.
    if (m_pView && m_pView->GetParentFrame()) return m_pView->GetParentFrame();
    std::vector<fw::FrameWnd*> frames = GetFrames();
    return frames.empty() ? nullptr : frames.front();
}

void CChooseDoc::PrepareStanding() {
    m_pView = GetFirstView();
    // Every frame is made to hide on closing, though only the first view is remembered.
    for (fw::FrameWnd* frame : GetFrames()) {
        frame->SetHideOnClose(true);
        frame->ShowWindow(fw::ShowCommand::Hide);
    }
}

void CChooseDoc::OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                             std::string_view listName) {
    if (text.empty() || !m_pChoosers) {
        if (requester) requester->OnChosen(0);
        return;
    }
    SetRequester(requester);
    m_pList = &list;
    m_strSearch = std::string(text);
    // Set before the search, so that a file error leaves the chooser on the header and not on a
    // key that belonged to the list shown before.
    m_nCurrent = 0;
    Guarded([&] { m_nCurrent = list.FindText(m_strSearch, 0); });
    PutAwayOthers();
    SetTitle("Select " + std::string(listName));
    // The question is the user's next step: the chooser takes the keys.
    if (fw::FrameWnd* frame = GetChooserFrame()) frame->ActivateFrame();
    Redraw();
}

void CChooseDoc::PutAwayOthers() {
    // The other choosers open now lie under this one's question (the two share a place
    // on the screen): they are hidden until it is answered.
    for (CChooseDoc* other : Windows()) {
        // This chooser gets a null frame here and so never hides itself. Only visible frames are
        // noted, so a chooser that is already hidden is not added a second time when an answer
        // leads straight to another question.
        fw::FrameWnd* frame = other == this ? nullptr : other->GetChooserFrame();
        if (!frame || !frame->IsVisible()) continue;
        frame->ShowWindow(fw::ShowCommand::Hide);
        m_putAway.push_back(other);
    }
}

void CChooseDoc::BringBackOthers() {
    std::vector<CChooseDoc*> waiting = std::exchange(m_putAway, {});
    const std::vector<CChooseDoc*> alive = Windows();
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        // A chooser may have been destroyed while it was hidden. Its pointer is compared with the
        // registry's open windows before it is used, and one no longer among them is passed over.
        if (std::find(alive.begin(), alive.end(), *it) == alive.end()) continue;
        if (fw::FrameWnd* frame = (*it)->GetChooserFrame()) frame->ActivateFrame();
    }
}

template <class Operation>
void CChooseDoc::Guarded(Operation operation) {
    // Only file errors stop here; any other exception passes on. What the operation did before the
    // error stays done, so callers assign m_nCurrent from the result of the list call: when that
    // call throws, the old key is kept.
    try {
        operation();
    } catch (const fw::FileException& e) {
        // The file of the list that failed is named; a record cut short is not told.
        if (e.IsForUser()) fw::ShowFileError(e);
    }
}

ItemKey CChooseDoc::FindFrom(ItemKey from) {
    // Asked before the search, to learn whether it will step on from the current entry or start
    // afresh. Only when stepping on does coming back to the same key mean that no other entry
    // matches; a fresh search may rightly find the entry it started from.
    const bool walk = m_pList->FindsNextFrom(m_strSearch, from);
    const ItemKey found = m_pList->FindText(m_strSearch, from);
    if (walk && found == from && fw::HasPlatform()) fw::MessageBoxOk(kNoMatchFound);
    return found;
}

void CChooseDoc::Redraw() {
    UpdateAllViews(nullptr);
}

void CChooseDoc::OnListSave() {
    if (!m_pList) return;
    Guarded([&] { m_pList->SaveList(); });
    Redraw();
}

void CChooseDoc::OnListIndex() {
    if (!m_pList) return;
    Guarded([&] {
        fw::WaitCursor wait;
        m_pList->RebuildIndex();
        // The entries are counted after the rebuild, so the message tells what the new order
        // really reaches. An error in the rebuild skips the message.
        fw::ShowStatusMessage("Index of " + m_pList->BaseName() + " rebuilt: " +
                              EntriesText(EntriesInOrder(*m_pList)) + IndexDestination(*m_pList));
    });
    Redraw();
}

void CChooseDoc::OnListAudit() {
    if (!m_pList) return;
    Guarded([&] {
        fw::WaitCursor wait;
        m_pList->AuditIndex();
        fw::ShowStatusMessage("Audit of " + m_pList->BaseName() + ": " +
                              EntriesText(EntriesInOrder(*m_pList)) + " in order" +
                              IndexDestination(*m_pList));
    });
    Redraw();
}

void CChooseDoc::OnListSgml() {
    if (!m_pList) return;
    Guarded([&] {
        WriteListSgml(*m_pList);
        fw::ShowStatusMessage("SGML of " + m_pList->BaseName() + " written to " + m_pList->FilePath("sgm"));
    });
}

void CChooseDoc::OnListTable() {
    if (!m_pList) return;
    Guarded([&] {
        WriteListCsv(*m_pList);
        fw::ShowStatusMessage("Table of " + m_pList->BaseName() + " written to " + m_pList->FilePath("csv"));
    });
}

void CChooseDoc::OnListImport() {
    if (!m_pList || !m_pList->CanImport()) return;
    Guarded([&] {
        // An empty result, or one other than Refused, shows no message from here; only a refusal
        // brings its own text to tell.
        if (std::optional<ListImport> done = ImportListSgml(*m_pList);
            done && done->result == ListImportResult::Refused)
            fw::AppMessageBox(done->refusal, fw::MessageBoxButtons::Ok, fw::MessageBoxIcon::Exclamation);
    });
    Redraw();
}

void CChooseDoc::OnListImportLibrary() {
    if (!m_pList || !m_pList->CanImportLibrary()) return;
    Guarded([&] { m_pList->ImportLibrary(); });
    Redraw();
}

void CChooseDoc::OnItemNew() {
    if (!m_pList) return;
    std::unique_ptr<ListItem> item = m_pList->NewItem();
    // The header becomes current first and stays so if the user cancels or the insertion fails;
    // only a finished insertion makes the new entry's key current. Any answer from Edit but 1
    // drops the item.
    m_nCurrent = 0;
    if (item->Edit() == 1) Guarded([&] { m_nCurrent = m_pList->InsertItem(std::move(item)); });
    Redraw();
}

void CChooseDoc::OnItemEdit() {
    if (!m_pList) return;
    Guarded([&] {
        ListItem* item = m_pList->GetItem(m_nCurrent);
        // This leaves only the guarded operation; the redraw below still takes place.
        if (!item) return;
        item->Edit();
        // Put back whatever the answer: the entry's sort fields may have been changed
        // elsewhere since it was placed.
        m_pList->RelinkItem(m_nCurrent);
    });
    Redraw();
}

void CChooseDoc::OnItemDelete() {
    if (!m_pList || m_nCurrent == 0) return;
    // Stands in for the name when the entry is missing or its file cannot be read: key 12 is then
    // asked about as "#12", and the entry can still be deleted.
    std::string name = "#" + std::to_string(m_nCurrent);
    Guarded([&] {
        if (const ListItem* item = m_pList->GetItem(m_nCurrent)) name = item->DisplayName(false);
    });
    // Without a platform there is nobody to ask, and the deletion goes ahead.
    if (fw::HasPlatform() &&
        fw::AppMessageBox("Delete \"" + name + "\"? Peals and entries that name it will lose the name.",
                          fw::MessageBoxButtons::YesNo,
                          fw::MessageBoxIcon::Question) != fw::DialogResult::Yes)
        return;
    // The deleted key must not stay current, so the key that DeleteEntry returns takes its place.
    m_nCurrent = m_pList->DeleteEntry(m_nCurrent);
    Redraw();
}

void CChooseDoc::OnItemReorder() {
    if (!m_pList) return;
    Guarded([&] { m_pList->RelinkItem(m_nCurrent); });
    Redraw();
}

void CChooseDoc::SetCurrent(ItemKey key) {
    m_nCurrent = key;
    Redraw();
}

void CChooseDoc::OnItemBack() {
    if (!m_pList) return;
    // The header is part of the ring, so a step back from the first entry lands on key 0 before it
    // reaches the last one.
    m_nCurrent = m_pList->PrevKey(m_nCurrent, 1);
    Redraw();
}

void CChooseDoc::OnItemForward() {
    if (!m_pList) return;
    m_nCurrent = m_pList->NextKey(m_nCurrent, 1);
    Redraw();
}

void CChooseDoc::OnItemPageBack() {
    if (!m_pList) return;
    m_nCurrent = m_pList->PrevKey(m_nCurrent, kPageStep);
    Redraw();
}

void CChooseDoc::OnItemPageForward() {
    if (!m_pList) return;
    m_nCurrent = m_pList->NextKey(m_nCurrent, kPageStep);
    Redraw();
}

void CChooseDoc::OnItemFind() {
    if (!m_pList) return;
    CSearchDialog dialog;
    dialog.m_strText = m_strSearch;
    // Cancel or an empty text leaves the former search text in place, and Find Next goes on with
    // that.
    if (dialog.DoModal() != fw::DialogResult::Ok || dialog.m_strText.empty()) return;
    m_strSearch = dialog.m_strText;
    Guarded([&] {
        fw::WaitCursor wait;  // a written name may be looked for along the whole list
        const ItemKey from = m_nCurrent;
        ItemKey found = FindFrom(from);
        // The typed form first; a name written as users write it only where that finds nothing.
        const bool typedFound =
            IsKeyLikeText(m_strSearch) || (found != 0 && found < m_pList->KeyPlaceCount() &&
                                           m_pList->CompareEntry(found, m_strSearch, false) == 0);
        if (!typedFound)
            if (ItemKey written = m_pList->FindWrittenName(m_strSearch, from)) found = written;
        // Assigned last, so a file error in either search leaves the former entry current.
        m_nCurrent = found;
    });
    Redraw();
}

void CChooseDoc::OnItemFindNext() {
    if (!m_pList || !m_pList->CanFindNext()) return;
    Guarded([&] {
        fw::WaitCursor wait;
        m_nCurrent = FindFrom(m_nCurrent);
    });
    Redraw();
}

void CChooseDoc::Answer(ItemKey key) {
    // Hidden before the requester is told, because the test after the call takes a visible frame
    // to mean that the answer opened this chooser again. Hiding it later would put away the new
    // question.
    if (fw::FrameWnd* frame = GetChooserFrame()) frame->ShowWindow(fw::ShowCommand::Hide);
    // The requester may open this chooser again from its answer, naming a new requester.
    ChooserClient* requester = m_pRequester;
    SetRequester(nullptr);
    if (requester) requester->OnChosen(key);
    // Unless the answer asked this chooser the next question, the choosers it covered
    // come back, the one it covered last on top.
    fw::FrameWnd* frame = GetChooserFrame();
    // If a new question is showing, m_putAway keeps its choosers until that one is answered in
    // turn.
    if (!frame || !frame->IsVisible()) BringBackOthers();
    // An answer may have changed entries that other choosers show.
    for (CChooseDoc* chooser : Windows()) chooser->Redraw();
}

void CChooseDoc::OnChoose() {
    ItemKey chosen = m_nCurrent;
    // The header and a key beyond the list have no entry to mark. Choosing on the header sends 0,
    // the same answer as Cancel.
    if (m_pList && chosen != 0 && chosen < m_pList->KeyPlaceCount()) m_pList->SetMark(chosen, 1);
    Answer(chosen);
}

void CChooseDoc::OnCancelChoice() {
    // OpenChooser also answers 0 for an empty text, so a requester cannot tell the two apart.
    Answer(0);
}

void CChooseDoc::OnKeysDisplay() {
    m_bShowKeys = !m_bShowKeys;
    Redraw();
}

void CChooseDoc::OnUpdateNeedsList(fw::CmdUI& ui) {
    // The list is null until the first question that OpenChooser really shows.
    ui.Enable(m_pList != nullptr);
}

void CChooseDoc::OnUpdateImport(fw::CmdUI& ui) {
    ui.Enable(m_pList != nullptr && m_pList->CanImport());
}

void CChooseDoc::OnUpdateImportLibrary(fw::CmdUI& ui) {
    ui.Enable(m_pList != nullptr && m_pList->CanImportLibrary());
}

void CChooseDoc::OnUpdateFindNext(fw::CmdUI& ui) {
    ui.Enable(m_pList != nullptr && m_pList->CanFindNext());
}

void CChooseDoc::OnUpdateKeysDisplay(fw::CmdUI& ui) {
    ui.SetCheck(m_bShowKeys ? 1 : 0);
}

}  // namespace chimelog
