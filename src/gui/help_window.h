// HelpWindow: the user's guide inside the program. It shows the guide's Markdown with
// its pictures, and finds text in it: typing in the search box marks every place the
// text occurs and goes to the first; Enter, or Next, goes on to the next one and
// Shift+Enter, or Previous, back, round from the end to the start.
#pragma once

#include <QString>
#include <QTextCursor>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace chimelog::gui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // guide: the path of user-guide.md; its pictures lie beside it, under images/.
    explicit HelpWindow(const QString& guide, QWidget* parent = nullptr);

    // Where the guide of the program in programDir lies: beside the installed program
    // (prefix/share/doc/chimelog), else in the build tree (the doc folder the build
    // copies next to the program). Empty when neither has it.
    static QString FindGuide(const QString& programDir);

    QTextBrowser* Browser() const { return m_browser; }
    QLineEdit* SearchBox() const { return m_search; }
    // "3 of 12", "Not found", or empty while the box is empty.
    QString MatchText() const;
    // The text of the place found now; empty when none.
    QString CurrentMatch() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search(const QString& text);
    void Step(int direction);
    void ShowMatches();

    QTextBrowser* m_browser;
    QLineEdit* m_search;
    QPushButton* m_previous;
    QPushButton* m_next;
    QLabel* m_count;
    std::vector<QTextCursor> m_matches;
    int m_current = -1;
};

}  // namespace chimelog::gui
