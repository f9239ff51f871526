/*
 * Builds the menus, dialog, views and application object of a small MDI program that tests can
 * drive. Commands from menus, toolbar and accelerators carry an id, and the message maps of
 * ListView and TinyFrame turn that id into a handler call. The handlers reach shared state through
 * GetTinyApp(), which is valid only while a TinyApp exists. InitInstance must have succeeded
 * before a handler uses the chooser or the name list.
 */
#include "tiny_app.h"

#include "framework/mdi_child_wnd.h"
#include "refdb/choose_view.h"
#include "resources/command_ids.h"

namespace chimelog::gui::test {

using fw::ControlKind;
using fw::MenuItem;

// Built by the lambda on the first call and kept until the program ends, so references and
// pointers into the set stay good for dialogs and the platform.
const ResourceSet& TinyResources() {
    static const ResourceSet set = [] {
        ResourceSet s;
        s.Add(fw::Menu{
            IDR_MAINFRAME,
            {MenuItem::Popup(
                 "&File", {MenuItem::Command("&New\tCtrl+N", ID_FILE_NEW),
                           MenuItem::Command("&Open...\tCtrl+O", ID_FILE_OPEN), MenuItem::Separator(),
                           MenuItem::Command("Recent File", ID_FILE_MRU_FILE1, true), MenuItem::Separator(),
                           MenuItem::Command("E&xit", ID_APP_EXIT)}),
             MenuItem::Popup("&Help", {MenuItem::Command("&About...", ID_APP_ABOUT)})}});
        // Uses the same id as the list document's template in InitInstance. "&Next" sits directly
        // on the bar and shares ID_FORWARD with Peal/Forward, so both end in ListView::OnForward.
        s.Add(fw::Menu{
            IDR_PEALTYPE,
            {MenuItem::Popup("&File", {MenuItem::Command("&New\tCtrl+N", ID_FILE_NEW),
                                       MenuItem::Command("&Open...\tCtrl+O", ID_FILE_OPEN),
                                       MenuItem::Separator(), MenuItem::Command("E&xit", ID_APP_EXIT)}),
             MenuItem::Popup("&Edit", {MenuItem::Command("Cu&t\tCtrl+X", ID_EDIT_CUT),
                                       MenuItem::Command("&Copy\tCtrl+C", ID_EDIT_COPY),
                                       MenuItem::Command("&Paste\tCtrl+V", ID_EDIT_PASTE)}),
             MenuItem::Popup("&Peal",
                             {MenuItem::Command("&Back", ID_BACK), MenuItem::Command("&Forward", ID_FORWARD),
                              MenuItem::Command("&Ringer...", ID_RINGER_DIALOG),
                              MenuItem::Command("&Choose a name", ID_OPEN_CHOOSER)}),
             MenuItem::Command("&Next", ID_FORWARD), MenuItem::Command("P&rint", ID_FILE_PRINT),
             MenuItem::Popup("&Window", {MenuItem::Command("&Cascade", ID_WINDOW_CASCADE),
                                         MenuItem::Command("&Tile", ID_WINDOW_TILE_HORZ)})}});
        s.Add(fw::Toolbar{IDR_MAINFRAME,
                          {ID_FILE_NEW, ID_FILE_OPEN, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                           ID_SEPARATOR, ID_BACK, ID_FORWARD, ID_SEPARATOR, ID_CHOOSE, ID_CANCEL_CHOICE}});
        s.Add(fw::AcceleratorTable{IDR_MAINFRAME,
                                   {{fw::key::Up, fw::modNone, ID_BACK},
                                    {fw::key::Down, fw::modNone, ID_FORWARD},
                                    {fw::key::Return, fw::modNone, ID_CHOOSE},
                                    {fw::key::Escape, fw::modNone, ID_CANCEL_CHOICE},
                                    {'G', fw::modAlt, ID_FIND_NEXT},
                                    {'O', fw::modControl, ID_FILE_OPEN}}});
        s.AddString(ID_FILE_NEW, "Create a new document\nNew");
        s.AddString(ID_FILE_OPEN, "Open an existing document\nOpen");
        s.AddString(ID_BACK, "Go to the previous line\nBack");
        // The four numbers after each text are row, column, rows and columns spanned: the group
        // box at row 2 spans 3 rows and so encloses the radio buttons at rows 2 to 4, and the
        // footnote takes rows 6 and 7, which puts the buttons at row 8.
        s.Add(fw::DialogTemplate{
            IDD_RINGER,
            "Ringer",
            {
                {fw::IDC_STATIC, ControlKind::StaticText, "&Name", 0, 0, 1, 1, 0, {}},
                {IDC_NAME, ControlKind::Edit, "", 0, 1, 1, 2, kNameChars, {}},
                {IDC_CONDUCTOR, ControlKind::CheckBox, "&Conducted", 1, 1, 1, 2, 0, {}},
                {fw::IDC_STATIC, ControlKind::GroupBox, "Bell", 2, 0, 3, 3, 0, {}},
                {IDC_TREBLE, ControlKind::RadioButtonFirst, "&Treble", 2, 0, 1, 1, 0, {}},
                {IDC_MIDDLE, ControlKind::RadioButton, "&Inside", 3, 0, 1, 1, 0, {}},
                {IDC_TENOR, ControlKind::RadioButton, "T&enor", 4, 0, 1, 1, 0, {}},
                {fw::IDC_STATIC, ControlKind::StaticText, "&Stage", 5, 0, 1, 1, 0, {}},
                {IDC_STAGE, ControlKind::DropDownList, "", 5, 1, 1, 2, 0, {"Minor", "Major", "Royal"}},
                {fw::IDC_STATIC, ControlKind::StaticText, "&Footnote", 6, 0, 1, 1, 0, {}},
                {IDC_FOOTNOTE, ControlKind::MultiLineEdit, "", 6, 1, 2, 2, 0, {}},
                {IDOK, ControlKind::OkButton, "OK", 8, 1, 1, 1, 0, {}},
                {IDCANCEL, ControlKind::CancelButton, "Cancel", 8, 2, 1, 1, 0, {}},
            }});
        return s;
    }();
    return set;
}

// FindDialog's result is dereferenced unchecked, so the template for IDD_RINGER has to stay in
// TinyResources().
RingerDialog::RingerDialog() : fw::Dialog(*TinyResources().FindDialog(IDD_RINGER)) {}

// The radio group is exchanged once, through its first button, as an index into m_nBell. m_nStage
// starts at -1, which matches none of the list's entries 0 to 2.
void RingerDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_NAME, m_strName, kNameChars);
    fw::ExchangeCheck(dx, IDC_CONDUCTOR, m_nConductor);
    fw::ExchangeRadio(dx, IDC_TREBLE, m_nBell);
    fw::ExchangeListIndex(dx, IDC_STAGE, m_nStage);
    fw::ExchangeText(dx, IDC_FOOTNOTE, m_strFootnote, kFootnoteChars);
}

// The map is created once and names the fw::View map as its base, so commands not listed here can
// still be handled there.
const fw::MessageMap* ListView::GetMessageMap() const {
    static const fw::MessageMap map(fw::View::GetMessageMap(),
                                    {
                                        fw::OnCommand(ID_BACK, &ListView::OnBack),
                                        fw::OnCommand(ID_FORWARD, &ListView::OnForward),
                                        fw::OnCommand(ID_OPEN_CHOOSER, &ListView::OnOpenChooser),
                                        fw::OnCommand(ID_RINGER_DIALOG, &ListView::OnRingerDialog),
                                    });
    return &map;
}

void ListView::OnDraw(fw::Canvas& canvas) {
    ListDoc* doc = GetDocument();
    const int height = canvas.GetLineHeight();
    for (int i = 0; i < static_cast<int>(doc->m_lines.size()); ++i) {
        // SetBkColor returns the colour it replaces, so this swaps the two: black on white becomes
        // white on black for the current line.
        if (i == doc->m_nCurrent) {
            fw::Color text = canvas.GetTextColor();
            canvas.SetTextColor(canvas.SetBkColor(text));
        }
        canvas.TextOut(0, i * height, doc->m_lines[static_cast<std::size_t>(i)]);
        // The same swap a second time restores the colours; without it the lines below would be
        // drawn inverted too.
        if (i == doc->m_nCurrent) {
            fw::Color text = canvas.GetTextColor();
            canvas.SetTextColor(canvas.SetBkColor(text));
        }
    }
}

void ListView::OnBack() {
    if (GetDocument()->m_nCurrent > 0) --GetDocument()->m_nCurrent;
    Invalidate();
}

// Stops at the last line: with three lines the index goes no higher than 2. With none, 0 + 1 < 0
// is false and it stays 0. The size is cast so that the comparison is between signed values.
void ListView::OnForward() {
    if (GetDocument()->m_nCurrent + 1 < static_cast<int>(GetDocument()->m_lines.size()))
        ++GetDocument()->m_nCurrent;
    Invalidate();
}

// Needs m_pChooser and m_names, which InitInstance sets. The chooser gets the address of
// m_requester, whose OnChosen appends each key to Answers.
void ListView::OnOpenChooser() {
    TinyApp& app = GetTinyApp();
    app.m_pChooser->OpenChooser(*app.m_names, "b", &app.m_requester, "Name");
}

// Anything but OK leaves m_lastRinger as it was. A name "Ann" with the other fields at their
// defaults gives "Ann|0|0|-1|".
void ListView::OnRingerDialog() {
    RingerDialog dialog;
    if (dialog.DoModal() != fw::DialogResult::Ok) return;
    GetTinyApp().m_lastRinger = dialog.m_strName + "|" + std::to_string(dialog.m_nConductor) + "|" +
                                std::to_string(dialog.m_nBell) + "|" + std::to_string(dialog.m_nStage) + "|" +
                                dialog.m_strFootnote;
}

const fw::MessageMap* TinyFrame::GetMessageMap() const {
    static const fw::MessageMap map(fw::MDIFrameWnd::GetMessageMap(),
                                    {
                                        fw::OnUpdate(ID_FILE_NEW, &TinyFrame::OnUpdateAlwaysGrey),
                                    });
    return &map;
}

namespace {
// Not owned; set by the constructor and cleared by the destructor, so only one TinyApp may live at
// a time.
TinyApp* g_tiny = nullptr;
}

TinyApp& GetTinyApp() {
    return *g_tiny;
}

TinyApp::TinyApp() : fw::App("Chimelog") {
    g_tiny = this;
}

// The requester is withdrawn first, before it is destroyed as a member. Documents are closed here,
// not left to the base class, because the chooser document was given m_choosers, which is gone by
// the time the base destructor runs. g_tiny is cleared last so that GetTinyApp() still works
// during closing.
TinyApp::~TinyApp() {
    m_choosers.ForgetRequester(&m_requester);
    CloseAllDocuments();
    g_tiny = nullptr;
}

bool TinyApp::InitInstance() {
    m_nCmdShow = fw::ShowCommand::ShowMaximized;
    LoadStdProfileSettings();
    auto* list = AddDocTemplate(std::make_unique<fw::DocTemplate>(
        IDR_PEALTYPE, "\nPeal\nPEAL Document\nPeal Files (*.cg*;*.qg*)\n.*g*",
        [] { return std::make_unique<ListDoc>(); }, [] { return std::make_unique<ListView>(); }));
    auto* chooser = AddDocTemplate(std::make_unique<fw::DocTemplate>(
        IDR_CHOOSEDOC, "", [this] { return std::make_unique<CChooseDoc>(m_choosers); },
        [] { return std::make_unique<CChooseView>(); }));
    auto* standing = AddDocTemplate(std::make_unique<fw::DocTemplate>(
        IDR_ANALDOC, "", [] { return std::make_unique<ListDoc>(); },
        [] { return std::make_unique<ListView>(); }));

    fw::MDIFrameWnd* main = SetMainWnd(std::make_unique<TinyFrame>());
    // On failure no document has been opened yet, so the document pointers are still null.
    if (!main->LoadFrame(IDR_MAINFRAME)) return false;
    main->ShowWindow(m_nCmdShow);

    // The cast holds because this template's factory makes a CChooseDoc.
    m_pChooser = static_cast<CChooseDoc*>(chooser->OpenDocumentFile("", false));
    m_pChooser->SetTitle("Select");
    m_pChooser->PrepareStanding();
    m_pStanding = standing->OpenDocumentFile("", false);
    m_pStanding->SetTitle("Analysis");
    // Closing the window then only hides it, which keeps m_pStanding usable.
    m_pStanding->GetFrames().front()->SetHideOnClose(true);

    m_names = std::make_unique<chimelog::test::NameList>("names", m_folder.Path() + "/");
    m_names->Open();
    for (const char* name : {"Adams", "Baker", "Brown", "Carter"}) m_names->Add(name);

    // Opened last, once the chooser and names that its view's commands use are in place.
    m_pList = static_cast<ListDoc*>(list->OpenDocumentFile(""));
    m_pList->SetTitle("Peal List");
    return true;
}

}  // namespace chimelog::gui::test
