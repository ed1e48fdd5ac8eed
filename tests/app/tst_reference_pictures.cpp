// The look of every screen of the demo's tour and of every popup the sweeps
// open, compared with the reference pictures kept in the tree
// (tests/references/<size>/), at a laptop's 1366x768 with the sidebar open
// and at the smallest window, 1024x640: a colour, a font or a box that moves
// fails here until its references are renewed in the same commit
// (TALVYN_RENEW_REFERENCES=1), where a reviewer sees the new picture. Besides
// the tour's stops: each role's home dashboard, the tutorial page and the
// sign-in page. The drawing holds still from run to run: one fixed moment
// for the app's clock and the backend's (so the demo's samples are dated
// alike), the app's own fonts, a caret that does not blink, no pointer over
// the window, every animation at its end, a fixed screen.
#include "support/reference_pictures.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/tour_case.h"

#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/shared/image/network_image_view.h"
#include "app/components/shared/popup/click_hold.h"
#include "support/fake_web_controller.h"
#include "system/route/app_routes.h"
#include "utils/app_clock.h"
#include "utils/url_origin.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// A Thursday morning in the bank's office hours (10:00 in Jakarta).
const QDateTime kNow(QDate(2026, 2, 12), QTime(3, 0), Qt::UTC);

const QList<QSize> &sizes()
{
    static const QList<QSize> all{{1366, 768}, {1024, 640}};
    return all;
}

QString sizeName(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

using O = TourStop::Outcome;
template<typename Route>
QString nameOf()
{
    return Route::name();
}

// The pages a user meets that the tour passes on its way: each role's home
// dashboard (where the tour's ways in start) and the tutorial page its header
// opens. Entry "" stays on the dashboard.
const QList<TourStop> &homeStops()
{
    // clang-format off
    static const QList<TourStop> all{
        {"BPR_ADMIN", "admin: home dashboard", "", "", O::Opens, &nameOf<DashboardRoute>},
        {"BPR_SUB_ADMIN", "sub-admin: home dashboard", "", "", O::Opens, &nameOf<DashboardRoute>},
        {"USER", "user: home dashboard", "", "", O::Opens, &nameOf<DashboardRoute>},
        {"BPR_ADMIN", "admin: tutorial", "", "", O::Opens, &nameOf<GettingStartedRoute>, false, "dashboardTutorialButton"},
    };
    // clang-format on
    return all;
}

// A list's copy button, pressed on its first row: the notice it shows.
struct CopiedNotice
{
    const char *name;
    const char *entry; // the dashboard's way to the list
    const char *copy;  // the button's object name
};

const QList<CopiedNotice> &copiedNoticeRows()
{
    static const QList<CopiedNotice> all{
        {"KTP reference", "VERIFIKASI_KTP", "ktpListCopy0"},
        {"SLIK session ID", "SLIK", "activityCopyButton0"},
    };
    return all;
}

} // namespace

class TstReferencePictures : public TourTestCase
{
    Q_OBJECT

    std::map<QString, std::unique_ptr<ReferenceSet>> m_sets;
    QList<QPointer<FakeWebController>> m_portals;
    int m_shots = 0;

public:
    ~TstReferencePictures() override
    {
        WebControllerFactory::setFactory(nullptr);
        AppClock::setSource(nullptr);
    }

private:
    void prepare() override
    {
        // The backend dates the demo's samples by its clock as they load.
        backend().freezeClock(kNow.toSecsSinceEpoch());
        AppClock::setSource([] { return kNow; });
        TourTestCase::prepare();
        QApplication::setCursorFlashTime(0);
        // The portal pages get a browser that runs nothing and draws nothing;
        // the test plays the portal's side.
        m_portals.clear();
        WebControllerFactory::setFactory([this](QObject *parent) {
            auto *portal = new FakeWebController(WebController::State::ready, parent);
            m_portals.append(portal);
            return portal;
        });
    }

    // The portal pages load and sign the user in, as a portal does in the
    // embedded browser; the page is then the portal's own, which this
    // browser leaves blank, in the app's frame.
    void portalsAnswer()
    {
        QTRY_VERIFY(std::any_of(m_portals.cbegin(), m_portals.cend(), [](const auto &portal) {
            return portal && !portal->loads.isEmpty();
        }));
        for (const QPointer<FakeWebController> &portal : std::as_const(m_portals)) {
            if (!portal || portal->loads.isEmpty())
                continue;
            const QString origin = UrlOrigin::of(QUrl(portal->loads.constFirst()));
            Q_EMIT portal->loadingStateChanged(WebLoadingState::navigationCompleted);
            for (const char *event : {"LoggedInP2p", "doneHideNavbar"})
                Q_EMIT portal->webMessage(QJsonObject{{"eventMessage", event}}, origin);
        }
        // A peer-to-peer portal is loaded once more two seconds after its sign-in.
        const auto veiled = [this] {
            const auto *veil = view()->findChild<QWidget *>(QStringLiteral("appWebViewVeil"));
            return veil && veil->isVisible();
        };
        QSet<FakeWebController *> reloaded;
        for (int step = 0; step < 50 && veiled(); ++step) {
            timers().advance(100);
            Settle::events();
            for (const QPointer<FakeWebController> &portal : std::as_const(m_portals)) {
                if (portal && portal->count(QStringLiteral("location.reload()")) > 0 &&
                    !reloaded.contains(portal)) {
                    reloaded.insert(portal);
                    Q_EMIT portal->loadingStateChanged(WebLoadingState::navigationCompleted);
                }
            }
        }
        QVERIFY2(!veiled(), "the portal page stays veiled");
    }

    ReferenceSet &set(QSize size)
    {
        const QString name = sizeName(size);
        std::unique_ptr<ReferenceSet> &kept = m_sets[name];
        if (!kept) {
            kept = std::make_unique<ReferenceSet>(QStringLiteral(REFERENCES_DIR "/") + name,
                                                  QStringLiteral(REFERENCE_FAULTS_DIR "/") + name);
        }
        return *kept;
    }

    // The window as the user sees it, compared with its reference.
    void shoot(QSize size, const QString &name)
    {
        // The pictures from the network (logos, video thumbnails) have come:
        // they are decoded on a thread of their own.
        const auto loadingPictures = [this] {
            QList<QWidget *> roots = RenderChecks::visiblePopups(view());
            roots.prepend(view());
            for (const QWidget *root : std::as_const(roots)) {
                for (const NetworkImageView *image : root->findChildren<NetworkImageView *>()) {
                    if (image->isVisible() && image->state() == NetworkImageView::State::loading)
                        return true;
                }
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!loadingPictures(), 10000);
        // A popup that has just told an outcome holds its buttons for a moment:
        // the moment passes, as it does before a user has read the popup.
        for (int waited = 0; waited <= ClickHold::holdMs(); waited += 100) {
            timers().advance(100);
            Settle::events();
        }
        Settle::all();
        // Every font engine starts afresh for each shot. Text drawn at a scale
        // (the lettering of the logos) takes its sub-pixel steps from the
        // first glyph its engine drew, which depends on what the run drew
        // before; a change of the font database drops every engine.
        static const QByteArray anyFont = [] {
            QFile file(QStringLiteral(":/assets/fonts/poppins/Poppins_400Regular.ttf"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QFontDatabase::removeApplicationFont(QFontDatabase::addApplicationFontFromData(anyFont));
        // The pointer leaves the window and its popups: the clicks that led
        // here left it on a control, whose hover look is the mouse's.
        QList<QWidget *> windows = RenderChecks::visiblePopups(view());
        windows.prepend(view());
        QStringList hovered;
        for (QWidget *window : std::as_const(windows)) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(window->windowHandle(), &leave);
        }
        Settle::all();
        for (QWidget *window : std::as_const(windows)) {
            for (const QWidget *widget : window->findChildren<QWidget *>()) {
                if (widget->underMouse())
                    hovered << widget->objectName();
            }
        }
        QVERIFY2(hovered.isEmpty(), qPrintable(hovered.join(QLatin1String(", "))));
        CHECK_REFERENCE(set(size), RenderChecks::windowPicture(view()), name);
        ++m_shots;
    }

    static qsizetype shownStops(const QList<TourStop> &stops)
    {
        return std::count_if(stops.cbegin(), stops.cend(), [](const TourStop &stop) {
            return stop.outcome != O::Absent;
        });
    }

    void addRows(const QList<TourStop> &stops)
    {
        for (const QSize size : sizes()) {
            for (int i = 0; i < stops.size(); ++i) {
                if (stops.at(i).outcome == O::Absent)
                    continue;
                QTest::addRow("%s %s", qPrintable(sizeName(size)), stops.at(i).name) << i << size;
            }
        }
    }

    // Signs in as the stop's role and takes its way in, its sidebar tiles and
    // its tap, each settled; the page (or the popup a refusal opens) shot.
    void tour(const TourStop &stop, QSize size)
    {
        signIn(QString::fromLatin1(stop.role), size);
        if (QTest::currentTestFailed())
            return;
        const QString entry = QString::fromLatin1(stop.entry);
        if (!entry.isEmpty()) {
            QVERIFY2(tapEntry(entry), "the entry is missing");
            if (stop.outcome == O::Denied) {
                QVERIFY(settle(true).isEmpty());
                QTRY_VERIFY(view()->findChild<QWidget *>(QStringLiteral("deniedServicePopup")));
                shoot(size, QLatin1String(stop.name));
                return;
            }
            QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
            if (stop.page() == AppWebviewDetailRoute::name())
                portalsAnswer();
            const QStringList waiting = settle();
            QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
        }
        for (const QString &key :
             QString::fromLatin1(stop.tiles).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QVERIFY2(tapTile(key), qPrintable(key));
            const QStringList waiting = settle();
            QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
        }
        const QString tap = QString::fromLatin1(stop.tap);
        if (!tap.isEmpty()) {
            const QString from = topRouteName();
            QVERIFY2(tapControl(tap), qPrintable(tap));
            QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != from, 15000);
            const QStringList waiting = settle();
            QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
        }
        QCOMPARE(topRouteName(), stop.page());
        shoot(size, QLatin1String(stop.name));
    }

private Q_SLOTS:
    void tourStops_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("size");
        addRows(TourRoutes::stops());
    }
    void tourStops()
    {
        QFETCH(int, index);
        QFETCH(QSize, size);
        tour(TourRoutes::stops().at(index), size);
    }

    void homeStops_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("size");
        addRows(::homeStops());
    }
    void homeStops()
    {
        QFETCH(int, index);
        QFETCH(QSize, size);
        tour(::homeStops().at(index), size);
    }

    void signInPage_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize size : sizes())
            QTest::newRow(qPrintable(sizeName(size))) << size;
    }
    void signInPage()
    {
        QFETCH(QSize, size);
        openApp(size);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
        settle();
        shoot(size, QStringLiteral("sign-in page"));
    }

    // Each popup of the tour, opened by a click on its control.
    void popups_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("size");
        for (const QSize size : sizes()) {
            for (int i = 0; i < TourRoutes::popups().size(); ++i)
                QTest::addRow("%s %s", qPrintable(sizeName(size)), TourRoutes::popups().at(i).name)
                    << i << size;
        }
    }
    void popups()
    {
        QFETCH(int, index);
        QFETCH(QSize, size);
        const TourPopup &popup = TourRoutes::popups().at(index);
        const QString role = QLatin1String(popup.role);
        if (role.isEmpty()) {
            openApp(size);
            QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
        } else {
            signIn(role, size);
            if (QTest::currentTestFailed())
                return;
        }
        walkToPopupPage(popup);
        if (QTest::currentTestFailed())
            return;
        const QString typed = QLatin1String(popup.typed);
        if (!typed.isEmpty()) {
            // The first field that takes the text (a number field refuses letters).
            bool taken = false;
            for (QLineEdit *field : currentPage()->findChildren<QLineEdit *>()) {
                if (taken || !field->isVisible() || !field->isEnabled() || field->isReadOnly())
                    continue;
                QTest::mouseClick(field, Qt::LeftButton);
                QTest::keyClicks(field, typed);
                taken = !field->text().isEmpty();
            }
            QVERIFY(taken);
        }
        auto *control = pageChild<QWidget>(QLatin1String(popup.opener));
        QVERIFY2(control && control->isVisible(), popup.opener);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QVERIFY(settle(true).isEmpty());
        shoot(size, QStringLiteral("popup ") + QLatin1String(popup.name));
    }

    // Each popup that hangs from a control, opened by clicks on the controls
    // of its row in turn.
    void anchoredPopups_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("size");
        for (const QSize size : sizes()) {
            for (int i = 0; i < TourRoutes::anchoredPopups().size(); ++i)
                QTest::addRow(
                    "%s %s", qPrintable(sizeName(size)), TourRoutes::anchoredPopups().at(i).name)
                    << i << size;
        }
    }
    void anchoredPopups()
    {
        QFETCH(int, index);
        QFETCH(QSize, size);
        const TourAnchoredPopup &row = TourRoutes::anchoredPopups().at(index);
        signIn(QString::fromLatin1(row.role), size);
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(TourPopup{"", "", row.entry, row.tiles, "", ""});
        if (QTest::currentTestFailed())
            return;
        const QList<QWidget *> before = pressToOpen(row.presses);
        if (QTest::currentTestFailed())
            return;
        bool opened = false;
        for (QWidget *shown : RenderChecks::visiblePopups(view()))
            opened = opened || !before.contains(shown);
        QVERIFY2(opened, "the last press opens a popup");
        shoot(size, QStringLiteral("anchored ") + QLatin1String(row.name));
        for (QWidget *shown : RenderChecks::visiblePopups(view()))
            shown->close();
    }

    // The notice a list shows when a check's reference or a session's ID is copied.
    void copiedNotices_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QSize>("size");
        for (const QSize size : sizes()) {
            for (const CopiedNotice &notice : copiedNoticeRows())
                QTest::addRow("%s %s", qPrintable(sizeName(size)), notice.name)
                    << QString::fromLatin1(notice.name) << QString::fromLatin1(notice.entry)
                    << QString::fromLatin1(notice.copy) << size;
        }
    }
    void copiedNotices()
    {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        QFETCH(QString, copy);
        QFETCH(QSize, size);
        signIn(QStringLiteral("BPR_ADMIN"), size);
        if (QTest::currentTestFailed())
            return;
        const QByteArray way = entry.toLatin1();
        walkToPopupPage(TourPopup{"", "", way.constData(), "", "", ""});
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(tapControl(copy), qPrintable(copy));
        QTRY_VERIFY(view()->findChild<QWidget *>(QStringLiteral("snackBar")));
        shoot(size, name + QStringLiteral(" copied"));
    }

    // Every reference of the tree is still some shot's: the whole program ran
    // (a run of some functions alone leaves this one out).
    void everyReferenceIsAShot()
    {
        // A row that failed before its shot would take its reference for
        // one that no shot names (and renewing would remove it).
        const qsizetype perSize = shownStops(TourRoutes::stops()) + shownStops(::homeStops()) +
                                  1 /* sign-in */ + TourRoutes::popups().size() +
                                  TourRoutes::anchoredPopups().size() + copiedNoticeRows().size();
        const qsizetype rows = sizes().size() * perSize;
        if (m_shots != rows)
            QSKIP("not every row took its shot");
        QStringList unnamed;
        for (const QSize size : sizes())
            unnamed += set(size).unnamed();
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(QStringLiteral("references no shot names (renewing removes them): ") +
                            unnamed.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TstReferencePictures)
#include "tst_reference_pictures.moc"
