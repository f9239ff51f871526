// The GUI tests run with one QApplication on Qt's offscreen platform unless another is asked for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace {

// A modal window that a test left open (a failed check inside the code that was to answer it)
// would keep the test waiting in that window's event loop until ctest's timeout. A test that
// has run for minutes with a modal window up fails instead, and the window is closed so that
// the test can go on to its end.
class ModalWatchdog : public ::testing::EmptyTestEventListener {
public:
    static constexpr qint64 kLimitMs = 120000;

    void OnTestStart(const ::testing::TestInfo&) override {
        m_started.start();
        m_timer = new QTimer;
        QObject::connect(m_timer, &QTimer::timeout, [this] { Check(); });
        m_timer->start(2000);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        delete m_timer;
        m_timer = nullptr;
    }

private:
    void Check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_started.elapsed() < kLimitMs) return;
        ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString() << "\" was left open";
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QElapsedTimer m_started;
    QTimer* m_timer = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalWatchdog);
    const int result = RUN_ALL_TESTS();
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
