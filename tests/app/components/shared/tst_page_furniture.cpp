/*
 * Puts the pieces that frame a page, such as the footer, banners, login header and fluid images,
 * through clicks and window widths, and checks what comes of them. Tests that need a real window
 * hand their widget to show(), which places it in a new window held by m_window. Clicks that
 * navigate end in the handler set by init(), which only records route and mode in m_navigations,
 * so tests compare the recorded pairs. init() and cleanup() run around every test function and
 * data row, and so the handler, the mail launcher and the kit metrics, all set through static
 * calls, do not carry over.
 */
#include "support/kit_metrics.h"
#include "support/settle.h"
#include "support/test_support.h"

#include "app/components/shared/banner/linkage_colending_banner.h"
#include "app/components/shared/banner/not_available_banner.h"
#include "app/components/shared/footer/footer.h"
#include "app/components/shared/header/login_app_bar_header.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/mail_link.h"
#include "app/components/shared/page_navigation.h"
#include "constants/deployment_texts.h"
#include "style_kit/app/components/button/app_text_button.h"
#include "style_kit/system/localization/translation_loader.h"
#include "system/state/responsive_breakpoints.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

Q_DECLARE_METATYPE(PageNavigation::Mode)

class TestPageFurniture : public QObject
{
    Q_OBJECT

    std::unique_ptr<TranslationLoader> m_translations;
    // Owns the window and, through Qt's parent and child tree, the widget under test. It is
    // replaced by the next show().
    std::unique_ptr<QWidget> m_window;
    // Routes in the order they were asked for, emptied before each test, so a comparison with the
    // whole list also catches a navigation too many.
    QList<std::pair<QString, PageNavigation::Mode>> m_navigations;

    // The layout gives content to the window as a child, so the caller passes a new widget and
    // never deletes it. The returned pointer is good until the next show() or cleanup().
    template<typename W>
    W *show(W *content, int width)
    {
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
        // The stretch takes the spare part of the 1000 pixels, so the content keeps its own
        // height; checks such as 453 for the banner or 90 for the login header depend on that.
        column->addStretch(1);
        m_window->resize(width, 1000);
        m_window->show();
        // QVERIFY leaves by a plain return, which a function returning a pointer cannot compile,
        // hence the lambda. A failure is recorded, but show() still goes on and returns the
        // content.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_window.get())); }();
        return content;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_translations = std::make_unique<TranslationLoader>();
        QVERIFY(m_translations->changeLanguage(QStringLiteral("id")));
    }

    void init()
    {
        KitMetrics::use({1366, 768});
        m_navigations.clear();
        PageNavigation::setHandler([this](const QString &route, PageNavigation::Mode mode) {
            m_navigations.append({route, mode});
        });
    }

    void cleanup()
    {
        // The window goes first, so its widgets are destroyed while the handler and metrics they
        // worked with are still in place.
        m_window.reset();
        PageNavigation::setHandler(nullptr);
        // The launcher of footerMail() refers to that test's local variables. It is taken out here
        // because cleanup() also runs when a check made the test return early.
        MailLink::setLauncherForTests(nullptr);
        KitMetrics::reset();
    }

    void footerLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        QTest::newRow("terms") << "footerTermsLink"
                               << "TermsAndConditionsRoute";
        QTest::newRow("privacy") << "footerPrivacyLink"
                                 << "PrivacyPolicyRoute";
        QTest::newRow("contact") << "footerContactLink"
                                 << "ContactUsRoute";
    }

    void footerLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, route);
        Footer *footer = show(new Footer(1440), 1366);
        auto *button = footer->findChild<AppTextButton *>(link);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one entry is expected, so a second navigation or another mode fails too. The
        // extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(
            m_navigations,
            (QList<std::pair<QString, PageNavigation::Mode>>{{route, PageNavigation::Mode::push}}));
    }

    // A link without a target word opens the terms page.
    void footerRouteWords()
    {
        QCOMPARE(FooterInformation::routeFor(std::nullopt), "TermsAndConditionsRoute");
        // An unknown word falls back just as a missing one does.
        QCOMPARE(FooterInformation::routeFor(QStringLiteral("other")), "TermsAndConditionsRoute");
        QCOMPARE(FooterInformation::routeFor(QStringLiteral("privacy")), "PrivacyPolicyRoute");
        QCOMPARE(FooterInformation::routeFor(QStringLiteral("contact")), "ContactUsRoute");
    }

    void footerMail()
    {
        QList<QUrl> launched;
        // Captured by reference: changing it later changes the answer of the launcher already
        // installed.
        bool launcherWorks = true;
        MailLink::setLauncherForTests([&](const QUrl &url) {
            launched << url;
            return launcherWorks;
        });
        Footer *footer = show(new Footer, 1366);
        auto *mail = footer->findChild<AppTextButton *>("footerEmailLink");
        QCOMPARE(mail->text(), DeploymentTexts::supportEmail());
        QTest::mouseClick(mail, Qt::LeftButton);
        QCOMPARE(launched, QList<QUrl>{QUrl("mailto:" + DeploymentTexts::supportEmail())});

        // A launcher that fails is only logged.
        TestSupport::LogCapture log;
        launcherWorks = false;
        QTest::mouseClick(mail, Qt::LeftButton);
        // The failing launcher was called as well, which makes two addresses in all, and the mail
        // link never went through PageNavigation.
        QCOMPARE(launched.size(), 2);
        QVERIFY(log.lines().join('\n').contains("could not launch mailto:"));
        QVERIFY(m_navigations.isEmpty());
    }

    void footerKeepsItsMaximumWidth()
    {
        Footer *footer = show(new Footer(900), 1366);
        const QRect block = footer->information()->contentRect();
        QCOMPARE(block.width(), 900);
        // The block is centred: in a footer 1366 wide it starts at (1366 - 900) / 2 = 233.
        QCOMPARE(block.x(), (footer->width() - 900) / 2);
        QVERIFY(!footer->information()->isStacked());
        // The sections stand in the block, in a row, tops aligned.
        const QRect company = footer->findChild<QWidget *>("footerCompany")->geometry();
        const QRect links = footer->findChild<QWidget *>("footerLinks")->geometry();
        QVERIFY(block.contains(company) && block.contains(links));
        QCOMPARE(company.top(), links.top());
        // QRect::right() is the last pixel inside, hence the 1. A company section ending at pixel
        // 499 and links starting at 560 stand 560 - 499 - 1 = 60 apart.
        QCOMPARE(links.left() - company.right() - 1, 60);

        // This show() destroys the first window, so footer must not be used from here on. Without
        // a maximum the block takes the footer's full width.
        Footer *wide = show(new Footer, 1366);
        QCOMPARE(wide->information()->contentRect().width(), wide->width());

        // Too narrow for the row: one section under the other, nothing cut.
        Footer *narrow = show(new Footer(1440), 420);
        QVERIFY(narrow->information()->isStacked());
        const QRect first = narrow->findChild<QWidget *>("footerCompany")->geometry();
        const QRect second = narrow->findChild<QWidget *>("footerLinks")->geometry();
        QVERIFY(second.top() > first.bottom());
        QVERIFY(narrow->information()->height() >= second.bottom());
    }

    void bannerBreakpoint_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("mobile") << 400 << true;
        // The two rows around the line pin it exactly: 800 still stacks and 801 does not.
        QTest::newRow("tablet, last width") << 800 << true;
        QTest::newRow("desktop, first width") << 801 << false;
        QTest::newRow("4K") << 2200 << false;
    }

    void bannerBreakpoint()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, stacked);
        auto *banner =
            show(new LinkageColendingBanner("Judul", "Sub", "Deskripsi", {}), windowWidth);
        QCOMPARE(banner->isStacked(), stacked);
        auto *texts = banner->findChild<QWidget *>("linkageColendingBannerTexts");
        auto *image = banner->findChild<QWidget *>("linkageColendingBannerImage");
        // The layout may be done only in a later event, so the test polls until the image has a
        // width before it compares places.
        QTRY_VERIFY(image->width() > 0);
        if (stacked) {
            QVERIFY(image->y() >= texts->geometry().bottom());
        } else {
            QCOMPARE(image->y(), texts->y());
            // An odd width cannot be halved evenly, so the two columns may differ by one pixel.
            QVERIFY(qAbs(image->width() - texts->width()) <= 1);
        }
        // The banner follows its window across the line.
        m_window->resize(stacked ? 1200 : 600, 1000);
        QTRY_COMPARE(banner->isStacked(), !stacked);
    }

    void bannerFollowsTheRootBreakpoints()
    {
        // Under the root view the published breakpoints rule, not the
        // banner's own window width.
        auto *banner = new LinkageColendingBanner("Judul", "Sub", "Deskripsi", {});
        auto *page = new QWidget;
        auto *breakpoints = new ResponsiveBreakpoints(page);
        // Published before the banner is shown, so the 600 pixel window, which alone would stack
        // it, has to lose against 1366.
        breakpoints->setWidth(1366);
        auto *column = new QVBoxLayout(page);
        column->addWidget(banner);
        show(page, 600);
        QVERIFY(!banner->isStacked());
        breakpoints->setWidth(800);
        QVERIFY(banner->isStacked());
        m_window->resize(1200, 1000);
        // The resize to 1200 is given time to take effect; a banner that listened to its window
        // would leave the stacked form here.
        Settle::events();
        QVERIFY(banner->isStacked());
        breakpoints->setWidth(1920);
        QVERIFY(!banner->isStacked());
    }

    void bannerPoweredBy()
    {
        LinkageColendingBanner none("Judul", "Sub", "Deskripsi", {});
        QVERIFY(!none.showsPoweredBy());
        QVERIFY(!none.findChild<QWidget *>("linkageColendingBannerPoweredBy"));
        auto *logo = new QLabel("Bank");
        LinkageColendingBanner one("Judul", "Sub", "Deskripsi", {logo});
        QVERIFY(one.showsPoweredBy());
        // The banner has become the logo's parent and deletes it, which is why the logo is created
        // with new although the banner is a local variable.
        QVERIFY(one.isAncestorOf(logo));
    }

    void notAvailableBanner()
    {
        int pressed = 0;
        NotAvailableBannerParams p;
        p.title = QStringLiteral("Paket belum aktif");
        p.description = new QLabel("Aktifkan paket untuk memakai analisa ini.");
        p.buttonText = QStringLiteral("Atur Paket");
        p.onPressed = [&] { ++pressed; };
        auto *banner = show(new NotAvailableBanner(p), 1366);
        QCOMPARE(banner->height(), 453);
        QCOMPARE(banner->button()->height(), 45);
        QTest::mouseClick(banner->button(), Qt::LeftButton);
        QCOMPARE(pressed, 1);
    }

    void imageFluidKind_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ImageFluid::Kind>("kind");
        // The suffix is matched without regard to case, and only the end of the path counts: a
        // folder called svg leaves a png a raster image.
        QTest::newRow("upper-case svg") << "LOGO.SVG" << ImageFluid::Kind::vector;
        QTest::newRow("svg") << "assets/images/donut.svg" << ImageFluid::Kind::vector;
        QTest::newRow("webp") << "logo.webp" << ImageFluid::Kind::raster;
        QTest::newRow("svg in the folder name")
            << "assets/svg/logo.png" << ImageFluid::Kind::raster;
    }

    void imageFluidKind()
    {
        QFETCH(QString, path);
        QFETCH(ImageFluid::Kind, kind);
        QCOMPARE(ImageFluid::kindFor(path), kind);
    }

    // The app's own pictures read, at the asked width and their aspect.
    void imageFluidAssets()
    {
        ImageFluid maker(QStringLiteral("assets/images/logo-orvane-300x150.webp"), 120);
        QVERIFY(!maker.isNull());
        QCOMPARE(maker.kind(), ImageFluid::Kind::raster);
        // The height follows from the asked width and the picture's aspect: twice as wide as high,
        // 120 gives 60.
        QCOMPARE(maker.sizeHint(), QSize(120, 60));
        ImageFluid logo(QStringLiteral("assets/images/logo_talvyn_connect_new.svg"), 200);
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.sizeHint(), QSize(200, 77));
    }

    void loginHeader()
    {
        LoginAppBarHeader *header = show(LoginAppBarHeader::login(), 1366);
        QCOMPARE(header->height(), 90);
        QCOMPARE(header->findChild<QWidget *>("loginHeaderLeading")->width(), 180);
        QTest::mouseClick(header->findChild<QAbstractButton *>("loginHeaderBack"), Qt::LeftButton);
        QCOMPARE(m_navigations,
                 (QList<std::pair<QString, PageNavigation::Mode>>{
                     {"DashboardRoute", PageNavigation::Mode::clearAndPush}}));

        auto *account = header->findChild<AccountMenuButton *>("loginHeaderAccountMenu");
        QStringList entries;
        for (QAction *action : account->menu()->actions())
            entries << action->objectName();
        // Object names are compared, not the translated texts, and the order of the entries
        // counts.
        QCOMPARE(entries, (QStringList{"user_account", "setting", "logout"}));
        // The test goes on only because the click returns with the menu open; a menu run in a
        // blocking loop would hold it here.
        QTest::mouseClick(account, Qt::LeftButton);
        QTRY_VERIFY(account->menu()->isVisible());
        // Choosing an entry only closes the menu.
        auto *logout = account->menu()->findChild<QAbstractButton *>("loginHeaderEntry_logout");
        QTest::mouseClick(logout, Qt::LeftButton);
        QTRY_VERIFY(!account->menu()->isVisible());
        // The one entry is still that of the back button; choosing logout added none.
        QCOMPARE(m_navigations.size(), 1);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestPageFurniture)
#include "tst_page_furniture.moc"
