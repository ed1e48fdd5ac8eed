// The page frame swept over every page of the route table (taken from the
// table itself, so a new page is swept without a line here) at the window
// sizes people use, with the sidebar open and collapsed, in the app's own
// window against the demo's samples. On each page, from the pixels a user
// sees: the page's white card has round corners and the page's scroll bar
// outside it, and it starts and ends where its neighbours' cards do; the
// floating help button's band lies on the page, whose last control scrolls
// clear of the button. Then each popup that hangs from a control, opened at
// 1366x768 or 1024x640, stays on it as the window goes to the other size and
// back (or closes): inside the window, never over any part of its anchor and,
// as a drop-down, as wide as its field. A popup left by Escape leaves no ring
// round a whole table or card.
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/tour_case.h"

#include "app/app_view.h"
#include "app/components/global/global_layout.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/keyboard_focus_aid.h"
#include "app/route_pages.h"
#include "support/fake_web_controller.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/bool_notifier.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// Where a page's card stands in its frame's body, read from the pixels.
struct Card
{
    int left = 0;  // its left border, from the body's left edge
    int top = 0;   // its top border, from the body's top edge
    int right = 0; // from its right border to the body's right edge
    QStringList faults;
};

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <=
           tolerance;
}

// The white card of the page in `frame`: the first thing left of the body's
// middle, some way down, that is not the page's background; its top above
// that, and its right border along a row inside its top padding. Nothing
// when the page shows no card there (a portal, a spinner).
std::optional<Card> cardOf(QWidget *window, GlobalLayout *frame, bool ownScroll)
{
    QWidget *body = frame->body();
    if (!body || !body->isVisibleTo(window))
        return std::nullopt;
    Settle::all();
    const QImage shot = window->grab().toImage();
    const QRect at(body->mapTo(window, QPoint()), body->size());
    const QColor background = frame->palette().color(QPalette::Window);
    const auto isBackground = [&](int x, int y) {
        return near(shot.pixelColor(x, y), background, 6);
    };
    const int row = at.top() + std::min(120, at.height() / 2);
    int left = -1;
    for (int x = at.left(); x < at.left() + at.width() / 2 && left < 0; ++x) {
        if (!isBackground(x, row))
            left = x;
    }
    if (left < 0)
        return std::nullopt;
    int top = -1;
    for (int y = at.top(); y <= row && top < 0; ++y) {
        if (!isBackground(left + 30, y))
            top = y;
    }
    if (top < 0)
        return std::nullopt;
    // Inside the card's top padding, white up to its right border (which
    // curves in by under 2 px at this depth, the same on every page). A box
    // that is not white there (a banner) is no page card.
    const int inside = top + 6;
    if (!near(shot.pixelColor(left + 20, inside), Qt::white, 3))
        return std::nullopt;
    int right = -1;
    for (int x = left + 20; x <= at.right() && right < 0; ++x) {
        if (!near(shot.pixelColor(x, inside), Qt::white, 3))
            right = x;
    }
    if (right < 0)
        return std::nullopt;
    Card card{left - at.left(), top - at.top(), at.right() - right, {}};
    // A card of radius 12 leaves the background just inside its corner's square.
    if (!isBackground(left + 1, top + 1))
        card.faults << QStringLiteral("its top left corner is square or its border stops short");
    if (!isBackground(right - 1, top + 1))
        card.faults << QStringLiteral("its top right corner is square or its border stops short");
    // The page's scroll bar stands at the frame's edge, not over the card.
    const QRect cardAt(QPoint(left, top), QPoint(right, at.bottom()));
    for (QScrollBar *bar : body->findChildren<QScrollBar *>()) {
        const auto *area =
            bar->parentWidget()
                ? qobject_cast<QAbstractScrollArea *>(bar->parentWidget()->parentWidget())
                : nullptr;
        if (!area || bar->orientation() != Qt::Vertical || !bar->isVisibleTo(window))
            continue;
        bool inTable = false;
        for (QWidget *up = bar; up && up != body; up = up->parentWidget())
            inTable = inTable || up->inherits("Datatable");
        const QRect barAt(bar->mapTo(window, QPoint()), bar->size());
        if (!inTable && !ownScroll && cardAt.intersects(barAt))
            card.faults << QStringLiteral("the scroll bar of %1 stands inside the card")
                               .arg(RenderChecks::describe(area));
    }
    return card;
}

// The page's frame: the page itself, or the frame inside it.
GlobalLayout *frameOf(QWidget *page)
{
    if (auto *frame = qobject_cast<GlobalLayout *>(page))
        return frame;
    return page ? page->findChild<GlobalLayout *>() : nullptr;
}

// The distance between two rectangles: 0 when they touch or overlap.
int gapBetween(const QRect &a, const QRect &b)
{
    const int across = std::max({0, a.left() - b.right() - 1, b.left() - a.right() - 1});
    const int down = std::max({0, a.top() - b.bottom() - 1, b.top() - a.bottom() - 1});
    return std::max(across, down);
}

} // namespace

class TstFrameSweep : public TourTestCase
{
    Q_OBJECT

    void prepare() override
    {
        TourTestCase::prepare();
        // The portal page gets a browser that runs nothing.
        WebControllerFactory::setFactory([](QObject *parent) {
            return new FakeWebController(WebController::State::ready, parent);
        });
    }

    // A picture of the window with its popups painted where they show, under
    // the build folder (frame_sweep/), for a person to look at.
    void savePicture(QString name) const
    {
        const QString dir = QStringLiteral(FRAME_SWEEP_DIR);
        QDir().mkpath(dir);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        RenderChecks::windowPicture(view()).save(dir + QLatin1Char('/') + name +
                                                 QStringLiteral(".png"));
    }

    void walkTo(const char *entry, const char *tiles)
    {
        TourPopup way{"", "", entry, tiles, "", ""};
        walkToPopupPage(way);
    }

    // What is wrong with the popup: shown outside the window, away from its
    // anchor or over any part of it, or as a drop-down narrower or wider than
    // its field. `offset` is the popup's place across from its anchor, taken
    // the first time it opens below or above the anchor (not beside it).
    QString
    popupFault(QWidget *popup, const TourAnchoredPopup &row, std::optional<int> &offset) const
    {
        if (!popup || !popup->isVisible())
            return {}; // closed, as a menu does
        QWidget *anchor = findControl(QString::fromLatin1(row.anchor));
        const QRect at = RenderChecks::globalRect(popup);
        const QRect window = RenderChecks::globalRect(view());
        QStringList faults;
        if (!window.contains(at))
            faults << QStringLiteral("lies outside the window");
        if (!anchor) {
            faults << QStringLiteral("stays open while its anchor is gone");
        } else {
            const QRect from = RenderChecks::globalRect(anchor);
            if (gapBetween(at, from) > 80)
                faults << QStringLiteral("stands %1 px away from its anchor")
                              .arg(gapBetween(at, from));
            // A user must see what they opened it from, and reach it again.
            if (at.intersects(from))
                faults << QStringLiteral("covers %1 px of its anchor's height")
                              .arg(at.intersected(from).height());
            // A narrow field's menu keeps the least width its options need.
            const int fieldWidth = std::max(from.width(), int(Select::kLeastMenuWidth));
            if (row.asWideAsAnchor && at.width() != fieldWidth)
                faults << QStringLiteral("is %1 px wide, its field %2 px")
                              .arg(at.width())
                              .arg(from.width());
            // Sideways it keeps its place beside the anchor, unless the
            // window's side pushes it in (a popup may turn up or down).
            const bool pushed =
                at.left() - window.left() <= 24 || window.right() - at.right() <= 24;
            // A panel with no room above or below its button opens beside it.
            const bool beside = (at.right() < from.left() || at.left() > from.right()) &&
                                at.top() <= from.bottom() && at.bottom() >= from.top();
            if (!beside && !offset)
                offset = at.left() - from.left();
            const int moved = offset ? std::abs((at.left() - from.left()) - *offset) : 0;
            if (!pushed && !beside && moved > 2)
                faults << QStringLiteral("has moved %1 px sideways off its anchor").arg(moved);
        }
        if (faults.isEmpty())
            return {};
        return QStringLiteral("%1 at (%2,%3 %4x%5) %6")
            .arg(popup->objectName())
            .arg(at.x() - window.x())
            .arg(at.y() - window.y())
            .arg(at.width())
            .arg(at.height())
            .arg(faults.join(QStringLiteral(", ")));
    }

private Q_SLOTS:
    void cleanup() { WebControllerFactory::setFactory(nullptr); }

    // Every page of the route table at each size, sidebar open and collapsed.
    void pagesShareCardAndHelpBand_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("sidebarOpen");
        for (const QSize size : {QSize(1024, 640), QSize(1366, 768), QSize(1920, 1080)}) {
            for (const bool open : {true, false}) {
                QTest::addRow(
                    "%dx%d sidebar %s", size.width(), size.height(), open ? "open" : "collapsed")
                    << size << open;
            }
        }
    }
    void pagesShareCardAndHelpBand()
    {
        QFETCH(QSize, window);
        QFETCH(bool, sidebarOpen);
        signIn(QStringLiteral("BPR_ADMIN"), window);
        if (QTest::currentTestFailed())
            return;
        // The pages whose Part sets their card elsewhere than its neighbours'.
        const QMap<QString, QString> ownPlace{
            {AjukanVerifikasiNpwpRoute::name(),
             QStringLiteral("its Part keeps the card 32 px from the right and bottom edges")},
        };
        // The upload forms' Parts draw a card, 24 px from the frame's edges,
        // that holds its own scrolling content above a footer bar: the
        // scroll bar is the card's, and no page scroll keeps a bar's room
        // beside it.
        const QStringList ownScroll{AnalisaSlikUploadRoute::name(),
                                    AnalisaPefindoUploadRoute::name(),
                                    AnalisaMutasiRekeningUploadMutationRoute::name()};
        QStringList faults;
        QMap<QString, Card> cards;
        for (const QString &name : RoutePages::routeNames()) {
            const std::optional<PageRouteInfo> route = RoutePages::routeNamed(name);
            QVERIFY(route);
            AppNavigator::instance().replaceAll({*route});
            settle();
            if (topRouteName() != name)
                continue;
            GlobalLayoutState::isSidebarExpanded().setValue(sidebarOpen);
            Settle::all(); // the sidebar's width animation ends
            if (sidebarOpen && window != QSize(1920, 1080))
                savePicture(
                    QStringLiteral("%1 %2x%3").arg(name).arg(window.width()).arg(window.height()));
            for (const QString &fault : RenderChecks::helpBandFaults(view()))
                faults << name + QStringLiteral(": ") + fault;
            for (const QString &fault : RenderChecks::helpButtonAtEndFaults(view()))
                faults << name + QStringLiteral(": ") + fault;
            GlobalLayout *frame = frameOf(currentPage());
            if (!frame || !frame->isVisible())
                continue;
            const std::optional<Card> card = cardOf(view(), frame, ownScroll.contains(name));
            if (!card)
                continue;
            for (const QString &fault : card->faults)
                faults << name + QStringLiteral(": the card: ") + fault;
            cards.insert(name, *card);
        }
        // The place most cards share is the frame's; each card stands there.
        QMap<QString, int> votes;
        const auto placeOf = [](const Card &card) {
            return QStringLiteral("left %1, top %2, right %3")
                .arg(card.left)
                .arg(card.top)
                .arg(card.right);
        };
        for (const Card &card : std::as_const(cards))
            ++votes[placeOf(card)];
        QVERIFY2(!votes.isEmpty(), "no page shows a card");
        const QString shared = std::max_element(votes.cbegin(), votes.cend()).key();
        Card sharedCard;
        for (const Card &card : std::as_const(cards)) {
            if (placeOf(card) == shared)
                sharedCard = card;
        }
        for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
            const bool sameStart = it->left == sharedCard.left && it->top == sharedCard.top;
            const bool placed =
                placeOf(it.value()) == shared || (ownScroll.contains(it.key()) && sameStart);
            if (!placed && !ownPlace.contains(it.key()))
                faults << QStringLiteral("%1: the card stands at %2, its neighbours' at %3")
                              .arg(it.key(), placeOf(it.value()), shared);
        }
        qInfo("%d pages show a card at %s", int(votes.value(shared)), qPrintable(shared));
        for (const QString &fault : std::as_const(faults))
            qInfo().noquote() << "frame sweep:" << fault;
        QVERIFY2(
            faults.isEmpty(),
            qPrintable(
                QStringLiteral("%1 faults, first: %2").arg(faults.size()).arg(faults.value(0))));
    }

    // The detail pages the tour opens from a list (a session, a linked
    // service, a usage period): the detail's card stands where the list's
    // card stood, so it does not jump on "Lihat Detail".
    void detailCardsStandWhereTheListsDo_data()
    {
        QTest::addColumn<int>("stop");
        const QList<TourStop> &stops = TourRoutes::stops();
        for (int i = 0; i < stops.size(); ++i) {
            if (qstrcmp(stops.at(i).role, "BPR_ADMIN") == 0 && qstrlen(stops.at(i).tap) > 0)
                QTest::newRow(stops.at(i).name) << i;
        }
    }
    void detailCardsStandWhereTheListsDo()
    {
        QFETCH(int, stop);
        const TourStop &row = TourRoutes::stops().at(stop);
        signIn(QString::fromLatin1(row.role), QSize(1366, 768));
        if (QTest::currentTestFailed())
            return;
        walkTo(row.entry, row.tiles);
        if (QTest::currentTestFailed())
            return;
        const auto cardNow = [this]() -> std::optional<Card> {
            Settle::all(); // the page stack's slide has ended
            GlobalLayout *frame = frameOf(currentPage());
            return frame ? cardOf(view(), frame, false) : std::nullopt;
        };
        const std::optional<Card> list = cardNow();
        QVERIFY2(list, "the list shows a card");
        const QString listRoute = topRouteName();
        QVERIFY(tapControl(QString::fromLatin1(row.tap)));
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != listRoute, 15000);
        settle();
        const std::optional<Card> detail = cardNow();
        QVERIFY2(detail, "the detail shows a card");
        QCOMPARE(QPoint(detail->left, detail->top), QPoint(list->left, list->top));
        QCOMPARE(detail->right, list->right);
    }

    // Each popup that hangs from a control, opened at 1366x768 and at
    // 1024x640: there, and after the window goes to the other size and back,
    // it stands on its anchor inside the window, clear of the anchor, or it
    // has closed.
    void anchoredPopupsFollowTheWindow_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("opened");
        for (const QSize size : {QSize(1366, 768), QSize(1024, 640)}) {
            for (int i = 0; i < TourRoutes::anchoredPopups().size(); ++i) {
                QTest::addRow("%s at %dx%d",
                              TourRoutes::anchoredPopups().at(i).name,
                              size.width(),
                              size.height())
                    << i << size;
            }
        }
    }
    void anchoredPopupsFollowTheWindow()
    {
        QFETCH(int, index);
        QFETCH(QSize, opened);
        const TourAnchoredPopup &row = TourRoutes::anchoredPopups().at(index);
        signIn(QString::fromLatin1(row.role), opened);
        if (QTest::currentTestFailed())
            return;
        walkTo(row.entry, row.tiles);
        if (QTest::currentTestFailed())
            return;
        const QList<QWidget *> before = pressToOpen(row.presses);
        if (QTest::currentTestFailed())
            return;
        QPointer<QWidget> popup;
        for (QWidget *shown : RenderChecks::visiblePopups(view())) {
            if (!before.contains(shown))
                popup = shown;
        }
        QVERIFY2(popup, "the last press opens a popup");
        QWidget *anchor = findControl(QString::fromLatin1(row.anchor));
        QVERIFY(anchor);
        std::optional<int> offset;
        const QString name = QLatin1String(row.name);
        if (opened == QSize(1024, 640))
            savePicture(QStringLiteral("%1 at 1024x640").arg(name));
        QVERIFY2(popupFault(popup, row, offset).isEmpty(),
                 qPrintable(QStringLiteral("as it opens: %1").arg(popupFault(popup, row, offset))));
        const QSize other = opened == QSize(1024, 640) ? QSize(1366, 768) : QSize(1024, 640);
        for (const QSize size : {other, opened}) {
            view()->resize(size);
            QTRY_COMPARE(view()->size(), size);
            settle(true);
            Settle::all();
            savePicture(QStringLiteral("%1 from %2x%3 after %4x%5")
                            .arg(name)
                            .arg(opened.width())
                            .arg(opened.height())
                            .arg(size.width())
                            .arg(size.height()));
            const QString fault = popupFault(popup, row, offset);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("at %1x%2: %3")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(fault)));
        }
        if (popup)
            popup->close();
    }

    // A popup opened by a click and left by Escape: the focus ring, when one
    // shows, is round the control that opened it, never round the table or
    // the card that holds the control.
    void escapeLeavesNoRingRoundATableOrCard_data()
    {
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<QString>("opener");
        QTest::newRow("user's e-mail pencil") << "user_account"
                                              << "editEmailButton0";
        QTest::newRow("usage services filter") << "service_usage usage_history"
                                               << "usageServicesFilter";
    }
    void escapeLeavesNoRingRoundATableOrCard()
    {
        QFETCH(QString, tiles);
        QFETCH(QString, opener);
        signIn(QStringLiteral("BPR_ADMIN"), QSize(1366, 768));
        if (QTest::currentTestFailed())
            return;
        const QByteArray tileKeys = tiles.toLatin1();
        walkTo("SETTINGS", tileKeys.constData());
        if (QTest::currentTestFailed())
            return;
        QWidget *control = findControl(opener);
        QVERIFY(control);
        // The user clicked the table or page around the control first: the
        // scroll area that holds it took the focus, as a click gives it.
        for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea *>(up) && (up->focusPolicy() & Qt::ClickFocus)) {
                up->setFocus(Qt::MouseFocusReason);
                break;
            }
        }
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        settle(true);
        Settle::all();
        QVERIFY2(topDialog() || !RenderChecks::visiblePopups(view()).isEmpty(), "a popup opens");
        // Escape where the keys go: the popup's window, or the dialog's focus.
        const QList<QWidget *> popups = RenderChecks::visiblePopups(view());
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = focus ? focus : view();
        if (!popups.isEmpty() && !(focus && popups.constFirst()->isAncestorOf(focus)))
            target = popups.constFirst();
        QTest::keyClick(target, Qt::Key_Escape);
        settle(true);
        Settle::all();
        QVERIFY(!topDialog() && RenderChecks::visiblePopups(view()).isEmpty());
        // The window is active again, as a desktop makes it once the popup's
        // own window has gone; the focus comes back with it.
        view()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view()));
        settle(true);
        Settle::all();
        QVERIFY(QApplication::focusWidget());
        auto *aid = view()->findChild<KeyboardFocusAid *>();
        QVERIFY(aid);
        QWidget *ringed = aid->ringedControl();
        const QString round = ringed ? RenderChecks::describeAt(ringed) : QString();
        QVERIFY2(!ringed || ringed == control,
                 qPrintable(QStringLiteral("the ring is round %1").arg(round)));
    }
};

QTEST_MAIN(TstFrameSweep)
#include "tst_frame_sweep.moc"
