#include "app/app_view.h"
#include "komprehensif_test_fixture.h"
#include "support/render_checks.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace KomprehensifTest;

/*
 * Pictures of the Komprehensif upload form on its page, for review, at the
 * common screen sizes and the window's minimum: empty, each keyword tab,
 * rows with alerts, the progress popup and both result popups. Every shot
 * also checks that no text is cut and the popups lie inside the window.
 * KOMPREHENSIF_SHOTS names another folder for the pictures.
 */
class TestAmrKomprehensifRender : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Page> m_page;

    void prepare() override
    {
        KomprehensifTest::prepare(env());
        m_dir = std::make_unique<QTemporaryDir>();
    }

    static QString dir()
    {
        QString path = qEnvironmentVariable("KOMPREHENSIF_SHOTS");
        if (path.isEmpty())
            path = QStringLiteral(KOMPREHENSIF_RENDER_DIR);
        QDir().mkpath(path);
        return path;
    }

    bool shoot(const QString &name)
    {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        CHECK_SHOT(m_page->window->window.get());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        return m_page->window->window->grab().save(dir() + "/" + name + "_" + tag + ".png");
    }

    // Scrolls the form so that the widget, and what follows it up to the view's height,
    // is in view. Rows added to a shown form are laid out by posted events; each nested
    // layout asks its parent again, so a few rounds settle them all.
    void scrollTo(const QString &name)
    {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        for (QScrollArea *area : m_page->window->window->findChildren<QScrollArea *>()) {
            if (!area->widget() || area->widget()->objectName() != QLatin1String("uploadForm"))
                continue;
            QWidget *target = m_page->window->find<QWidget>(name);
            QVERIFY(target);
            const int top = target->mapTo(area->widget(), QPoint(0, 0)).y();
            area->verticalScrollBar()->setValue(top - 16);
        }
        QCoreApplication::processEvents();
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeFile(*m_dir, name, bytes);
    }

private Q_SLOTS:
    void cleanup() { m_page.reset(); }

    // The drop zone reads as one sentence: its hint, then "atau" once before
    // its choose button.
    void dropZoneSaysOrOnce()
    {
        m_page = std::make_unique<Page>(env(), QSize(1366, 768));
        QVERIFY(m_page->open());
        auto *zone = m_page->window->find<QWidget>(QStringLiteral("uploadDropzone"));
        QVERIFY(zone);
        QStringList texts;
        for (const QLabel *label : zone->findChildren<QLabel *>()) {
            if (label->isVisibleTo(zone))
                texts << label->text();
        }
        const QString shown = texts.join(QLatin1Char(' '));
        static const QRegularExpression orWord(QStringLiteral("\\batau\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        QCOMPARE(shown.count(orWord), 1);
    }

    void form_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << AppView::kMinimumSize;
    }
    void form()
    {
        QFETCH(QSize, size);
        m_page = std::make_unique<Page>(env(), size);
        QVERIFY(m_page->open());
        QVERIFY(shoot("empty"));

        const QStringList keywords{QStringLiteral("Budi Santoso, Ani"),
                                   QStringLiteral("PT Sumber Pangan, CV Tani Makmur"),
                                   QStringLiteral("Toko Berkah")};
        for (int tab = 0; tab < 3; ++tab) {
            m_page->selectTab(tab);
            QTest::keyClicks(m_page->keywordInput(tab), keywords.at(tab));
            scrollTo(QStringLiteral("keywordBlock"));
            QVERIFY(shoot(QStringLiteral("keyword_tab_%1").arg(tab + 1)));
        }
        m_page->selectTab(0);

        QTest::keyClicks(m_page->sessionName(), QStringLiteral("Mutasi CV Sinar Jaya 2024"));
        m_page->drop(
            {file("Mutasi BRI Januari 2024.pdf", pdfOfPages(2)),
             file("Mutasi BCA Februari 2024.pdf", pdfOfPages(1)),
             file("Mutasi Mandiri Maret 2024 dengan nama berkas yang panjang.pdf", pdfOfPages(1))});
        QTRY_COMPARE(Page::vm().files().rows().size(), 3);
        m_page->drop({file("foto rekening.jpg", QByteArray(2048, 'x')),
                      file("Mutasi BNI April 2024.pdf", QByteArray(10'485'761, ' '))});
        QTRY_VERIFY(m_page->window->find<QWidget>("uploadAlert1"));
        scrollTo(QStringLiteral("fileListTitle"));
        QVERIFY(shoot("rows_alerts"));

        // Slow uploads keep the progress popup up long enough to be seen.
        env().backend().switches().set(
            "POST", "/bank-statement/komprehensif/upload", FailureSwitch::delay(400).always());
        QTest::mouseClick(m_page->submit(), Qt::LeftButton);
        QTRY_VERIFY(m_page->window->find<QWidget>("uploadProgressPopup"));
        QTRY_VERIFY(Page::vm().files().rows().at(0).progress == 100);
        CHECK_INSIDE(m_page->window->find<QWidget>("uploadProgressPopup"),
                     m_page->window->window.get());
        QVERIFY(shoot("progress"));
        QTRY_VERIFY_WITH_TIMEOUT(m_page->window->find<QWidget>("uploadResultPopup"), 15000);
        CHECK_INSIDE(m_page->window->find<QWidget>("uploadResultPopup"),
                     m_page->window->window.get());
        QVERIFY(shoot("result_success"));
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(m_page->window->window.get()));
        QTest::mouseClick(m_page->window->find<QWidget>("uploadResultOk"), Qt::LeftButton);
        QTRY_VERIFY(!m_page->window->find<QWidget>("uploadResultPopup"));

        env().backend().switches().reset();
        QTest::keyClicks(m_page->sessionName(), QStringLiteral("Mutasi Koperasi"));
        m_page->drop({file("Mutasi BRI Mei 2024.pdf", pdfOfPages(1))});
        QTRY_VERIFY(!m_page->submit()->params().isDisabled);
        env().backend().withData(
            [](SampleData &d) { d.bankStatements.refuseKomprehensifUploadAt = 1; });
        QTest::mouseClick(m_page->submit(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->window->find<QWidget>("uploadResultPopup"), 15000);
        QVERIFY(shoot("result_failure"));
    }
};

QTEST_MAIN(TestAmrKomprehensifRender)
#include "tst_amr_komprehensif_render.moc"
