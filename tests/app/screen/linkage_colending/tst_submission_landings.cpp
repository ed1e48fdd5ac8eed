/*
 * Tests the linkage and co-lending submission landings as whole pages in a signed-in window, plus
 * the banner they carry and the route table that builds them. The page tests take a factory from
 * their data row, let open() build a window and then the page, and check the result through the
 * page's accessors and through widgets found by object name. One window is held at a time in a
 * shared member, and cleanup() drops it after a row, so a page pointer is good only within its own
 * test.
 */
#include "app/components/global/app_drawer.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/banner/linkage_colending_banner.h"
#include "app/route_pages.h"
#include "app/screen/linkage_colending/submission_landing.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "support/signed_in_window.h"
#include "system/route/app_routes.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <functional>

using LandingFactory = std::function<SubmissionLanding *()>;
// QTest keeps row values by meta type, so the factory must be declared as one before addColumn and
// QFETCH can carry it. The macro has to stand at namespace scope, outside the test class.
Q_DECLARE_METATYPE(LandingFactory)

class TestSubmissionLandings : public QObject
{
    Q_OBJECT

private:
    // Shared by open(), the route test and cleanup(). Tests reach widgets through it, so it must
    // stay set until their last check.
    std::unique_ptr<SignedInWindow> m_window;

    // Gives back nullptr when the window could not show the page, so callers verify the pointer
    // before using it. The default width of 1366 lies above the 800 limit, where the cards stand
    // side by side.
    SubmissionLanding *open(const LandingFactory &make, int width = 1366)
    {
        // The old window must go before the next is built. Assigning the new one directly would
        // construct it while the old one was still alive.
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>(QSize(width, 768));
        // A factory is passed, not a finished page, so that the page is constructed after its
        // window exists.
        SubmissionLanding *page = make();
        if (!m_window->show(page))
            return nullptr;
        return page;
    }

private Q_SLOTS:
    // Runs once before the tests and their data functions; content_data() already asks AppCopy for
    // a title.
    void initTestCase() { ComponentEnv::init(); }
    // QTest calls this after each data row, a failed one too, so no window is carried into the
    // next row.
    void cleanup() { m_window.reset(); }

    // A banner drawn from the copy kept at its size shows what one drawn
    // afresh shows, after another size was drawn in between.
    void bannerDrawnAgainFromItsKeptCopy()
    {
        // Builds a new banner on each call and destroys it on return, so whatever the third call
        // reuses must live outside the banner widget.
        const auto shot = [](QSize size) {
            LinkageColendingBanner banner(QStringLiteral("Linkage"),
                                          QStringLiteral("Perluas penyaluran kredit"),
                                          QStringLiteral("Ajukan kerja sama"),
                                          {});
            banner.resize(size);
            QWidget *image =
                banner.findChild<QWidget *>(QStringLiteral("linkageColendingBannerImage"));
            // A missing image child gives a null QImage, which the isNull check below turns into a
            // failure. Without that check two null images would compare equal.
            return image ? image->grab().toImage() : QImage();
        };
        const QImage first = shot(QSize(1000, 460));
        QVERIFY(!first.isNull());
        const QImage other = shot(QSize(900, 520));
        // Proves that the image follows the banner's size. If both sizes gave the same picture
        // size, the draw in between would not disturb a copy kept by size.
        QVERIFY(other.size() != first.size());
        // QImage equality compares the contents, so a single differing pixel fails the test.
        QCOMPARE(shot(QSize(1000, 460)), first);
    }

    // The route table builds the landings, not placeholders.
    void routesBuildTheLandings()
    {
        // The widgets are built but never shown here, so the window is made directly and not
        // through open().
        m_window = std::make_unique<SignedInWindow>();
        // No window takes these widgets over, so the unique_ptrs own them. As locals they are
        // destroyed before cleanup() drops the window.
        std::unique_ptr<QWidget> linkage(RoutePages::build(LinkageSubmissionRoute()));
        std::unique_ptr<QWidget> coLending(RoutePages::build(ColendingSubmissionRoute()));
        // The cast gives nullptr for a widget of another class as well as for a null result, so
        // both fail here.
        QVERIFY(qobject_cast<LinkageSubmissionScreen *>(linkage.get()));
        QVERIFY(qobject_cast<ColendingSubmissionScreen *>(coLending.get()));
    }

    // 800 wide is the tablet range: the cards stack; one more and they stand side by side.
    void cardsFollowTheWindow_data()
    {
        QTest::addColumn<LandingFactory>("make");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        // Typed as LandingFactory and not auto: the type streamed into a row must match its
        // column, and a bare lambda has a type of its own.
        const LandingFactory linkage = [] { return new LinkageSubmissionScreen; };
        const LandingFactory coLending = [] { return new ColendingSubmissionScreen; };
        QTest::newRow("linkage 800") << linkage << 800 << false;
        QTest::newRow("linkage 801") << linkage << 801 << true;
        QTest::newRow("co-lending 800") << coLending << 800 << false;
        QTest::newRow("co-lending 801") << coLending << 801 << true;
    }
    void cardsFollowTheWindow()
    {
        QFETCH(LandingFactory, make);
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        SubmissionLanding *page = open(make, width);
        QVERIFY(page);
        QCOMPARE(page->cardsSideBySide(), sideBySide);
        QWidget *first = m_window->find("submissionLandingFirstCard");
        QWidget *second = m_window->find("submissionLandingSecondCard");
        // Geometry is meaningful only once the layout has run, so this waits for a width before
        // positions are compared.
        QTRY_VERIFY(first->width() > 0);
        if (sideBySide) {
            QCOMPARE(first->y(), second->y());
            // QRect::right() is x + width - 1, hence the extra 1. A first card at x 0 and 300 wide
            // has right 299; a second at x 316 gives 316 - 299 - 1 = 16, the gap.
            QCOMPARE(second->x() - first->geometry().right() - 1, 16);
            // An odd width cannot be halved evenly: 701 splits into 350 and 351, so one pixel of
            // difference is allowed.
            QVERIFY(qAbs(first->width() - second->width()) <= 1);
        } else {
            QCOMPARE(first->x(), second->x());
            // QRect::bottom() is also the last pixel inside, so the vertical gap takes the same
            // correction.
            QCOMPARE(second->y() - first->geometry().bottom() - 1, 16);
        }
        // The window grows past 800: the cards go side by side.
        m_window->window->resize(sideBySide ? 800 : 1024, 768);
        // Both directions are covered: the 801 rows shrink to 800 and must stack, the 800 rows
        // grow to 1024 and must stand side by side. The retry leaves time for the resize to reach
        // the page.
        QTRY_COMPARE(page->cardsSideBySide(), !sideBySide);
    }

    // Title, logo, menu, active item and the partner logos in order; each card
    // opens its form.
    void content_data()
    {
        QTest::addColumn<LandingFactory>("make");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("activeKey");
        QTest::addColumn<QStringList>("logos");
        QTest::addColumn<QString>("firstRoute");
        QTest::addColumn<QString>("secondRoute");
        QTest::newRow("linkage") << LandingFactory([] { return new LinkageSubmissionScreen; })
                                 << AppCopy::instance().tr("linkage_submission_title")
                                 << "orvaneLinkage"
                                 << "linkage_beranda"
                                 << QStringList{"assets/images/logo_bpr_velmora.webp"}
                                 << LinkageCreditMainRoute::name() << LinkageDepositoRoute::name();
        // The null title expects a page without title text, as a null and an empty QString compare
        // equal.
        QTest::newRow("co-lending")
            << LandingFactory([] { return new ColendingSubmissionScreen; }) << QString()
            << "orvaneCoLending"
            << "colending_beranda"
            << QStringList{"assets/images/logo-orvane-300x150.webp",
                           "assets/images/logo_bpr_velmora.webp"}
            << ColendingDenganJaminanRoute::name() << ColendingTanpaJaminanRoute::name();
    }
    void content()
    {
        QFETCH(LandingFactory, make);
        QFETCH(QString, title);
        QFETCH(QString, menu);
        QFETCH(QString, activeKey);
        QFETCH(QStringList, logos);
        QFETCH(QString, firstRoute);
        QFETCH(QString, secondRoute);
        SubmissionLanding *page = open(make);
        QVERIFY(page);
        GlobalLayout *frame = page->frame();
        QCOMPARE(frame->pageTitle(), title);
        QCOMPARE(frame->drawerModelKey(), menu);
        // The key is optional, so the expected text is wrapped to the same type. A drawer with no
        // active item then fails as a mismatch.
        QCOMPARE(frame->drawer()->activeKey(), std::optional<QString>(activeKey));
        auto *banner = m_window->find<LinkageColendingBanner>("submissionLandingBanner");
        QVERIFY(banner->showsPoweredBy());
        QStringList shown;
        // Collects the asset of each logo found; comparing the lists checks number and order
        // together, one logo for linkage and two for co-lending.
        for (QWidget *logo : banner->findChildren<QWidget *>("partnerLogo"))
            shown << logo->property("asset").toString();
        QCOMPARE(shown, logos);
        // Searched from the window and not from the page, so a further title label anywhere in it
        // would break the count of two.
        const QList<QLabel *> titles =
            m_window->window->findChildren<QLabel *>("submissionLandingCardTitle");
        QCOMPARE(titles.size(), 2);
        for (const QLabel *cardTitle : titles)
            QCOMPARE(cardTitle->palette().color(cardTitle->foregroundRole()),
                     QColor(AppColors::primary));

        // Refresh changes nothing: no page, no history.
        const QStringList before = m_window->pageNames();
        frame->actionHeader()->refreshButton()->click();
        QCOMPARE(m_window->pageNames(), before);
        QVERIFY(m_window->find("submissionLandingBanner"));

        QWidget *first = m_window->find("submissionLandingFirstCard");
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
        // Reads the last page name anew on each retry. value() gives an empty string for index -1,
        // so an empty list is a mismatch and not an access out of range.
        QTRY_COMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1), firstRoute);
        // Looked up after the first card has opened its route, so the landing must still be in the
        // window then. The click is sent to the card itself.
        QWidget *second = m_window->find("submissionLandingSecondCard");
        QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
        QTRY_COMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1), secondRoute);
    }
};

QTEST_MAIN(TestSubmissionLandings)
#include "tst_submission_landings.moc"
