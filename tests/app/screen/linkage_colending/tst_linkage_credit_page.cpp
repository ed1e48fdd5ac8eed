#include "app/components/global/app_drawer.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/route_pages.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_vm.h"
#include "linkage_test_fixture.h"
#include "support/settle.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class TestLinkageCreditPage : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    QPointer<LinkageCreditMainScreen> m_screen;

    void prepare() override
    {
        env().signIn(env().admin());
        ContextManager::resetForTests();
    }

    void open(QSize size = {1366, 768})
    {
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>(size);
        m_screen = new LinkageCreditMainScreen;
        QVERIFY(m_window->show(m_screen));
    }

    LinkageCreditMainScreenVm *steps() const { return m_screen->mainVm(); }
    GlobalLayout *frame() const { return m_screen->frame(); }

    LinkageCreditStepItem *item(int index) const
    {
        return m_window->find<LinkageCreditStepItem>(
            QStringLiteral("linkageCreditStep%1").arg(index));
    }

    // A click on the step's title, or Tab onto it and Enter.
    void tapTitle(int index, bool byKeys = false)
    {
        QWidget *block = item(index)->titleBlock();
        if (!byKeys) {
            QTest::mouseClick(block, Qt::LeftButton, {}, QPoint(5, 5));
            return;
        }
        block->setFocus(Qt::TabFocusReason);
        QTest::keyClick(block, Qt::Key_Return);
    }

    void save(const QString &name)
    {
        Settle::all();
        QDir().mkpath(QStringLiteral(LINKAGE_RENDER_DIR));
        QVERIFY(m_window->window->grab().save(
            QStringLiteral(LINKAGE_RENDER_DIR "/credit_%1.png").arg(name)));
    }

private Q_SLOTS:
    void cleanup() { m_window.reset(); }

    void routeBuildsThePage()
    {
        m_window = std::make_unique<SignedInWindow>();
        std::unique_ptr<QWidget> page(RoutePages::build(LinkageCreditMainRoute()));
        QVERIFY(qobject_cast<LinkageCreditMainScreen *>(page.get()));
        // What the page asked on building arrives and is answered here, not
        // counted in the next test's log.
        QTRY_VERIFY(backend().log().count("GET", "/utils/dropdown-prov") == 1 &&
                    env().everyRequestAnswered());
    }

    // A new page: step 1 focused, the rest unvisited and grey, no back or forward
    // handler, the flag cleared, the provinces loading.
    void freshPage()
    {
        ContextManager::setCustomContext(true);
        open();
        QVERIFY(!LinkageTest::unfinishedFlag());
        QCOMPARE(frame()->pageTitle(),
                 AppCopy::instance().tr("linkage_credit.main_screen.page_title"));
        QCOMPARE(frame()->drawer()->activeKey(), std::optional<QString>("linkage_kredit"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(item(i)->look().status,
                     i == 0 ? LinkageCreditMainScreenVm::kFocused
                            : LinkageCreditMainScreenVm::kUnvisited);
        QCOMPARE(item(3)->width(), 110);
        QCOMPARE(item(0)->width(), 180);
        QVERIFY(!frame()->isForwardButtonEnabled());
        QTRY_COMPARE(m_screen->creditVm()->masterProvinsiList().size(), 38);
        QVERIFY(m_window->find("linkageCreditStepPage0"));
        // Asked once on opening.
        QCOMPARE(backend().log().count("GET", "/utils/dropdown-prov"), 1);
    }

    // A province is found as users type it, in any case: "dki" finds Jakarta's.
    void provinceFoundAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown"); // the codes left
        QTest::newRow("dki") << "dki" << QStringList{"31"};
        QTest::newRow("its city") << "Jakarta" << QStringList{"31"};
        QTest::newRow("part of a name") << "yogya" << QStringList{"34"};
        QTest::newRow("three of Java") << "JAWA" << QStringList{"32", "33", "35"};
    }
    void provinceFoundAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        open();
        QTRY_COMPARE(m_screen->creditVm()->masterProvinsiList().size(), 38);
        Select *province = nullptr;
        for (Select *select : m_window->window->findChildren<Select *>()) {
            if (!province && select->objectName().endsWith(QLatin1String(".provinsi")) &&
                select->isVisible())
                province = select;
        }
        QVERIFY(province);
        province->openMenu();
        QTRY_VERIFY(province->menu());
        QTest::keyClicks(province->menu()->searchBox(), typed);
        QCOMPARE(province->menu()->shownValues(), shown);
    }

    // The header follows the steps: back from step 2 on, forward only onto a
    // step that may be left forward, never from the last.
    void headerFollowsTheSteps()
    {
        open();
        steps()->setStatusFocusedCompleted();
        QVERIFY(frame()->isForwardButtonEnabled());
        frame()->actionHeader()->forwardButton()->click();
        QCOMPARE(steps()->currentStep(), 1);
        QVERIFY(m_window->find("linkageCreditStepPage1"));
        QVERIFY(!m_window->find("linkageCreditStepPage0"));
        QVERIFY(!frame()->isForwardButtonEnabled());
        QVERIFY(frame()->isBackButtonEnabled());
        frame()->actionHeader()->backButton()->click();
        QCOMPARE(steps()->currentStep(), 0);
        QCOMPARE(item(1)->look().status, LinkageCreditMainScreenVm::kIncomplete);
        steps()->goToNextStep();
        steps()->goToNextStep();
        steps()->goToNextStep();
        QCOMPARE(steps()->currentStep(), 3);
        steps()->setStatusFocusedCompleted();
        QVERIFY(!frame()->isForwardButtonEnabled());
    }

    // A title of a step never shown does nothing; one of a visited step jumps
    // there, by a click or by the keys. The keys stay on a title that did
    // nothing, and go to the new step's page after a jump.
    void titlesJump_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("click") << false;
        QTest::newRow("keys") << true;
    }
    void titlesJump()
    {
        QFETCH(bool, byKeys);
        open();
        tapTitle(2, byKeys);
        Settle::all();
        QCOMPARE(steps()->currentStep(), 0);
        if (byKeys)
            QCOMPARE(QApplication::focusWidget(), item(2)->titleBlock());
        steps()->goToNextStep();
        steps()->goToNextStep();
        tapTitle(0, byKeys);
        QTRY_COMPARE(steps()->currentStep(), 0);
        QCOMPARE(item(2)->look().status, LinkageCreditMainScreenVm::kIncomplete);
        if (byKeys) {
            QWidget *page = m_window->find("linkageCreditStepPage0");
            QVERIFY(page);
            QTRY_VERIFY(page->isAncestorOf(QApplication::focusWidget()) ||
                        QApplication::focusWidget() == page);
        }
    }

    // A change of step scrolls to the top; the refresh starts over at once.
    void scrollingAndRefresh()
    {
        open({1366, 500});
        QScrollBar *bar = m_screen->scrollArea()->verticalScrollBar();
        auto *page = m_window->find<QWidget>("linkageCreditStepContent");
        page->setMinimumHeight(2000);
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        steps()->goToNextStep();
        QTRY_COMPARE(bar->value(), 0);
        QTRY_COMPARE(steps()->previousStep(), 1);

        m_screen->creditVm()->text("dataPemohonBadan.nib")->setText("123");
        backend().log().clear();
        bar->setValue(bar->maximum());
        frame()->actionHeader()->refreshButton()->click();
        QCOMPARE(bar->value(), 0);
        QCOMPARE(steps()->currentStep(), 0);
        QCOMPARE(item(1)->look().status, LinkageCreditMainScreenVm::kUnvisited);
        QVERIFY(m_screen->creditVm()->text("dataPemohonBadan.nib")->text().isEmpty());
        // The refresh's own load, and the load of the first step's page, made anew.
        QTRY_COMPARE(backend().log().count("GET", "/utils/dropdown-prov"), 2);
        QTRY_COMPARE(m_screen->creditVm()->masterProvinsiList().size(), 38);
    }

    // Not a check: the step bar in each status, for a look by eye.
    void renderStepBar()
    {
        open();
        save("step1_fresh");
        steps()->setStatusFocusedCompleted();
        steps()->goToNextStep();
        steps()->goToNextStep();
        steps()->goToPreviousStep();
        save("statuses_fc_incomplete");
        steps()->goToNextStep();
        steps()->goToNextStep();
        save("step4_focused");
        m_window.reset();
        open({1920, 1080});
        steps()->goToNextStep();
        steps()->goToPreviousStep();
        save("step1_1920");
        m_window.reset();
        open({1024, 640});
        steps()->goToNextStep();
        save("step2_1024");
    }
};

QTEST_MAIN(TestLinkageCreditPage)
#include "tst_linkage_credit_page.moc"
