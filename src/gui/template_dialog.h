// TemplateDialog: a modal Qt dialog built from a framework Dialog's template. The
// controls sit on a grid as the template places them (a group box holds the controls
// inside its cells), OK and Cancel in a button row at the foot. The framework's Dialog
// keeps the controls' state: every user action is written into it and reported to it,
// and the widgets are refreshed from it after each, so that the dialog's own handlers
// and checks decide what happens.
#pragma once

#include <QDialog>
#include <map>

#include "framework/dialog.h"

class QAbstractButton;
class QDialogButtonBox;
class QGridLayout;

namespace chimelog::gui {

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TemplateDialog(fw::Dialog& dialog, QWidget* parent = nullptr);

    // Runs the dialog until the framework's Dialog has ended; returns its result.
    fw::DialogResult Run();

    // The widget of a control; nullptr when the template has none.
    QWidget* ControlWidget(int id) const;

    // Moves the framework's control state into the widgets.
    void LoadControls();
    // Escape, the close box and Cancel: the dialog's own Cancel decides.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    QWidget* MakeWidget(const fw::ControlTemplate& control, QWidget* parent);
    void Click(int id);
    void Notify(int id, fw::Notification code);
    void AfterAction();
    // A check that failed since the last action takes the focus to its control.
    void FocusNewFailure();
    int ControlOf(QObject* widget) const;

    fw::Dialog& m_dialog;
    std::map<int, QWidget*> m_widgets;
    QDialogButtonBox* m_buttons = nullptr;
    bool m_loading = false;
    int m_failuresShown = 0;
};

}  // namespace chimelog::gui
