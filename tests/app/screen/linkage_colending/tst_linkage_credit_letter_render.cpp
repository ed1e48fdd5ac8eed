#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_consent_letter.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_vm.h"
#include "app/widgets/button.h"
#include "linkage_test_fixture.h"
#include "support/render_checks.h"
#include "support/settle.h"

#include <QDir>
#include <QTest>

/*
 * Renders the linkage credit consent letter (unticked, ticked, sending) and
 * the confirmation after it to PNG files (LINKAGE_RENDER_DIR) at the usual
 * window sizes, checking that no text is cut and the dialogs fit the window.
 */
class TestLinkageCreditLetterRender : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    QPointer<LinkageCreditMainScreen> m_screen;

    void prepare() override
    {
        ComponentEnv::init();
        LinkageTest::signIn(env());
    }

    void save(const QString &name, QWidget *dialog)
    {
        Settle::all();
        RenderChecks::checkTexts(dialog, __FILE__, __LINE__);
        RenderChecks::checkInside(dialog, m_window->window.get(), __FILE__, __LINE__);
        CHECK_SHOT(m_window->window.get());
        QDir().mkpath(QStringLiteral(LINKAGE_RENDER_DIR));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(m_window->window->grab().save(
            QStringLiteral(LINKAGE_RENDER_DIR "/credit_letter_%1_%2.png").arg(name, tag)));
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        // The scales of the other tests start from the usual window again.
        KitMetrics::use({1366, 768});
    }

    void letter_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x640") << QSize(1024, 640);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void letter()
    {
        QFETCH(QSize, size);
        m_window = std::make_unique<SignedInWindow>(size);
        // The letter is sized from the window the app started in.
        KitMetrics::use(size);
        m_screen = new LinkageCreditMainScreen;
        QVERIFY(m_window->show(m_screen));
        m_screen->creditVm()
            ->text(QStringLiteral("dataPemohonBadan.namaBadan"))
            ->setText(QStringLiteral("CV Sumber Rejeki"));
        m_screen->creditVm()
            ->text(QStringLiteral("dataPermohonanKredit.jumlahPermohonanKredit"))
            ->setText(QStringLiteral("500.000.000"));

        QPointer<LinkageCreditConsentLetter> letter =
            LinkageCreditConsentLetter::open(m_screen, m_screen->creditVm());
        QTRY_VERIFY(letter->isVisible());
        save("unticked", letter);
        QTest::mouseClick(letter->declaration()->box(), Qt::LeftButton);
        save("ticked", letter);
        const QRect back = letter->backButton()->geometry();
        const QRect send = letter->sendButton()->geometry();
        // The backend answers nothing while the sending state is shot: the
        // answer closes the letter, and a shot that a loaded machine takes
        // longer over than any fixed delay would meet a letter gone.
        backend().exclusively([&] {
            letter->sendButton()->click();
            QVERIFY(letter->isSending());
            save("sending", letter);
            // The spinner comes inside the button: nothing moves under the pointer.
            QVERIFY(letter);
            QCOMPARE(letter->backButton()->geometry(), back);
            QCOMPARE(letter->sendButton()->geometry(), send);
        });
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(m_window->find("popupConfirmSubmission"), 15000);
        QTRY_VERIFY(!letter);
        save("confirmation", m_window->find("popupConfirmSubmission"));
    }

    // Sized by the window the app started in, the letter still fits a window
    // made smaller later: its buttons whole and inside.
    void letterFitsAWindowMadeSmaller()
    {
        m_window = std::make_unique<SignedInWindow>(QSize(1920, 1080));
        KitMetrics::use({1920, 1080});
        m_screen = new LinkageCreditMainScreen;
        QVERIFY(m_window->show(m_screen));
        QPointer<LinkageCreditConsentLetter> letter =
            LinkageCreditConsentLetter::open(m_screen, m_screen->creditVm());
        QTRY_VERIFY(letter->isVisible());
        m_window->window->resize(1024, 640);
        Settle::all();
        for (Button *button : {letter->backButton(), letter->sendButton()}) {
            QVERIFY(button->width() >= button->sizeHint().width());
            QVERIFY(RenderChecks::checkInside(button, m_window->window.get(), __FILE__, __LINE__));
        }
        RenderChecks::checkTexts(letter, __FILE__, __LINE__);
    }
};

QTEST_MAIN(TestLinkageCreditLetterRender)
#include "tst_linkage_credit_letter_render.moc"
