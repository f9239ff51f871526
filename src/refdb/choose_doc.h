// CChooseDoc: the chooser, a window on one reference list through which the user
// browses, finds and edits entries, and through which another part of the program
// asks for an entry: it is opened on a list with a search text and a requester, and
// Choose or Cancel hands the requester the chosen key (or 0) and hides the window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/document.h"
#include "refdb/chooser_registry.h"
#include "refdb/chooser_service.h"
#include "refdb/keyed_list.h"

namespace fw {
class FrameWnd;
class View;
}  // namespace fw

namespace chimelog {

class CChooseDoc : public fw::Document, public ChooserService {
public:
    // Page Back and Page Forward move this many entries.
    static constexpr int kPageStep = 10;

    // One of the choosers of the registry, which the chooser joins for its life.
    explicit CChooseDoc(ChooserRegistry& choosers);
    // Leaves its registry, and so stops being a standing chooser there.
    ~CChooseDoc() override;
    CChooseDoc(const CChooseDoc&) = delete;
    CChooseDoc& operator=(const CChooseDoc&) = delete;

    // An empty text answers the requester 0 at once and shows nothing. Otherwise the
    // chooser shows the list at the first entry at or after the text, titled "Select "
    // and the list's name, as the active window; a choice still pending is replaced and
    // its requester never told. Another chooser open at the time is hidden until this
    // one is answered. A chooser whose registry has ended answers 0 at once.
    void OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                     std::string_view listName) override;

    // Notes the view whose frame is shown and hidden, makes the frame one that hides when
    // the user closes it, and hides it.
    void PrepareStanding();
    fw::FrameWnd* GetChooserFrame() const;

    // The registry it belongs to; null once that has ended.
    ChooserRegistry* Choosers() const { return m_pChoosers; }

    // Makes an entry current (the mouse, the scroll bar) and redraws.
    void SetCurrent(ItemKey key);

    // Commands.
    void OnListSave();
    void OnListIndex();
    void OnListAudit();
    void OnListSgml();
    void OnListTable();
    void OnListImport();
    void OnListImportLibrary();
    void OnItemNew();
    void OnItemEdit();
    void OnItemDelete();
    void OnItemReorder();
    void OnItemBack();
    void OnItemForward();
    void OnItemPageBack();
    void OnItemPageForward();
    void OnItemFind();
    void OnItemFindNext();
    void OnChoose();
    void OnCancelChoice();
    void OnKeysDisplay();
    void OnUpdateNeedsList(fw::CmdUI& ui);
    void OnUpdateImport(fw::CmdUI& ui);
    void OnUpdateImportLibrary(fw::CmdUI& ui);
    void OnUpdateFindNext(fw::CmdUI& ui);
    void OnUpdateKeysDisplay(fw::CmdUI& ui);

    ChooserClient* m_pRequester = nullptr;
    KeyedList* m_pList = nullptr;
    ItemKey m_nCurrent = 0;
    std::string m_strSearch;
    bool m_bShowKeys = false;
    fw::View* m_pView = nullptr;

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    friend class ChooserRegistry;

    // Makes the requester the one to tell, letting the one before go.
    void SetRequester(ChooserClient* requester);
    // The open windows of the registry; none once it has ended.
    std::vector<CChooseDoc*> Windows() const;
    // Hides the window and tells the requester (if any) the key.
    void Answer(ItemKey key);
    // Runs a list operation; a file error has been shown to the user by the list and
    // leaves the chooser as it was.
    template <class Operation>
    void Guarded(Operation operation);
    void Redraw();
    // FindText of the search text from the key; a walk on from it that finds nothing
    // is told.
    ItemKey FindFrom(ItemKey from);
    // Hides the other choosers that are open, to be shown again by BringBackOthers.
    void PutAwayOthers();
    void BringBackOthers();

    std::vector<CChooseDoc*> m_putAway;
    ChooserRegistry* m_pChoosers;
};

}  // namespace chimelog
