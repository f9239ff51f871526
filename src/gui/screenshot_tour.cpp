/*
 * Walks the running program through a fixed series of commands and saves pictures of its windows
 * as PNG files. StartScreenshotTour queues the steps in a Tour, and Next runs them one by one on
 * single-shot timers, so the event loop can paint between them. A step that changes the screen is
 * therefore mostly followed by a separate step that pictures it. Dialogs are pictured by a timer
 * set before the command that opens them. The order of the steps matters, as later ones use the
 * documents and windows that earlier ones opened.
 */
#include "gui/screenshot_tour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/anal_doc.h"
#include "app/chimelog_app.h"
#include "app/program_lists.h"
#include "book/chimelog_doc.h"
#include "book/peal_doc.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/template_dialog.h"
#include "items/person_list.h"
#include "refdb/choose_doc.h"
#include "resources/analysis_resources.h"
#include "resources/command_ids.h"
#include "resources/editing_resources.h"
#include "resources/program_resources.h"

namespace chimelog::gui {

namespace {

// Milliseconds waited before each step, and before an open dialog is looked for.
constexpr int kSettleMs = 500;

// The analysis window's Chart command, found by its menu text.
int ChartCommand() {
    const fw::Menu* menu = ProgramResources().FindMenu(IDR_ANALDOC);
    if (!menu) return 0;
    for (int id : menu->CommandIds()) {
        QString text = QString::fromLatin1(menu->FindCommand(id)->text.c_str());
        // The ampersand marks the access key and may stand anywhere in the word: "&Chart" and
        // "C&hart" both match once it is gone.
        text.remove(QLatin1Char('&'));
        if (text.startsWith(QLatin1String("Chart"))) return id;
    }
    // Zero means not found, and the caller tests for it before dispatching.
    return 0;
}

class Tour {
public:
    Tour(QtPlatform& platform, CChimelogApp& app, const QString& folder)
        : m_platform(platform), m_app(app), m_folder(folder) {}

    // Each step runs once the screen has settled after the one before.
    void Add(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    void Next() {
        // After the last step no further timer is set, and the tour stops by itself.
        if (m_next >= m_steps.size()) return;
        QTimer::singleShot(kSettleMs, [this] {
            // The index moves on before the step runs. The next timer is set only after the step
            // returns, so a step held up by a modal dialog holds up the whole tour.
            std::function<void()> step = m_steps[m_next++];
            step();
            Next();
        });
    }

    void Save(QWidget* widget, const char* name) {
        if (!widget) {
            std::fprintf(stderr, "screenshots: nothing to take for %s\n", name);
            return;
        }
        // The name is joined to the folder as it stands, so a picture of the same name from an
        // earlier tour is written over.
        const QString path = QDir(m_folder).filePath(QString::fromLatin1(name));
        if (widget->grab().save(path, "PNG"))
            std::printf("screenshots: %s\n", qPrintable(path));
        else
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        std::fflush(stdout);
    }
    void SaveMain(const char* name) { Save(m_platform.GetMainWindow(), name); }

    // Runs a command that opens a modal dialog: the dialog is pictured (after the
    // action, when one is given) and closed with its Cancel, or with its OK when asked.
    void WithDialog(int command, const char* name, std::function<void(TemplateDialog&)> action = {},
                    bool accept = false) {
        // Set before Dispatch, because a command with a modal dialog does not return until the
        // dialog closes; the timer fires inside the dialog's own event loop. If the command is
        // grey, the timer still fires and reports that there is no dialog.
        QTimer::singleShot(kSettleMs, [this, name, action, accept] {
            auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                std::fprintf(stderr, "screenshots: no dialog for %s\n", name);
                return;
            }
            if (action) action(*dialog);
            Save(dialog, name);
            // A dialog without an OK button is rejected even when accept is set, so it closes in
            // either case and the tour can go on.
            if (auto* ok = qobject_cast<QAbstractButton*>(dialog->ControlWidget(IDOK)); ok && accept)
                ok->click();
            else
                dialog->reject();
        });
        Dispatch(command);
    }

    void Activate(fw::Document* doc) {
        // Null is allowed, so callers can pass a document that may not exist.
        if (!doc || doc->GetFrames().empty()) return;
        if (auto* child = dynamic_cast<fw::MDIChildWnd*>(doc->GetFrames().front())) child->ActivateFrame();
    }
    void Dispatch(int command) {
        // The command's state is asked first, as a menu would do: a grey command is reported and
        // the tour goes on.
        if (m_app.UpdateCommand(command).IsEnabled())
            m_app.DispatchCommand(command);
        else
            std::fprintf(stderr, "screenshots: command %d is grey\n", command);
    }

    QtPlatform& m_platform;
    CChimelogApp& m_app;
    QString m_folder;
    std::vector<std::function<void()>> m_steps;
    // Index of the step that runs next.
    std::size_t m_next = 0;
};

}  // namespace

void StartScreenshotTour(QtPlatform& platform, CChimelogApp& app, const QString& folder) {
    QDir().mkpath(folder);
    // Static, because the timers and steps hold the bare pointer long after this function has
    // returned. A second call replaces the tour, and with it the steps still waiting.
    static std::unique_ptr<Tour> s_tour;
    s_tour = std::make_unique<Tour>(platform, app, folder);
    Tour* tour = s_tour.get();
    tour->Add([tour] { tour->SaveMain("main-window.png"); });
    tour->Add([tour] {
        for (int i = 0; i < 3; ++i) tour->Dispatch(ID_BACK);
    });
    tour->Add([tour] { tour->SaveMain("single-peal.png"); });
    tour->Add([tour] {
        tour->Activate(tour->m_app.m_pPealDoc);
        tour->WithDialog(ID_PEAL_MAIN, "peal-details.png");
    });
    tour->Add([tour] {
        if (tour->m_app.m_pChooser) tour->m_app.m_pChooser->OpenChooser(Persons(), "S", nullptr, "Person");
        tour->Activate(tour->m_app.m_pChooser);
    });
    tour->Add([tour] { tour->SaveMain("chooser-persons.png"); });
    tour->Add([tour] {
        MainWindow* main = tour->m_platform.GetMainWindow();
        main->ShowUserGuide();
        if (HelpWindow* help = main->GetHelpWindow()) {
            help->resize(900, 640);
            // The search text is set in this step and pictured in the next, which gives the
            // results time to appear.
            help->SearchBox()->setText(QStringLiteral("chooser"));
        }
    });
    tour->Add([tour] {
        MainWindow* main = tour->m_platform.GetMainWindow();
        HelpWindow* help = main->GetHelpWindow();
        tour->Save(help, "help-window.png");
        if (help) help->close();
    });
    tour->Add([tour] {
        // Leaves the chooser opened earlier before the analysis starts from the main document.
        tour->Dispatch(ID_CANCEL_CHOICE);
        tour->Activate(tour->m_app.m_pDoc);
        tour->WithDialog(
            ID_ANALYSE, "analyse-by.png",
            [](TemplateDialog& dialog) {
                // Date (m-y): the peals of each month of each year.
                if (auto* kind = qobject_cast<QAbstractButton*>(dialog.ControlWidget(kAnalyseKindButtons[9])))
                    kind->click();
            },
            true);
    });
    tour->Add([tour] { tour->SaveMain("analysis.png"); });
    tour->Add([tour] {
        // Both pointers are tested, since the analysis document exists only if the step before it
        // worked.
        tour->Activate(tour->m_app.m_pDoc && tour->m_app.m_pDoc->m_pAnalDoc ? tour->m_app.m_pDoc->m_pAnalDoc
                                                                            : nullptr);
        tour->Dispatch(ID_ANALYSIS_SWITCH);
    });
    tour->Add([tour] { tour->SaveMain("analysis-calendar.png"); });
    tour->Add([tour] {
        if (int chart = ChartCommand())
            tour->Dispatch(chart);
        else
            std::fprintf(stderr, "screenshots: the analysis window has no Chart command\n");
    });
    tour->Add([tour] {
        std::vector<QWidget*> charts = tour->m_platform.ChartWindows();
        // The newest chart is last in the list; an empty list becomes null, which Save reports.
        tour->Save(charts.empty() ? nullptr : charts.back(), "chart.png");
    });
    tour->Add([tour] {
        // The tour works on a copy: what it changed is not kept, and nothing asks.
        for (fw::DocTemplate* t : tour->m_app.GetDocTemplates())
            for (fw::Document* doc : t->GetDocuments()) {
                if (doc->IsModified())
                    std::fprintf(stderr, "screenshots: %s was changed\n", doc->GetTitle().c_str());
                // Cleared before the exit command, so that no question about saving stops the
                // program from ending.
                doc->SetModifiedFlag(false);
            }
        tour->Dispatch(ID_APP_EXIT);
        // Fires only if the event loop is still running five seconds later; the exit code 1 then
        // tells a calling script that the tour failed.
        QTimer::singleShot(5000, [] {
            std::fprintf(stderr, "screenshots: the program did not end\n");
            QCoreApplication::exit(1);
        });
    });
    tour->Next();
}

}  // namespace chimelog::gui
