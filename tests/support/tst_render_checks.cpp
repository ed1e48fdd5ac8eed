#include "app/components/shared/tutorial_floating_button.h"
#include "support/component_env.h"
#include "support/render_checks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

/*
 * The picture checks themselves: each fails on the fault it is for, and stays
 * quiet on the same widgets laid out soundly, so a render test that passes
 * says something.
 */
class TestRenderChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    QWidget *window()
    {
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("checkedWindow"));
        m_window->setGeometry(0, 0, 400, 300);
        return m_window.get();
    }

    bool show()
    {
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }
    void cleanup() { m_window.reset(); }

    // The help button over a control fails; beside it, under a dialog drawn
    // above it, or over a plain surface, it does not.
    void helpButtonOverControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("raisedOverHelp");
        QTest::addColumn<bool>("fails");
        const QPoint under(330, 230);
        QTest::newRow("button under it") << "button" << under << false << true;
        QTest::newRow("field under it") << "field" << under << false << true;
        QTest::newRow("button beside it") << "button" << QPoint(10, 10) << false << false;
        QTest::newRow("button drawn over it") << "button" << under << true << false;
        QTest::newRow("plain surface under it") << "surface" << under << false << false;
    }
    void helpButtonOverControls()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, at);
        QFETCH(bool, raisedOverHelp);
        QFETCH(bool, fails);
        QWidget *w = window();
        QWidget *widget = nullptr;
        if (control == QLatin1String("button"))
            widget = new QPushButton(QStringLiteral("Kirim"), w);
        else if (control == QLatin1String("field"))
            widget = new QLineEdit(w);
        else
            widget = new QWidget(w);
        widget->setGeometry(QRect(at, QSize(60, 30)));
        auto *help = new TutorialFloatingButton(w);
        help->adjustSize();
        help->move(400 - help->width() - 24, 300 - help->height() - 24);
        if (raisedOverHelp)
            widget->raise();
        QVERIFY(show());
        QCOMPARE(!RenderChecks::helpButtonFaults(w).isEmpty(), fails);
    }

    // A child out of the window fails; content that its scroll area can
    // reach does not; content past a side the area cannot scroll fails.
    void cutWidgets_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("fails");
        QTest::newRow("inside") << "inside" << false;
        QTest::newRow("past the right edge") << "pastRight" << true;
        QTest::newRow("past the bottom") << "pastBottom" << true;
        QTest::newRow("tall content that scrolls") << "scrollsDown" << false;
        QTest::newRow("wide content with no sideways bar") << "cutSideways" << true;
    }
    void cutWidgets()
    {
        QFETCH(QString, layout);
        QFETCH(bool, fails);
        QWidget *w = window();
        if (layout == QLatin1String("inside") || layout == QLatin1String("pastRight") ||
            layout == QLatin1String("pastBottom")) {
            auto *button = new QPushButton(QStringLiteral("Simpan"), w);
            const QPoint at = layout == QLatin1String("pastRight")    ? QPoint(360, 10)
                              : layout == QLatin1String("pastBottom") ? QPoint(10, 280)
                                                                      : QPoint(10, 10);
            button->setGeometry(QRect(at, QSize(80, 30)));
        } else {
            auto *scroll = new QScrollArea(w);
            scroll->setGeometry(0, 0, 400, 300);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto *content = new QWidget;
            content->setMinimumSize(layout == QLatin1String("scrollsDown") ? QSize(300, 900)
                                                                           : QSize(700, 200));
            scroll->setWidget(content);
        }
        QVERIFY(show());
        QCOMPARE(!RenderChecks::cutWidgetFaults(w).isEmpty(), fails);
    }

    // A popup window partly outside the window fails.
    void popupsInside_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("fails");
        QTest::newRow("inside") << QPoint(50, 50) << false;
        QTest::newRow("past the bottom") << QPoint(50, 250) << true;
        QTest::newRow("past the right") << QPoint(350, 50) << true;
    }
    void popupsInside()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, fails);
        QWidget *w = window();
        QVERIFY(show());
        QWidget popup(nullptr, Qt::Popup);
        popup.resize(100, 100);
        popup.move(w->mapToGlobal(at));
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QCOMPARE(!RenderChecks::popupFaults(w).isEmpty(), fails);
        popup.close();
    }
};

QTEST_MAIN(TestRenderChecks)
#include "tst_render_checks.moc"
