// A tiny program on the framework for the GUI tests: a main frame whose New is always
// grey, a line-list document "Peal List" with Back, Forward and a command that opens a
// chooser, a standing hidden window, a small chooser list, and a dialog with one control
// of each kind, all from a resource set of its own.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/view.h"
#include "gui/qt_platform.h"
#include "refdb/choose_doc.h"
#include "refdb/name_list.h"
#include "resources/resource_set.h"
#include "support/temp_folder.h"

namespace chimelog::gui::test {

inline constexpr int IDD_RINGER = 900;
inline constexpr int IDC_NAME = 1001;
inline constexpr int IDC_CONDUCTOR = 1002;
inline constexpr int IDC_TREBLE = 1003;
inline constexpr int IDC_MIDDLE = 1004;
inline constexpr int IDC_TENOR = 1005;
inline constexpr int IDC_STAGE = 1006;
inline constexpr int IDC_FOOTNOTE = 1007;
inline constexpr int kNameChars = 8;
inline constexpr int kFootnoteChars = 20;
inline constexpr int ID_OPEN_CHOOSER = 33000;
inline constexpr int ID_RINGER_DIALOG = 33001;

const ResourceSet& TinyResources();

class RingerDialog : public fw::Dialog {
public:
    RingerDialog();
    void DoDataExchange(fw::DataExchange& dx) override;

    std::string m_strName;
    int m_nConductor = 0;
    int m_nBell = 0;
    int m_nStage = -1;
    std::string m_strFootnote;
};

class ListDoc : public fw::Document {
public:
    std::vector<std::string> m_lines{"Alpha", "Bravo", "Charlie"};
    int m_nCurrent = 0;
};

class ListView : public fw::View {
public:
    ListDoc* GetDocument() const { return static_cast<ListDoc*>(fw::View::GetDocument()); }
    void OnDraw(fw::Canvas& canvas) override;
    void OnBack();
    void OnForward();
    void OnOpenChooser();
    void OnRingerDialog();

protected:
    const fw::MessageMap* GetMessageMap() const override;
};

class TinyFrame : public fw::MDIFrameWnd {
public:
    void OnUpdateAlwaysGrey(fw::CmdUI& ui) { ui.Enable(false); }

protected:
    const fw::MessageMap* GetMessageMap() const override;
};

class Requester : public ChooserClient {
public:
    void OnChosen(ItemKey key) override { Answers.push_back(key); }
    std::vector<ItemKey> Answers;
};

class TinyApp : public fw::App {
public:
    TinyApp();
    ~TinyApp() override;
    bool InitInstance() override;

    ListDoc* m_pList = nullptr;
    fw::Document* m_pStanding = nullptr;
    // Before the chooser's requester, so that it outlives it.
    ChooserRegistry m_choosers;
    CChooseDoc* m_pChooser = nullptr;
    std::unique_ptr<chimelog::test::NameList> m_names;
    Requester m_requester;
    std::string m_lastRinger;
    fw::test::TempFolder m_folder;
};

// Installs itself as the platform; records message boxes instead of showing them.
class TestPlatform : public QtPlatform {
public:
    explicit TestPlatform(const QString& settingsFile) : QtPlatform(TinyResources(), settingsFile) {}
    fw::DialogResult MessageBox(const std::string& text, const std::string&, fw::MessageBoxButtons,
                                fw::MessageBoxIcon) override {
        Messages.push_back(text);
        return fw::DialogResult::Ok;
    }
    std::vector<std::string> Messages;
};

TinyApp& GetTinyApp();

}  // namespace chimelog::gui::test
