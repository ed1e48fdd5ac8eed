// Every table of the demo at the window sizes people use: the smallest the
// window allows (1024x640), where a table may scroll sideways, a laptop's
// 1366x768, where no table scrolls, and 1920x1080, each with the sidebar
// open and collapsed. Each stop of the tour that opens a page with a table
// is walked the way a user walks it, then the table checks run on the
// settled page, with each table that scrolls also scrolled sideways to a
// few positions: every column in view drawn there (no blank strip), the
// pinned actions whole and narrow, no text broken inside a word, no value
// cut short, the cells of a row on one line, no button's label cut. At the smallest window each
// control of those pages is tapped once per kind, and every popup it opens is checked: inside the
// window, its close and confirm buttons in view, its texts whole. A picture of each goes under the
// build folder (table_fit/).
#include "support/render_checks.h"
#include "support/tour_case.h"

#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/modal_layer.h"
#include "app/widgets/painted_button.h"
#include "support/settle.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/bool_notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>

class TstTableFit : public TourTestCase
{
    Q_OBJECT

    void savePicture(QString name)
    {
        const QString dir = QStringLiteral(TABLE_FIT_DIR);
        QVERIFY(QDir().mkpath(dir));
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QVERIFY(view()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Walks the stop's steps; false (with the test failed) when one fails.
    bool open(const TourStop &stop, QSize size)
    {
        signIn(QString::fromLatin1(stop.role), size);
        if (QTest::currentTestFailed())
            return false;
        if (!tapEntry(QString::fromLatin1(stop.entry))) {
            QTest::qFail("the entry is missing", __FILE__, __LINE__);
            return false;
        }
        const auto settled = [this] {
            const QStringList waiting = settle();
            return QTest::qVerify(waiting.isEmpty(),
                                  "settled",
                                  qPrintable(waiting.join(QStringLiteral(", "))),
                                  __FILE__,
                                  __LINE__);
        };
        if (!QTest::qWaitFor([this] { return topRouteName() != DashboardRoute::name(); }, 15000) ||
            !settled())
            return false;
        for (const QString &key :
             QString::fromLatin1(stop.tiles).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!tapTile(key) || !settled())
                return false;
        }
        const QString tap = QString::fromLatin1(stop.tap);
        if (!tap.isEmpty()) {
            const QString list = topRouteName();
            if (!tapControl(tap) ||
                !QTest::qWaitFor([&] { return topRouteName() != list; }, 15000) || !settled())
                return false;
        }
        return topRouteName() == stop.page();
    }

    // The stops whose page holds a table, each at the sizes given.
    static void tableStops(const QList<QSize> &sizes)
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<QSize>("size");
        const QList<TourStop> &stops = TourRoutes::stops();
        for (int i = 0; i < stops.size(); ++i) {
            const TourStop &stop = stops.at(i);
            // The administrator meets every table; the portals hold none.
            if (qstrcmp(stop.role, "BPR_ADMIN") != 0 || stop.outcome != TourStop::Outcome::Opens ||
                stop.page() == AppWebviewDetailRoute::name())
                continue;
            for (const QSize size : sizes) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3")
                                             .arg(QLatin1String(stop.name))
                                             .arg(size.width())
                                             .arg(size.height())))
                    << i << size;
            }
        }
    }

    // Where each shown table stands in the window, sideways, and whether a
    // scroll area around it shows its vertical bar.
    struct Places
    {
        QList<QPair<int, int>> spans;
        bool barShown = false;
    };
    Places places() const
    {
        Settle::all();
        Places places;
        for (const Datatable *table : view()->findChildren<Datatable *>()) {
            if (!table->isVisibleTo(view()))
                continue;
            places.spans << qMakePair(table->mapTo(view(), QPoint(0, 0)).x(), table->width());
            for (const QWidget *up = table->parentWidget(); up; up = up->parentWidget()) {
                if (const auto *area = qobject_cast<const QScrollArea *>(up))
                    places.barShown = places.barShown || area->verticalScrollBar()->isVisible();
            }
        }
        return places;
    }

    // The kind of a control: its name without a row's number ("lbbprViewButton").
    static QString kindOf(const QWidget *control)
    {
        static const QRegularExpression number(QStringLiteral("\\d+$"));
        return control->objectName().remove(number);
    }

    // The next control of the page, of a kind not tried yet, that may open a
    // popup: a visible, enabled control of the page's own content (not the
    // frame's bars, sidebar, action header or help button) that takes a tap.
    QWidget *nextOpener(const QSet<QString> &tried)
    {
        QWidget *page = currentPage();
        if (!page)
            return nullptr;
        QWidget *content = page->findChild<QWidget *>(QStringLiteral("globalLayoutContent"));
        QWidget *root = content ? content : page;
        const auto inFrame = [root](const QWidget *widget) {
            for (const QWidget *up = widget; up && up != root; up = up->parentWidget()) {
                if (up->objectName() == QLatin1String("globalActionHeader") ||
                    up->inherits("TutorialFloatingButton"))
                    return true;
            }
            return false;
        };
        for (QWidget *control : root->findChildren<QWidget *>()) {
            if (control->objectName().isEmpty() || tried.contains(kindOf(control)) ||
                !control->isVisibleTo(view()) || !control->isEnabled() ||
                !RenderChecks::isControl(control) || qobject_cast<QLineEdit *>(control) ||
                qobject_cast<QTextEdit *>(control) || qobject_cast<QPlainTextEdit *>(control) ||
                qobject_cast<QAbstractScrollArea *>(control) || inFrame(control))
                continue;
            // Out of the page's view: the user scrolls to it first.
            for (QWidget *up = control->parentWidget(); up && up != root; up = up->parentWidget()) {
                if (auto *area = qobject_cast<QScrollArea *>(up)) {
                    area->ensureWidgetVisible(control);
                    break;
                }
            }
            Settle::all();
            if (RenderChecks::visibleRect(control).isEmpty())
                continue;
            return control;
        }
        return nullptr;
    }

    // What the window shows beside the page: its modal dialog on top and its
    // windows of their own (menus, pickers, panels).
    QList<QWidget *> shownPopups() const
    {
        QList<QWidget *> shown = RenderChecks::visiblePopups(view());
        if (QWidget *dialog = topDialog())
            shown.prepend(dialog);
        return shown;
    }

    // The faults of a popup: outside the window, a button no one can reach,
    // a text cut short.
    QStringList popupFaults(const QWidget *popup) const
    {
        QStringList faults;
        const QRect area = RenderChecks::globalRect(view());
        const QRect at = RenderChecks::globalRect(popup);
        if (!area.contains(at))
            faults << QStringLiteral("%1 at %2,%3 %4x%5 is not inside the window")
                          .arg(popup->objectName())
                          .arg(at.x() - area.x())
                          .arg(at.y() - area.y())
                          .arg(at.width())
                          .arg(at.height());
        faults += RenderChecks::unreachableButtons(popup, area);
        // Its close and confirm buttons show as it opens, without scrolling.
        static const QRegularExpression closeOrConfirm(
            QStringLiteral("(Close|Cancel|Ok|Oke|Confirm|Send|Submit)(Button)?$"));
        for (const QAbstractButton *button : popup->findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(popup) ||
                !(button->inherits("CloseIconButton") ||
                  closeOrConfirm.match(button->objectName()).hasMatch()))
                continue;
            const QRect whole = RenderChecks::globalRect(button);
            if (RenderChecks::visibleRect(button) != whole || !area.contains(whole))
                faults << QStringLiteral("%1 of %2 is out of view as it opens")
                              .arg(RenderChecks::describeAt(button), popup->objectName());
        }
        faults += RenderChecks::cutLabels(popup);
        return faults;
    }

    // Leaves the popups opened since `before`: Escape, as a user does; what
    // Escape leaves open is closed.
    void closePopups(const QList<QWidget *> &before)
    {
        for (QWidget *popup : shownPopups()) {
            if (before.contains(popup))
                continue;
            QPointer<QWidget> open(popup);
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && popup->isAncestorOf(focus) ? focus : popup, Qt::Key_Escape);
            settle(true);
            if (open && open->isVisible()) {
                if (open == topDialog())
                    view()->modalLayer()->closeDialog(open);
                else
                    open->close();
            }
        }
        // A file dialog a control opened, on the screen of its own.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
                dialog->reject();
        }
        settle(true);
    }

    // Opens or collapses the sidebar from the page's action header; false
    // (with the test failed) when it does not.
    bool setSidebarOpen(bool open)
    {
        if (GlobalLayoutState::isSidebarExpanded().value() == open)
            return true;
        QWidget *page = currentPage();
        auto *header = page ? page->findChild<GlobalActionHeader *>() : nullptr;
        if (!QTest::qVerify(header, "header", "the page has no action header", __FILE__, __LINE__))
            return false;
        header->toggleButton()->click();
        Settle::all(); // the sidebar's width animation ends
        return QTest::qVerify(GlobalLayoutState::isSidebarExpanded().value() == open,
                              "sidebar",
                              "the sidebar did not follow its toggle",
                              __FILE__,
                              __LINE__);
    }

    void prepare() override
    {
        TourTestCase::prepare();
        // The sidebar's state outlives the window: each row starts open.
        GlobalLayoutState::isSidebarExpanded().setValue(true);
    }

private Q_SLOTS:

    void tablesShowWhole_data()
    {
        tableStops({QSize(1024, 640), QSize(1366, 768), QSize(1920, 1080)});
    }
    void tablesShowWhole()
    {
        QFETCH(int, stop);
        QFETCH(QSize, size);
        QVERIFY(open(TourRoutes::stops().at(stop), size));
        QStringList faults;
        for (const bool sidebarOpen : {true, false}) {
            QVERIFY(setSidebarOpen(sidebarOpen));
            const QString sidebar =
                sidebarOpen ? QStringLiteral("sidebar open") : QStringLiteral("sidebar collapsed");
            savePicture(QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(' ') + sidebar);
            for (const QString &fault : RenderChecks::sweptTableFaults(view()))
                faults << sidebar + QStringLiteral(": ") + fault;
            // The page's buttons show their labels whole, never closed with
            // an ellipsis for want of room.
            for (const PaintedButton *button : view()->findChildren<PaintedButton *>()) {
                if (button->isVisibleTo(view()) && !button->text().isEmpty() &&
                    button->width() + 1 < button->sizeHint().width())
                    faults << sidebar + QStringLiteral(": %1 shows %2 px of the %3 its label needs")
                                            .arg(RenderChecks::describeAt(button))
                                            .arg(button->width())
                                            .arg(button->sizeHint().width());
            }
            // A picture halfway along each table that scrolls sideways.
            for (Datatable *table : view()->findChildren<Datatable *>()) {
                QScrollBar *position = table->horizontalScrollBar();
                if (!table->isVisibleTo(view()) || position->maximum() <= 0)
                    continue;
                position->setValue(position->maximum() / 2);
                savePicture(QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(' ') +
                            sidebar + QStringLiteral(" scrolled halfway"));
                position->setValue(0);
                break;
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every popup a page opens, at the smallest window: each control of the
    // page is tapped once per kind (a row's buttons count once), and what
    // opens, a dialog, menu, picker or panel, lies inside the window with its
    // buttons in reach and its texts whole; then Escape leaves it. A control
    // that leads to another page is followed back.
    void popupsFitTheSmallestWindow_data() { tableStops({QSize(1024, 640)}); }
    void popupsFitTheSmallestWindow()
    {
        QFETCH(int, stop);
        QFETCH(QSize, size);
        QVERIFY(open(TourRoutes::stops().at(stop), size));
        const QString page = topRouteName();
        QSet<QString> tried;
        QStringList faults;
        int opened = 0;
        while (QWidget *control = nextOpener(tried)) {
            const QString kind = kindOf(control);
            tried << kind;
            const QList<QWidget *> before = shownPopups();
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            settle(true);
            // The popup's rows come with its own read: on a loaded machine
            // their layout may still be posted when the reads are all in.
            Settle::all();
            for (const QWidget *popup : shownPopups()) {
                if (before.contains(const_cast<QWidget *>(popup)))
                    continue;
                ++opened;
                for (const QString &fault : popupFaults(popup))
                    faults << kind + QStringLiteral(": ") + fault;
                savePicture(QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(' ') + kind);
            }
            closePopups(before);
            if (topRouteName() != page) {
                AppNavigator::instance().goBack();
                settle(true);
                closePopups({});
                if (topRouteName() != page)
                    break;
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        qDebug("%d popups of %d kinds of control", opened, int(tried.size()));
    }

    // A page's scroll bar comes with rows that load and goes with a window
    // tall enough for them (or a filter that empties the list): the table's
    // columns stand where they stood, nothing moves sideways under the
    // pointer.
    void columnsStayAsTheScrollBarGoes_data() { tableStops({QSize(1366, 768)}); }
    void columnsStayAsTheScrollBarGoes()
    {
        QFETCH(int, stop);
        QFETCH(QSize, size);
        QVERIFY(open(TourRoutes::stops().at(stop), size));
        const Places withBar = places();
        if (withBar.spans.isEmpty())
            QSKIP("the page shows no table");
        if (!withBar.barShown)
            QSKIP("the page fits the window without a scroll bar");
        view()->resize(size.width(), 2400);
        const Places without = places();
        if (without.barShown)
            QSKIP("the page needs a scroll bar even in a window 2400 px tall");
        QCOMPARE(without.spans, withBar.spans);
    }
};

QTEST_MAIN(TstTableFit)
#include "tst_table_fit.moc"
