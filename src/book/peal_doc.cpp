/*
 * Keeps a window on the book's current peal and passes its commands on to the book. The message
 * map leads the movement commands to Step, which moves the book's current peal and has the book
 * show it; the peal to show comes in through SetPeal or TakePeal. Main and Extra run whichever
 * editors were set, on the peal shown. The book and the peal are borrowed pointers that may be
 * null, so the commands test them before use.
 */
#include "book/peal_doc.h"

#include "framework/frame_wnd.h"
#include "framework/view.h"
#include "resources/command_ids.h"

namespace chimelog {

CPealDoc::CPealDoc() = default;

CPealDoc::~CPealDoc() = default;

const fw::MessageMap* CPealDoc::GetMessageMap() const {
    // Built once and shared by all documents of this class. It names the base class's map as its
    // parent, and it takes the two save commands itself so that they reach the book.
    static const fw::MessageMap map(fw::Document::GetMessageMap(),
                                    {
                                        fw::OnCommand(ID_BACK, &CPealDoc::OnPealBack),
                                        fw::OnCommand(ID_FORWARD, &CPealDoc::OnPealForward),
                                        fw::OnCommand(ID_PAGE_BACK, &CPealDoc::OnPealPageBack),
                                        fw::OnCommand(ID_PAGE_FORWARD, &CPealDoc::OnPealPageForward),
                                        fw::OnCommand(ID_PEAL_MAIN, &CPealDoc::OnPealMain),
                                        fw::OnCommand(ID_PEAL_EXTRA, &CPealDoc::OnPealExtra),
                                        fw::OnCommand(ID_FILE_SAVE, &CPealDoc::OnBookSave),
                                        fw::OnCommand(ID_FILE_SAVE_AS, &CPealDoc::OnBookSaveAs),
                                        fw::OnUpdate(ID_PEAL_MAIN, &CPealDoc::OnUpdateMain),
                                        fw::OnUpdate(ID_PEAL_EXTRA, &CPealDoc::OnUpdateExtra),
                                        fw::OnUpdate(ID_BACK, &CPealDoc::OnUpdateNeedsBook),
                                        fw::OnUpdate(ID_FORWARD, &CPealDoc::OnUpdateNeedsBook),
                                        fw::OnUpdate(ID_PAGE_BACK, &CPealDoc::OnUpdateNeedsBook),
                                        fw::OnUpdate(ID_PAGE_FORWARD, &CPealDoc::OnUpdateNeedsBook),
                                        fw::OnUpdate(ID_FILE_SAVE, &CPealDoc::OnUpdateNeedsBook),
                                        fw::OnUpdate(ID_FILE_SAVE_AS, &CPealDoc::OnUpdateNeedsBook),
                                    });
    return &map;
}

std::string CPealDoc::PealTitle(const CPeal& peal) {
    return "No " + std::to_string(peal.m_nNumber) + " (RW" +
           std::to_string(CPeal::RWPageForDisplay(peal, true)) + ")";
}

fw::FrameWnd* CPealDoc::GetPealFrame() const {
    std::vector<fw::FrameWnd*> frames = GetFrames();
    return frames.empty() ? nullptr : frames.front();
}

// Hiding on close keeps the frame in existence, so that SetPeal can show it again for a later
// peal.
void CPealDoc::PrepareStanding() {
    for (fw::FrameWnd* frame : GetFrames()) {
        frame->SetHideOnClose(true);
        frame->ShowWindow(fw::ShowCommand::Hide);
    }
}

void CPealDoc::SetPeal(CPeal* peal) {
    // Compared before TakePeal overwrites m_pPeal; afterwards the two would always be equal and
    // the window would never be shown.
    const bool changed = peal != m_pPeal;
    TakePeal(peal);
    // The book tells the window again whenever its list is activated; a window the user
    // has just closed stays closed until there is another peal to show.
    if (fw::FrameWnd* frame = GetPealFrame(); frame && peal && changed)
        frame->ShowWindow(fw::ShowCommand::ShowNoActivate);
}

// The pointer is stored before the views are told, so that a view reading m_pPeal finds the new
// peal. The title is rebuilt even for the same peal, since an edit may have changed its page.
void CPealDoc::TakePeal(CPeal* peal) {
    m_pPeal = peal;
    if (peal) SetTitle(PealTitle(*peal));
    UpdateAllViews(nullptr);
}

// When the book reports that nothing moved, neither the peal nor the list is refreshed.
void CPealDoc::Step(std::uint32_t n, bool forward) {
    if (!m_pBook || !m_pBook->StepCurrent(n, forward)) return;
    m_pBook->ShowCurrent();
    m_pBook->UpdateAllViews(nullptr);
}

void CPealDoc::OnPealBack() {
    Step(1, false);
}

void CPealDoc::OnPealForward() {
    Step(1, true);
}

void CPealDoc::OnPealPageBack() {
    Step(kPageStep, false);
}

void CPealDoc::OnPealPageForward() {
    Step(kPageStep, true);
}

// The editor changes the book's own peal in place, so the book's views are refreshed as well as
// this window's. Without a book only this window is.
void CPealDoc::RunEditor(const PealEditor& editor) {
    if (!editor || !m_pPeal) return;
    editor(*m_pPeal);
    if (m_pBook) {
        m_pBook->SetModifiedFlag(true);
        m_pBook->UpdateAllViews(nullptr);
    }
    UpdateAllViews(nullptr);
}

void CPealDoc::OnPealMain() {
    RunEditor(m_mainEditor);
}

void CPealDoc::OnPealExtra() {
    RunEditor(m_extraEditor);
}

void CPealDoc::OnBookSave() {
    if (m_pBook) m_pBook->OnBookSave();
}

void CPealDoc::OnBookSaveAs() {
    if (m_pBook) m_pBook->OnBookSaveAs();
}

// Tests the same two things as RunEditor, so the command is enabled just when it would run.
void CPealDoc::OnUpdateMain(fw::CmdUI& ui) {
    ui.Enable(m_mainEditor && m_pPeal);
}

void CPealDoc::OnUpdateExtra(fw::CmdUI& ui) {
    ui.Enable(m_extraEditor && m_pPeal);
}

// Shared by the four movement commands and the two save commands. It does not look at the place in
// the buffer; a step that cannot be taken is left to Step, which then does nothing.
void CPealDoc::OnUpdateNeedsBook(fw::CmdUI& ui) {
    ui.Enable(m_pBook != nullptr);
}

}  // namespace chimelog
