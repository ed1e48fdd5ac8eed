/*
 * Renders the credit activity pages off real view models and saves each state as a PNG, once per
 * window size. Every picture goes through shoot(), which settles the layout, runs the shared
 * checks on the window and then writes the file; shootEnd() only adds the scrolling around it.
 * render() waits for loaded data before a shot and opens a legend after the plain page is
 * pictured, because the dialog stays open until its window is destroyed.
 */
#include "app/components/shared/modal_layer.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_vm.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_screen.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "credit_activity_fixture.h"
#include "support/render_checks.h"
#include "support/signed_in_window.h"
#include "support/table_checks.h"

#include <QAbstractButton>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

/*
 * Pictures of both lists (every badge and action on page 1), both details (a
 * page with every file status and the files lacking fields), the two legends
 * and an empty session, at the usual sizes and the window's minimum. Each
 * shot also checks that no text is cut and that dialogs stay in the window.
 */
class TestCreditActivityRender : public BackendTestCase
{
    Q_OBJECT

private:
    void prepare() override
    {
        CreditActivityTest::resetSamples(backend());
        CreditActivityTest::signIn(env());
    }

    static QString dir()
    {
        // The macro must expand to a string literal. A failed mkpath is not reported here; it
        // shows up later as a failed save in shoot().
        const QString path = QStringLiteral(CREDIT_ACTIVITY_RENDER_DIR);
        QDir().mkpath(path);
        return path;
    }

    // The page scrolled to its end: the last rows and the pager.
    static bool shootEnd(SignedInWindow &window, const QString &name)
    {
        auto *scroll = window.window->findChild<QScrollArea *>(QStringLiteral("activityScroll"));
        if (!scroll)
            return false;
        // Pending layouts are applied first, as the scroll bar's maximum is only right once the
        // content has its final height.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const bool shot = shoot(window, name);
        // Back to the top, so that a legend shot taken next shows the start of the page behind the
        // dialog.
        scroll->verticalScrollBar()->setValue(0);
        return shot;
    }

    static bool shoot(SignedInWindow &window, const QString &name)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        CHECK_SHOT(window.window.get());
        // The row's tag ends the file name, which keeps the sizes apart: "slik_detail_empty" at
        // 1024x640 becomes slik_detail_empty_1024x640.png. Tags must therefore be unique and valid
        // in a file name.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        return window.window->grab().save(dir() + "/" + name + "_" + tag + ".png");
    }

private Q_SLOTS:
    void render_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    // One size gives 11 pictures: 6 for pefindo, 4 for slik (no legends) and the empty session. A
    // failed QVERIFY ends that size only; the other rows still run.
    void render()
    {
        QFETCH(QSize, size);
        for (const CreditBureau bureau : {CreditBureau::pefindo, CreditBureau::slik}) {
            const QString key = CreditActivityTest::keyOf(bureau);
            {
                SignedInWindow window(size);
                CreditActivityListVm vm(bureau);
                auto *list = new CreditActivityListScreen(&vm);
                QVERIFY(window.show(list));
                // Both conditions matter: a load that ended without rows would otherwise be
                // pictured as an empty list.
                QTRY_VERIFY(!list->isLoading() && !vm.activityList().isEmpty());
                QVERIFY(shoot(window, key + "_list"));
                QVERIFY(shootEnd(window, key + "_list_end"));
                if (bureau == CreditBureau::pefindo) {
                    list->showStatusLegend();
                    QTRY_COMPARE(window.layer->count(), 1);
                    CHECK_INSIDE(window.layer->topDialog(), window.window.get());
                    QVERIFY(shoot(window, key + "_list_legend"));
                }
            }
            {
                SignedInWindow window(size);
                CreditActivityDetailVm vm(bureau);
                // The title is at most 40 characters of the name plus three dots, so a
                // 41-character name gives 43.
                auto *detail =
                    new CreditActivityDetailScreen(&vm,
                                                   CreditBureauSamples::nameOf41().left(40) + "...",
                                                   CreditBureauSamples::manyFilesId(key));
                QVERIFY(window.show(detail));
                QTRY_VERIFY(!detail->isLoading() && !vm.activityDetailList().isEmpty());
                QVERIFY(shoot(window, key + "_detail"));
                QVERIFY(shootEnd(window, key + "_detail_end"));
                if (bureau == CreditBureau::pefindo) {
                    detail->showStatusLegend();
                    QTRY_COMPARE(window.layer->count(), 1);
                    CHECK_INSIDE(window.layer->topDialog(), window.window.get());
                    QVERIFY(shoot(window, key + "_detail_legend"));
                }
            }
        }
        SignedInWindow window(size);
        CreditActivityDetailVm vm(CreditBureau::slik);
        auto *empty = new CreditActivityDetailScreen(
            &vm, QStringLiteral("Sesi Tanpa Berkas"), CreditBureauSamples::emptyId("slik"));
        QVERIFY(window.show(empty));
        // This session has no rows, so waiting for a filled list as above would time out; the
        // total tells that the answer is in.
        QTRY_VERIFY(!empty->isLoading() && vm.total());
        QVERIFY(shoot(window, "slik_detail_empty"));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it for the
// test to link.
QTEST_MAIN(TestCreditActivityRender)
#include "tst_credit_activity_render.moc"
