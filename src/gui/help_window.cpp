/*
 * Shows the user's guide, a Markdown file, with a search bar above it. Typing runs Search, which
 * collects all matches as cursors in m_matches and makes the first one current; Step moves
 * m_current, and both end in ShowMatches, which redraws marks, count and buttons from those two
 * members. m_current is -1 exactly when there are no matches, so code that indexes m_matches tests
 * it first.
 */
#include "gui/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace chimelog::gui {

namespace {

// The guide's pictures are screenshots of whole windows: shown no wider than the text,
// so that the guide reads without scrolling sideways.
class GuideBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    static constexpr int kPictureWidth = 720;

    // Scales a wide picture as it is loaded: one of 1440 by 900 becomes 720 by 450. Narrower ones
    // are never enlarged, and other resources pass through unchanged.
    QVariant loadResource(int type, const QUrl& name) override {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::ImageResource || resource.isNull()) return resource;
        // The base class may give a decoded image or the file's raw bytes, so both forms are
        // accepted.
        QImage image = resource.typeId() == QMetaType::QImage ? resource.value<QImage>()
                                                              : QImage::fromData(resource.toByteArray());
        // Bytes that do not decode are handed on as they came.
        if (image.isNull()) return resource;
        if (image.width() > kPictureWidth)
            image = image.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
        return image;
    }
};

}  // namespace

// Looks first in the installed layout, beside the program's directory, then in a doc folder inside
// it. The path returned has its ".." and links resolved; it is empty when neither place has the
// file.
QString HelpWindow::FindGuide(const QString& programDir) {
    const QDir dir(programDir);
    for (const QString& place :
         {QStringLiteral("../share/doc/chimelog/user-guide.md"), QStringLiteral("doc/user-guide.md")}) {
        const QFileInfo guide(dir.filePath(place));
        if (guide.isFile()) return guide.canonicalFilePath();
    }
    return {};
}

HelpWindow::HelpWindow(const QString& guide, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_browser(new GuideBrowser(this)),
      m_search(new QLineEdit(this)),
      m_previous(new QPushButton(QStringLiteral("&Previous"), this)),
      m_next(new QPushButton(QStringLiteral("&Next"), this)),
      m_count(new QLabel(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("User's Guide"));
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenExternalLinks(true);
    m_search->setObjectName(QStringLiteral("HelpSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search the guide"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    // Room for a long count is kept from the start, so the search field does not change width as
    // the text changes.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("999 of 999")) + 8);

    auto* find = new QLabel(QStringLiteral("&Find:"), this);
    find->setBuddy(m_search);
    auto* bar = new QHBoxLayout;
    bar->addWidget(find);
    bar->addWidget(m_search, 1);
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    bar->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::Search);
    connect(m_next, &QPushButton::clicked, this, [this] { Step(1); });
    connect(m_previous, &QPushButton::clicked, this, [this] { Step(-1); });

    // The pictures' paths are relative to the guide.
    m_browser->setSearchPaths({QFileInfo(guide).absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(guide), QTextDocument::MarkdownResource);
    resize(860, 760);
    // With no search yet, this leaves the count blank and both buttons disabled.
    ShowMatches();
}

void HelpWindow::Search(const QString& text) {
    m_matches.clear();
    m_current = -1;
    if (!text.isEmpty()) {
        QTextDocument* doc = m_browser->document();
        // Each search starts after the end of the match before, so matches do not overlap: "aa" is
        // found once in "aaa". Upper and lower case count as the same.
        for (QTextCursor at = doc->find(text); !at.isNull(); at = doc->find(text, at))
            m_matches.push_back(at);
        if (!m_matches.empty()) m_current = 0;
    }
    ShowMatches();
}

void HelpWindow::Step(int direction) {
    if (m_matches.empty()) return;
    const int n = static_cast<int>(m_matches.size());
    // Wraps round at both ends. With 5 matches, a step back from 0 gives -1 % 5 = -1, then (-1 +
    // 5) % 5 = 4; the added n is needed because % keeps the minus sign in C++. A step on from 4
    // gives 0.
    m_current = ((m_current + direction) % n + n) % n;
    ShowMatches();
}

void HelpWindow::ShowMatches() {
    // Every place marked, the current one more strongly and scrolled into view.
    QList<QTextEdit::ExtraSelection> marks;
    for (std::size_t i = 0; i < m_matches.size(); ++i) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = m_matches[i];
        mark.format.setBackground(static_cast<int>(i) == m_current ? QColor(255, 150, 50)
                                                                   : QColor(255, 240, 120));
        mark.format.setForeground(Qt::black);
        marks.push_back(mark);
    }
    m_browser->setExtraSelections(marks);
    if (m_current >= 0) {
        QTextCursor at = m_matches[static_cast<std::size_t>(m_current)];
        // The selection is cleared on a copy, so that its highlight does not cover the mark; the
        // cursor in m_matches keeps its selection, which CurrentMatch reads.
        at.clearSelection();
        m_browser->setTextCursor(at);
        // The place found a third of the way down, with what leads up to it above.
        QScrollBar* bar = m_browser->verticalScrollBar();
        // cursorRect is measured from the top of the visible part, so it is read after
        // setTextCursor may have scrolled. With the bar at 1000, the cursor at 500 and a height of
        // 600, the new value is 1000 + 500 - 200 = 1300; the scroll bar keeps it within its range.
        bar->setValue(bar->value() + m_browser->cursorRect().top() - m_browser->viewport()->height() / 3);
    }
    m_count->setText(MatchText());
    // With one match there is nowhere else to go, though Enter still scrolls back to it.
    m_previous->setEnabled(m_matches.size() > 1);
    m_next->setEnabled(m_matches.size() > 1);
}

// Blank without a search text; otherwise counted from 1, so m_current 2 among 7 matches reads "3
// of 7".
QString HelpWindow::MatchText() const {
    if (m_search->text().isEmpty()) return {};
    if (m_matches.empty()) return QStringLiteral("Not found");
    return QStringLiteral("%1 of %2").arg(m_current + 1).arg(m_matches.size());
}

QString HelpWindow::CurrentMatch() const {
    return m_current >= 0 ? m_matches[static_cast<std::size_t>(m_current)].selectedText() : QString();
}

// Sees the search field's keys before the field does; returning true keeps them from it. Enter
// steps on and Shift+Enter back.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Step(key->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return true;
        }
        // Clearing the field emits textChanged, so Search removes the marks. Escape in an empty
        // field is not taken here and goes its usual way.
        if (key->key() == Qt::Key_Escape && !m_search->text().isEmpty()) {
            m_search->clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace chimelog::gui
