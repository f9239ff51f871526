// CPealDoc: the single-peal window's document. It shows the peal book's current peal,
// titled by its number and journal page, and its Back, Forward and Page commands move
// through the book's current buffer, so that the book can be read one peal at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "book/chimelog_doc.h"
#include "book/current_peal_window.h"
#include "framework/document.h"

namespace chimelog {

class CPealDoc : public fw::Document, public CurrentPealWindow {
public:
    // The steps of Page Back and Page Forward, smaller than the list's page.
    static constexpr std::uint32_t kPageStep = 5;

    CPealDoc();
    ~CPealDoc() override;

    // Shows the peal (owned by the book): titles the window "No 12 (RW980123)" and, when
    // the peal is not the one shown already, shows the window without taking the
    // activation, restoring it when minimised. nullptr shows nothing and leaves the title.
    void SetPeal(CPeal* peal) override;
    // The same title and text, the window left as the user left it.
    void TakePeal(CPeal* peal) override;
    void EditPeal() override { OnPealMain(); }
    // The window's title for a peal.
    static std::string PealTitle(const CPeal& peal);

    // The frame hides when the user closes it, and starts hidden.
    void PrepareStanding();
    fw::FrameWnd* GetPealFrame() const;

    // The editors of Main and Extra: the Peal Details and Extra Peal Details dialogs on
    // the peal shown. Without one the command is grey.
    using PealEditor = std::function<void(CPeal& peal)>;
    void SetMainEditor(PealEditor editor) { m_mainEditor = std::move(editor); }
    void SetExtraEditor(PealEditor editor) { m_extraEditor = std::move(editor); }

    // Commands.
    void OnPealBack();
    void OnPealForward();
    void OnPealPageBack();
    void OnPealPageForward();
    void OnPealMain();
    void OnPealExtra();
    // Saving from this window saves the peal book it shows.
    void OnBookSave();
    void OnBookSaveAs();
    void OnUpdateMain(fw::CmdUI& ui);
    void OnUpdateExtra(fw::CmdUI& ui);
    void OnUpdateNeedsBook(fw::CmdUI& ui);

    CChimelogDoc* m_pBook = nullptr;
    CPeal* m_pPeal = nullptr;

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    void Step(std::uint32_t n, bool forward);
    void RunEditor(const PealEditor& editor);

    PealEditor m_mainEditor;
    PealEditor m_extraEditor;
};

}  // namespace chimelog
