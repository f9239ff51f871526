/*
 * Drives one analysis from the counting of peals to the finished tables, and answers the menu
 * commands that work on those tables. While peals are being counted, m_run holds the open list
 * files and the progress display. Its presence makes HasTable false, so the table commands do
 * nothing until FinishAnalysis has filled the tables and dropped it. Views read the lines through
 * GetShownTable and are told to redraw after each change of table. Nearly every command repeats
 * the test of its update handler before it touches the engine.
 */
#include "analysis/anal_doc.h"

#include "analysis/entry_list_save.h"
#include "analysis/table_text.h"
#include "framework/atomic_file.h"
#include "framework/frame_wnd.h"
#include "framework/platform.h"
#include "framework/progress.h"
#include "framework/standard_messages.h"
#include "resources/analysis_resources.h"
#include "text/clipboard_text.h"

namespace chimelog {

namespace {

constexpr const char* kExportFilter = "(*.prn)|*.prn|(*.txt)|*.txt|(*.*)|*.*||";
constexpr const char* kExportExtension = "*.prn";
constexpr const char* kListFilter = "(*.dat) | *.dat | (*.*) | *.* || ";
constexpr const char* kListExtension = "*.dat";
constexpr const char* kListName = "new.dat";
constexpr const char* kNoChartsMessage = "Charts are not available.";

// Gives no name when there is no platform to show a dialog. Callers treat that like a dialog that
// yields no path and write nothing.
std::optional<std::string> AskSaveName(const std::string& filter, const std::string& extension,
                                       const std::string& name) {
    if (!fw::HasPlatform()) return std::nullopt;
    fw::FileDialogRequest request;
    request.kind = fw::FileDialogRequest::Kind::Save;
    request.filter = filter;
    request.defaultExt = extension;
    request.initialName = name;
    request.flags = fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::overwritePrompt;
    return fw::GetPlatform().FileDialog(request);
}

// Whether an analysis may be saved as the pair at basePath: not when refused (the
// message says why), and over an existing pair only when the user agrees to replace it.
bool MaySaveEntryListAs(const std::string& basePath) {
    // The refusal is tested first, so the user is not asked about replacing a pair that could not
    // be saved anyway.
    if (const std::optional<std::string> refusal = EntryListRefusal(basePath)) {
        fw::AppMessageBox(*refusal);
        return false;
    }
    const std::optional<std::string> existing = EntryListReplaced(basePath);
    // With no pair to replace the answer is yes without a question. Otherwise only an explicit Yes
    // allows the save.
    return !existing ||
           fw::AppMessageBox(fw::FormatText(fw::kReplaceExisting, *existing), fw::MessageBoxButtons::YesNo,
                             fw::MessageBoxIcon::Question) == fw::DialogResult::Yes;
}

}  // namespace

// What lives only as long as the counting. Members are destroyed in reverse order, so the progress
// goes before the list files are let go.
struct CAnalDoc::Run {
    Run(const ReferenceLists* lists, long long pealCount)
        : held(HoldAnalysisLists(lists)), progress(kAnalysisProgressLabel, pealCount) {}
    HeldListFiles held;
    fw::Progress progress;
    long long offered = 0;
};

// Constructor and destructor are defaulted here, not in the header, because destroying the
// unique_ptr to Run needs the complete type.
CAnalDoc::CAnalDoc() = default;
CAnalDoc::~CAnalDoc() = default;

const fw::MessageMap* CAnalDoc::GetMessageMap() const {
    // Built at the first call and shared by all documents of this class, which works because it
    // holds member function pointers and no object. The map of Document is handed in as its base.
    static const fw::MessageMap map(Document::GetMessageMap(),
                                    {
                                        fw::OnCommand(ID_ANALYSIS_SWITCH, &CAnalDoc::OnSwitch),
                                        fw::OnUpdate(ID_ANALYSIS_SWITCH, &CAnalDoc::OnUpdateSwitch),
                                        fw::OnCommand(ID_ANALYSIS_CHART, &CAnalDoc::OnChart),
                                        fw::OnUpdate(ID_ANALYSIS_CHART, &CAnalDoc::OnUpdateChart),
                                        fw::OnCommand(ID_EDIT_COPY, &CAnalDoc::OnClip),
                                        fw::OnUpdate(ID_EDIT_COPY, &CAnalDoc::OnUpdateHasTable),
                                        fw::OnCommand(ID_EXPORT, &CAnalDoc::OnExport),
                                        fw::OnUpdate(ID_EXPORT, &CAnalDoc::OnUpdateHasTable),
                                        fw::OnCommand(ID_FILE_SAVE_AS, &CAnalDoc::OnSaveAsList),
                                        fw::OnUpdate(ID_FILE_SAVE_AS, &CAnalDoc::OnUpdateSaveAsList),
                                        fw::OnCommand(ID_ANALYSIS_THRESHOLD, &CAnalDoc::OnThreshold),
                                        fw::OnUpdate(ID_ANALYSIS_THRESHOLD, &CAnalDoc::OnUpdateThreshold),
                                        fw::OnCommand(ID_ANALYSIS_EQUIVALENCE, &CAnalDoc::OnEquivalence),
                                        fw::OnUpdate(ID_ANALYSIS_EQUIVALENCE, &CAnalDoc::OnUpdateEquivalence),
                                        fw::OnCommand(ID_FILE_SAVE, &CAnalDoc::OnFileSaveNothing),
                                        fw::OnUpdate(ID_FILE_SAVE, &CAnalDoc::OnUpdateDisabled),
                                    });
    return &map;
}

bool CAnalDoc::StartAnalysis(const AnalysisOptions& options, const AnalysisContext& context,
                             long long pealCount) {
    // The new engine is made before anything is dropped, so options that name no kind leave the
    // old tables and any run in progress as they were.
    std::unique_ptr<AnalysisEngine> engine = MakeAnalysisEngine(options, context);
    if (!engine) return false;
    // An unfinished run is ended first, which releases its list files and progress before the new
    // Run takes its own.
    m_run.reset();
    m_pEngine = std::move(engine);
    m_mainTable.clear();
    m_altTable.clear();
    m_bHasAlternative = false;
    m_bSwitch = false;
    // From here until FinishAnalysis HasTable is false, though m_pEngine is already set.
    m_run = std::make_unique<Run>(context.Lists, pealCount);
    // A list that could not be held is reported, but the analysis goes on.
    for (const fw::FileException& failure : m_run->held.Failures()) fw::ShowFileError(failure);
    return true;
}

void CAnalDoc::OfferPeal(const CPeal& peal) {
    if (!m_pEngine || !m_run) return;
    m_pEngine->OfferPeal(peal);
    // Counts first, then tells the progress at multiples of the step: with 2500 peals it is set at
    // 1024 and 2048, and FinishAnalysis sets the final 2500.
    if (++m_run->offered % kAnalysisProgressStep == 0) m_run->progress.Set(m_run->offered);
}

void CAnalDoc::FinishAnalysis() {
    if (!m_pEngine || !m_run) return;
    m_run->progress.Set(m_run->offered);
    // Tabulate must come before both tables, since MainTable writes the rows that Tabulate has
    // selected and sorted.
    m_pEngine->Tabulate();
    m_mainTable = m_pEngine->MainTable();
    MakeAlternativeTable();
    // Ending the run makes HasTable true, so it comes before the windows are shown and the views
    // updated.
    m_run.reset();
    SetTitle("Analysis by " + m_pEngine->KindName());
    for (fw::FrameWnd* frame : GetFrames()) {
        frame->ShowWindow(fw::ShowCommand::Show);
        frame->BringWindowToTop();
    }
    UpdateAllViews(nullptr);
}

bool CAnalDoc::Analyse(const AnalysisOptions& options, const AnalysisContext& context,
                       const PealSource& peals, long long pealCount) {
    if (!StartAnalysis(options, context, pealCount)) return false;
    peals([this](const CPeal& peal) { OfferPeal(peal); });
    FinishAnalysis();
    return true;
}

void CAnalDoc::MakeAlternativeTable() {
    m_altTable.clear();
    // The engine may have added lines before it returned false, so a failed build is cleared.
    // GetAlternativeTable then falls back to the main table.
    m_bHasAlternative = m_pEngine->BuildAlternativeTable(m_altTable);
    if (!m_bHasAlternative) m_altTable.clear();
}

void CAnalDoc::OnSwitch() {
    // HasTable is tested first in these commands because it also proves that m_pEngine is not
    // null.
    if (!HasTable() || !m_pEngine->HasAlternativeTable()) return;
    m_bSwitch = !m_bSwitch;
    UpdateAllViews(nullptr);
}

void CAnalDoc::OnClip() {
    if (!HasTable()) return;
    if (std::optional<std::string> failure = CopyTextToClipboard(AnalysisClipText(GetShownTable())))
        fw::MessageBoxOk(*failure);
}

void CAnalDoc::OnExport() {
    if (!HasTable()) return;
    std::optional<std::string> path =
        AskSaveName(kExportFilter, kExportExtension, m_pEngine->KindName() + ".prn");
    if (!path) return;
    // The text is complete before the file is opened, and it is the table now on show, main or
    // alternative.
    const std::string text = AnalysisExportText(GetShownTable(), Today());
    try {
        fw::AtomicFile file(*path);
        file.Write(text.data(), text.size());
        file.Commit();
    } catch (const fw::FileException&) {
        // A file that cannot be made is passed over without a word.
    }
}

void CAnalDoc::OnSaveAsList() {
    if (!HasTable() || !m_pEngine->SavesList()) return;
    std::optional<std::string> path = AskSaveName(kListFilter, kListExtension, kListName);
    // The check and the save derive the base path from the same name, so the pair the user agreed
    // to replace is the pair handed to the engine.
    if (path && MaySaveEntryListAs(EntryListBasePath(*path))) m_pEngine->SaveAs(EntryListBasePath(*path));
}

void CAnalDoc::OnThreshold() {
    if (!HasTable() || !m_pEngine->ThresholdEnabled()) return;
    // False means nothing changed, so the tables stay. Otherwise only the alternative table is
    // rebuilt; the main table is left alone.
    if (!m_pEngine->ThresholdCommand()) return;
    MakeAlternativeTable();
    UpdateAllViews(nullptr);
}

void CAnalDoc::OnEquivalence() {
    // The command is tested too, because calling an empty std::function throws.
    if (HasTable() && m_pEngine->EquivalenceEnabled() && m_equivalenceCommand) m_equivalenceCommand();
}

void CAnalDoc::OnChart() {
    if (!HasTable() || !m_pEngine->HasChart() || !fw::HasPlatform()) return;
    fw::ChartRequest chart;
    // The alternative is charted only when it is switched to and was really built, the same choice
    // that GetShownTable makes for the lines.
    if (!m_pEngine->BuildChart(chart, m_bSwitch && m_bHasAlternative)) return;
    if (!fw::GetPlatform().ShowChart(chart)) fw::MessageBoxOk(kNoChartsMessage);
}

void CAnalDoc::OnUpdateSwitch(fw::CmdUI& ui) {
    ui.Enable(HasTable() && m_pEngine->HasAlternativeTable());
}

// Shared by Copy and Export, which need nothing from the engine beyond a finished table.
void CAnalDoc::OnUpdateHasTable(fw::CmdUI& ui) {
    ui.Enable(HasTable());
}

void CAnalDoc::OnUpdateSaveAsList(fw::CmdUI& ui) {
    ui.Enable(HasTable() && m_pEngine->SavesList());
}

void CAnalDoc::OnUpdateThreshold(fw::CmdUI& ui) {
    ui.Enable(HasTable() && m_pEngine->ThresholdEnabled());
}

void CAnalDoc::OnUpdateEquivalence(fw::CmdUI& ui) {
    ui.Enable(HasTable() && m_pEngine->EquivalenceEnabled());
}

void CAnalDoc::OnUpdateChart(fw::CmdUI& ui) {
    ui.Enable(HasTable() && m_pEngine->HasChart());
}

}  // namespace chimelog
