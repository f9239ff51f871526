/*
 * Builds Qt widgets from a dialog template and runs them as a modal window over the framework's
 * dialog object. Build makes the widgets once, and LoadControls then copies texts, checks, lists
 * and enabled states into them. A user action goes the other way: a signal or focus event reaches
 * the framework's dialog, and AfterAction then either closes the window or loads the widgets
 * again. m_loading is set during a load, so that changes made by the program are not taken for the
 * user's.
 */
#include "gui/template_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/standard_commands.h"
#include "gui/app_icon.h"
#include "gui/text_conversion.h"

namespace chimelog::gui {

namespace {

bool IsEditKind(fw::ControlKind kind) {
    return kind == fw::ControlKind::Edit || kind == fw::ControlKind::ReadOnlyEdit ||
           kind == fw::ControlKind::MultiLineEdit;
}

// Whether c's cells all lie within box's, shared edges counting as inside. For a box at row 2
// spanning 4 rows, a control at row 5 spanning 1 fits (6 <= 6), one spanning 2 does not (7 > 6).
bool Inside(const fw::ControlTemplate& box, const fw::ControlTemplate& c) {
    return c.row >= box.row && c.row + c.rowSpan <= box.row + box.rowSpan && c.column >= box.column &&
           c.column + c.columnSpan <= box.column + box.columnSpan;
}

// A multi-line edit's text has CR LF line ends in the program, LF in Qt.
QString ToWidgetText(const std::string& text, bool multiLine) {
    QString t = ToQString(text);
    if (multiLine) t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

std::string FromWidgetText(QString text, bool multiLine) {
    if (multiLine) {
        // Existing CR LF pairs are reduced first, or the next step would turn each into CR CR LF.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return ToBytes(text);
}

}  // namespace

// The widgets must exist before LoadControls looks them up. Only a reference to the dialog is
// kept, so it must outlive this window.
TemplateDialog::TemplateDialog(fw::Dialog& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog) {
    setWindowTitle(ToQString(dialog.GetCaption()));
    setSizeGripEnabled(false);
    Build();
    LoadControls();
}

QWidget* TemplateDialog::ControlWidget(int id) const {
    auto it = m_widgets.find(id);
    return it == m_widgets.end() ? nullptr : it->second;
}

// Searches the map by widget; 0 means a widget that is no recorded control, which eventFilter
// takes as nothing to report.
int TemplateDialog::ControlOf(QObject* widget) const {
    for (const auto& [id, w] : m_widgets)
        if (w == widget) return id;
    return 0;
}

// Goes over the template twice, group boxes first, since a control may stand before its box in the
// template and still lie inside it.
void TemplateDialog::Build() {
    const auto& controls = m_dialog.GetTemplate().controls;
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    outer->addLayout(grid);

    // Group boxes first: the controls that lie in a box's cells go on its own grid.
    std::map<std::size_t, QGridLayout*> boxGrids;
    std::vector<const fw::ControlTemplate*> boxes;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& c = controls[i];
        if (c.kind != fw::ControlKind::GroupBox) continue;
        auto* box = new QGroupBox(ToQString(c.label), this);
        auto* boxGrid = new QGridLayout(box);
        boxGrid->setVerticalSpacing(4);
        grid->addWidget(box, c.row, c.column, c.rowSpan, c.columnSpan);
        boxGrids[i] = boxGrid;
        boxes.push_back(&c);
        // Controls with IDC_STATIC stay out of the map, so LoadControls does not find them and
        // leaves them as built.
        if (c.id != fw::IDC_STATIC) m_widgets[c.id] = box;
    }

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QLabel* pendingLabel = nullptr;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& c = controls[i];
        if (c.kind == fw::ControlKind::GroupBox) continue;
        if (c.kind == fw::ControlKind::OkButton || c.kind == fw::ControlKind::CancelButton) {
            auto* button = new QPushButton(ToQString(c.label), this);
            (c.kind == fw::ControlKind::OkButton ? ok : cancel) = button;
            m_widgets[c.id] = button;
            const int id = c.id;
            connect(button, &QPushButton::clicked, this, [this, id] { Click(id); });
            continue;
        }
        // The innermost box that holds the control, if any.
        QGridLayout* target = grid;
        const fw::ControlTemplate* holder = nullptr;
        for (const auto& [index, boxGrid] : boxGrids) {
            const auto& box = controls[index];
            // A box replaces the current holder only when it lies inside it, so the innermost of
            // nested boxes wins whatever their order in the template.
            if (Inside(box, c) && (!holder || Inside(*holder, box))) {
                holder = &box;
                target = boxGrid;
            }
        }
        QWidget* parent = target == grid ? static_cast<QWidget*>(this) : target->parentWidget();
        QWidget* widget = MakeWidget(c, parent);
        // Template cells count from the dialog's corner, a box's grid from the box's own: a
        // control at row 5 in a box at row 3 goes to row 2.
        const int row = holder ? c.row - holder->row : c.row;
        const int column = holder ? c.column - holder->column : c.column;
        Qt::Alignment align =
            c.kind == fw::ControlKind::StaticText ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment();
        target->addWidget(widget, row, column, c.rowSpan, c.columnSpan, align);
        if (c.id != fw::IDC_STATIC) m_widgets[c.id] = widget;
        // A label names the control that follows it.
        if (pendingLabel && c.kind != fw::ControlKind::StaticText) pendingLabel->setBuddy(widget);
        // Another kind of control placed here clears the label, so it is tied only to its direct
        // follower, which gets the focus when the label's shortcut key is pressed.
        pendingLabel = c.kind == fw::ControlKind::StaticText ? static_cast<QLabel*>(widget) : nullptr;
    }

    if (ok || cancel) {
        m_buttons = new QDialogButtonBox(this);
        if (ok) {
            m_buttons->addButton(ok, QDialogButtonBox::AcceptRole);
            // Lets Enter press OK from the fields. The push buttons made by MakeWidget have
            // autoDefault off, so having the focus does not make them the default instead.
            ok->setDefault(true);
            ok->setAutoDefault(true);
        }
        if (cancel) m_buttons->addButton(cancel, QDialogButtonBox::RejectRole);
        outer->addSpacing(4);
        outer->addWidget(m_buttons);
    }
    // The window keeps to the layout's size hint: the user cannot resize it, and it follows when a
    // reload changes the length of a text.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

// Makes the widget for one control and connects the user's changes to the framework's dialog. The
// handlers of edits and lists store the new value first and notify second, so that the dialog's
// own handler reads the new state.
QWidget* TemplateDialog::MakeWidget(const fw::ControlTemplate& c, QWidget* parent) {
    const int id = c.id;
    const QString label = ToQString(c.label);
    QWidget* widget = nullptr;
    switch (c.kind) {
        case fw::ControlKind::StaticText: {
            auto* l = new QLabel(label, parent);
            l->setTextFormat(Qt::PlainText);
            widget = l;
            break;
        }
        case fw::ControlKind::Edit:
        case fw::ControlKind::ReadOnlyEdit: {
            auto* e = new QLineEdit(parent);
            e->setReadOnly(c.kind == fw::ControlKind::ReadOnlyEdit);
            // The width follows the text limit within 4 to 36 characters: a limit of 2 gives 4,
            // one of 60 gives 36, and no limit gives 20.
            const int chars = c.textLimit > 0 ? std::clamp(c.textLimit, 4, 36) : 20;
            e->setMinimumWidth(e->fontMetrics().averageCharWidth() * chars + 12);
            connect(e, &QLineEdit::textEdited, this, [this, id, e](const QString& text) {
                if (m_loading) return;
                m_dialog.SetItemText(id, ToBytes(text));
                Notify(id, fw::Notification::Change);
                (void)e;
            });
            widget = e;
            break;
        }
        case fw::ControlKind::MultiLineEdit: {
            auto* e = new QPlainTextEdit(parent);
            e->setTabChangesFocus(true);
            const QFontMetrics fm = e->fontMetrics();
            // Two lines of text per grid row, but at least three: a span of 1 gives 3 lines, a
            // span of 4 gives 8.
            e->setMinimumSize(fm.averageCharWidth() * 44, fm.lineSpacing() * std::max(3, c.rowSpan * 2) + 10);
            connect(e, &QPlainTextEdit::textChanged, this, [this, id, e] {
                // setPlainText raises textChanged too, so without this test LoadControls would
                // report its own changes as the user's.
                if (m_loading) return;
                m_dialog.SetItemText(id, FromWidgetText(e->toPlainText(), true));
                Notify(id, fw::Notification::Change);
            });
            widget = e;
            break;
        }
        case fw::ControlKind::CheckBox: {
            auto* b = new QCheckBox(label, parent);
            connect(b, &QCheckBox::clicked, this, [this, id] { Click(id); });
            widget = b;
            break;
        }
        case fw::ControlKind::RadioButtonFirst:
        case fw::ControlKind::RadioButton: {
            auto* b = new QRadioButton(label, parent);
            // The dialog keeps the groups; Qt's own exclusivity would cross groups that share a parent.
            b->setAutoExclusive(false);
            connect(b, &QRadioButton::clicked, this, [this, id] { Click(id); });
            widget = b;
            break;
        }
        case fw::ControlKind::DropDownList: {
            auto* combo = new QComboBox(parent);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combo->setMinimumContentsLength(12);
            // activated comes only from a choice by the user, even of the entry already shown;
            // currentIndexChanged would also fire when LoadControls sets the index.
            connect(combo, &QComboBox::activated, this, [this, id](int index) {
                if (m_loading) return;
                m_dialog.SetSelection(id, index);
                Notify(id, fw::Notification::SelChange);
            });
            widget = combo;
            break;
        }
        case fw::ControlKind::PushButton:
        case fw::ControlKind::OkButton:
        case fw::ControlKind::CancelButton: {
            auto* b = new QPushButton(label, parent);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, id] { Click(id); });
            widget = b;
            break;
        }
        case fw::ControlKind::GroupBox:
            widget = new QGroupBox(label, parent);
            break;
        case fw::ControlKind::Icon: {
            auto* l = new QLabel(parent);
            l->setPixmap(AppIcon().pixmap(QSize(48, 48)));
            widget = l;
            break;
        }
    }
    if (IsEditKind(c.kind) || c.kind == fw::ControlKind::DropDownList) widget->installEventFilter(this);
    return widget;
}

void TemplateDialog::LoadControls() {
    m_loading = true;
    for (const auto& c : m_dialog.GetTemplate().controls) {
        QWidget* widget = ControlWidget(c.id);
        if (!widget || !m_dialog.HasControl(c.id)) continue;
        widget->setEnabled(m_dialog.IsControlEnabled(c.id));
        const std::string text = m_dialog.GetItemText(c.id);
        switch (c.kind) {
            case fw::ControlKind::StaticText:
                static_cast<QLabel*>(widget)->setText(ToQString(text));
                break;
            case fw::ControlKind::Edit:
            case fw::ControlKind::ReadOnlyEdit: {
                auto* e = static_cast<QLineEdit*>(widget);
                const int limit = m_dialog.GetTextLimit(c.id);
                // The limit holds while typing; a longer text set by the program shows whole,
                // so that the dialog's own check can name it.
                const QString t = ToQString(text);
                // Set before the text, since QLineEdit cuts off what exceeds its maximum. With a
                // limit of 10 and a stored text of 14 the maximum is 14; once the user has
                // shortened it to 12, the next load lowers the maximum to 12.
                e->setMaxLength(limit > 0 ? std::max<int>(limit, static_cast<int>(t.size())) : 32767);
                // setText moves the cursor to the end, so doing it after each key would disturb
                // typing in the middle.
                if (e->text() != t) e->setText(t);
                break;
            }
            case fw::ControlKind::MultiLineEdit: {
                auto* e = static_cast<QPlainTextEdit*>(widget);
                const QString t = ToWidgetText(text, true);
                if (e->toPlainText() != t) e->setPlainText(t);
                break;
            }
            case fw::ControlKind::CheckBox:
            case fw::ControlKind::RadioButtonFirst:
            case fw::ControlKind::RadioButton: {
                auto* b = static_cast<QAbstractButton*>(widget);
                b->setText(ToQString(text));
                // The click has already toggled the widget; this puts it to what the dialog holds,
                // which is also how the other radio buttons of a group go off.
                b->setChecked(m_dialog.GetCheck(c.id) != 0);
                break;
            }
            case fw::ControlKind::DropDownList: {
                auto* combo = static_cast<QComboBox*>(widget);
                const auto& items = m_dialog.GetListItems(c.id);
                QStringList wanted;
                for (const auto& item : items) wanted << ToQString(item);
                QStringList shown;
                for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
                if (shown != wanted) {
                    combo->clear();
                    combo->addItems(wanted);
                }
                combo->setCurrentIndex(m_dialog.GetSelection(c.id));
                break;
            }
            case fw::ControlKind::PushButton:
            case fw::ControlKind::OkButton:
            case fw::ControlKind::CancelButton:
                static_cast<QAbstractButton*>(widget)->setText(ToQString(text));
                break;
            case fw::ControlKind::GroupBox:
            case fw::ControlKind::Icon:
                break;
        }
    }
    m_loading = false;
}

// Drops clicks that come during a load or after the end. ClickControl may itself end the dialog,
// which AfterAction then finds.
void TemplateDialog::Click(int id) {
    if (m_loading || m_dialog.IsEnded()) return;
    m_dialog.ClickControl(id);
    AfterAction();
}

void TemplateDialog::Notify(int id, fw::Notification code) {
    if (m_loading || m_dialog.IsEnded()) return;
    m_dialog.Notify(id, code);
    AfterAction();
}

// Every reported action finishes here. An ended dialog closes the window without a reload; an open
// one is reloaded whole, since its handlers may have changed controls other than the one used.
void TemplateDialog::AfterAction() {
    if (m_dialog.IsEnded()) {
        done(static_cast<int>(m_dialog.GetResult()));
        return;
    }
    LoadControls();
    FocusNewFailure();
}

void TemplateDialog::FocusNewFailure() {
    // Once per failed check: from then on the user types and moves on freely.
    const int failures = m_dialog.GetFailureCount();
    // Counts are compared, not control ids, so a second failure of the same control takes the
    // focus again.
    if (failures == m_failuresShown) return;
    // Stored before setFocus, whose focus events can come back through eventFilter and Notify to
    // this method and would otherwise repeat the move.
    m_failuresShown = failures;
    if (QWidget* widget = ControlWidget(m_dialog.GetFailedControl())) {
        widget->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(widget)) e->selectAll();
        if (auto* e = qobject_cast<QPlainTextEdit*>(widget)) e->selectAll();
    }
}

void TemplateDialog::reject() {
    if (m_dialog.IsEnded()) {
        QDialog::reject();
        return;
    }
    if (m_dialog.HasControl(fw::IDCANCEL)) {
        Click(fw::IDCANCEL);
    } else {
        // Without a Cancel control in the template OnCancel is called directly; the window stays
        // open if that does not end the dialog.
        m_dialog.OnCancel();
        AfterAction();
    }
}

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event) {
    if (!m_loading && (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)) {
        if (int id = ControlOf(watched)) {
            // The focus leaving with the window (for a message box of the dialog's own check,
            // or another program) is no move between controls.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
            Notify(id, event->type() == QEvent::FocusOut ? fw::Notification::KillFocus
                                                         : fw::Notification::SetFocus);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The result comes from the framework's dialog, not from exec(). A dialog that has already ended
// is not shown at all.
fw::DialogResult TemplateDialog::Run() {
    if (m_dialog.IsEnded()) return m_dialog.GetResult();
    exec();
    // If the window closed in some other way, the dialog is ended as cancelled, so that there is a
    // result to return.
    if (!m_dialog.IsEnded()) m_dialog.EndDialog(fw::DialogResult::Cancel);
    return m_dialog.GetResult();
}

}  // namespace chimelog::gui
