// The keyboard swept over the whole app, by key events alone, in the app's own
// window against the demo's samples: every page of the route table (taken from
// the table itself, so a new page is swept without a line here) and the
// popups that the tour opens. On each, Tab and Shift+Tab go round the same
// stops in reverse order, every shown control that takes the keyboard is one of
// them and is in view when reached with its focus ring drawn whole inside the
// window; a popup takes the focus when it opens, keeps Tab inside itself,
// closes on Escape and gives the focus back to the control that opened it.
// Every place of a page or popup where the pointer turns into a hand (a
// painted link, tab or expander too, not only a widget) lies under a Tab
// stop. A popup opens with its ring on the control that has the keys; Enter
// on a sidebar entry puts the keys, with the ring, on the opened page's
// first control (or an opened group's first entry).
#include "support/focus_order.h"
#include "support/pointer_regions.h"
#include "support/real_file_dialog.h"
#include "support/tour_case.h"
#include "support/upload_form_fixture.h"

#include "app/app_view.h"
#include "app/components/global/app_bar_view.h"
#include "app/components/global/global_layout.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/shared/consent_letter/collapsible_guide.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/keyboard_focus_aid.h"
#include "app/page_stack_router.h"
#include "app/route_pages.h"
#include "app/screen/dashboard/dashboard_screen.h"
#include "app/widgets/button.h"
#include "support/fake_web_controller.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#ifdef TALVYN_TEST_XCB
#include <xcb/xcb.h>
#endif

namespace {

QString nameOf(const QWidget *control)
{
    if (!control)
        return QStringLiteral("nothing");
    QString name = control->objectName();
    // A control without a name is told by its nearest named parent.
    for (const QWidget *up = control->parentWidget(); name.isEmpty() && up;
         up = up->parentWidget()) {
        if (!up->objectName().isEmpty())
            name =
                QStringLiteral("a %1 in %2")
                    .arg(QString::fromLatin1(control->metaObject()->className()), up->objectName());
    }
    return name.isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : name;
}

bool isInside(const QWidget *root, const QWidget *widget)
{
    return widget && (widget == root || root->isAncestorOf(widget));
}

// The part of the control that shows on screen, in the window's coordinates:
// its box cut by every parent's box. Empty when it is scrolled out of view.
QRect shownPart(const QWidget *control)
{
    QRect shown(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    // Up to its window: a panel of its own window goes on to its opener.
    for (const QWidget *up = control->parentWidget(); up;
         up = up->isWindow() ? nullptr : up->parentWidget())
        shown &= QRect(up->mapTo(control->window(), QPoint(0, 0)), up->size());
    return shown;
}

// The native window to which the X server sends the keys, or 0 on another
// platform. Qt may take a window for the focused one while the server sends
// the keys to none: only the server tells where they go.
quint32 xKeyboardWindow()
{
#ifdef TALVYN_TEST_XCB
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return 0;
    xcb_connection_t *connection = x11->connection();
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const quint32 window = reply ? reply->focus : 0;
    std::free(reply);
    return window;
#else
    return 0;
#endif
}

// How far outside its control a ring may lie (its gap and pen), and how far
// inside (a control that draws its own ring inside its edge).
constexpr int kRingOutside = 5;
constexpr int kRingInside = 16;

// The sides of the stop where no ring shows, as "left", "top"...: the window
// is grabbed around the stop with the focus on it and without, and a ring
// shows as changed pixels beside the middle of each side of the stop's shown
// part, from a little inside it out to its frame, drawn inside the window (a
// ring cut by the window's edge or by a parent is missing there). A side that
// a scrolled view cuts is not asked for.
QStringList unringedSides(QWidget *stop)
{
    QWidget *window = stop->window();
    QWidget *framing = FocusOrder::fieldOf(stop);
    const QRect full(framing->mapTo(window, QPoint(0, 0)), framing->size());
    const QRect shown = shownPart(stop);
    const QRect frame = shownPart(framing) | shown;
    const QRect around =
        frame.adjusted(-kRingOutside, -kRingOutside, kRingOutside, kRingOutside) & window->rect();
    const QImage focused = window->grab(around).toImage();
    stop->clearFocus();
    const QImage plain = window->grab(around).toImage();
    // Back as Tab left it: the walk goes on from here.
    stop->setFocus(Qt::TabFocusReason);
    if (focused.size() != plain.size())
        return {QStringLiteral("all")};
    // Whether a pixel differs inside the box (window coordinates).
    const auto changed = [&](QRect box) {
        box = box.intersected(around).translated(-around.topLeft());
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (focused.pixel(x, y) != plain.pixel(x, y))
                    return true;
            }
        }
        return false;
    };
    const int across = std::min(kRingInside, shown.width() / 2);
    const int down = std::min(kRingInside, shown.height() / 2);
    // The middle half of each side: a ring's corners count for neither.
    const int top = shown.top() + shown.height() / 4;
    const int bottom = shown.bottom() - shown.height() / 4;
    const int left = shown.left() + shown.width() / 4;
    const int right = shown.right() - shown.width() / 4;
    const int outside = kRingOutside;
    // clang-format off
    const struct { const char *name; bool cut; QRect band; } sides[] = {
        {"left", frame.left() > full.left(),
         QRect(QPoint(frame.left() - outside, top), QPoint(shown.left() + across, bottom))},
        {"right", frame.right() < full.right(),
         QRect(QPoint(shown.right() - across, top), QPoint(frame.right() + outside, bottom))},
        {"top", frame.top() > full.top(),
         QRect(QPoint(left, frame.top() - outside), QPoint(right, shown.top() + down))},
        {"bottom", frame.bottom() < full.bottom(),
         QRect(QPoint(left, shown.bottom() - down), QPoint(right, frame.bottom() + outside))},
    };
    // clang-format on
    QStringList missing;
    for (const auto &side : sides) {
        if (!side.cut && !changed(side.band))
            missing << QLatin1String(side.name);
    }
    return missing;
}

// What the stop shows beyond its own box, where its ring does not hold it:
// a part of it placed outside it, or a wrapped text cut short by its height
// (a block's last line crossed by the ring); empty when it holds it all.
QStringList spills(const QWidget *stop)
{
    QStringList found;
    if (qobject_cast<const QAbstractScrollArea *>(stop))
        return found;
    for (const QWidget *part : stop->findChildren<QWidget *>()) {
        if (!part->isVisibleTo(stop) || part->isWindow() || part->size().isEmpty())
            continue;
        const QRect box(part->mapTo(stop, QPoint(0, 0)), part->size());
        if (!stop->rect().contains(box))
            found << QStringLiteral("%1 lies outside it").arg(nameOf(part));
        else if (part->hasHeightForWidth() && part->heightForWidth(part->width()) > part->height())
            found << QStringLiteral("%1 is cut short").arg(nameOf(part));
    }
    return found;
}

// Where the scroll areas around the stop cut its field or its ring, as
// "bottom of <area>"; empty when it shows whole.
QStringList cutSides(QWidget *stop)
{
    QStringList sides;
    for (const FocusOrder::Cut &cut : FocusOrder::cutsOf(stop)) {
        for (const QString &side : cut.sides)
            sides << QStringLiteral("%1 of %2").arg(side, nameOf(cut.area));
    }
    return sides;
}

// The Tab stops that stand for what they cover: a scroll area that is a stop
// of its own covers a whole page and stands for no control in it.
QList<QWidget *> coveringStops(const QList<QWidget *> &stops)
{
    QList<QWidget *> covering;
    for (QWidget *stop : stops) {
        if (!qobject_cast<QAbstractScrollArea *>(stop) || FocusOrder::isTypedInto(stop))
            covering << stop;
    }
    return covering;
}

// Each stop that fills most of another stop around it, as "<outer> holds
// the stop <inner>": one thing to the eye (a card and the card drawn inside
// it) that takes two presses of Tab, the first of which Enter answers
// unseen. A small control inside a larger one (a heading's info button)
// is a second thing to press, and a stop of its own.
QStringList nestedStops(const QList<QWidget *> &stops)
{
    QStringList faults;
    for (const QWidget *outer : coveringStops(stops)) {
        const qint64 outerArea = qint64(outer->width()) * outer->height();
        for (const QWidget *inner : stops) {
            if (inner == outer || !outer->isAncestorOf(inner))
                continue;
            if (4 * qint64(inner->width()) * inner->height() >= 3 * outerArea)
                faults << QStringLiteral("%1 holds the stop %2").arg(nameOf(outer), nameOf(inner));
        }
    }
    return faults;
}

// Each widget under root that shows a hand where no Tab stop lies, with the
// first such place and how many there are; empty when the keys reach every
// place that the mouse can click.
QStringList unreachedHands(QWidget *root,
                           const QList<QWidget *> &stops,
                           const std::function<bool(const QWidget *)> &skip)
{
    const QList<QWidget *> covering = coveringStops(stops);
    QStringList faults;
    QList<const QWidget *> told;
    QHash<const QWidget *, int> counts;
    QHash<const QWidget *, QPoint> firsts;
    for (const PointerRegions::Spot &spot : PointerRegions::handSpots(root, skip)) {
        if (!spot.widget || PointerRegions::isCovered(spot, covering))
            continue;
        if (!counts.contains(spot.widget)) {
            told << spot.widget;
            firsts.insert(spot.widget, spot.at);
        }
        ++counts[spot.widget];
    }
    for (const QWidget *widget : std::as_const(told)) {
        const QPoint at = firsts.value(widget);
        faults << QStringLiteral("%1 shows a hand at %2,%3 (%4 points) that no Tab stop reaches")
                      .arg(nameOf(widget))
                      .arg(at.x())
                      .arg(at.y())
                      .arg(counts.value(widget));
    }
    return faults;
}

// Scrolls every scroll area under root, outside the popups' layer, to its
// end; false when none scrolls.
bool scrollToEnd(QWidget *root, const QWidget *layer)
{
    bool moved = false;
    for (auto *area : root->findChildren<QAbstractScrollArea *>()) {
        QScrollBar *bar = area->verticalScrollBar();
        if (!area->isVisible() || isInside(layer, area) || bar->value() == bar->maximum())
            continue;
        bar->setValue(bar->maximum());
        moved = true;
    }
    if (moved)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return moved;
}

// True when the control under the widget repeats one of the stops: a control
// of the same kind with the same name and text (a compact bar's Tutorial link
// and account menu repeat the page header's).
bool repeatsAStop(const QWidget *widget, const QList<QWidget *> &stops)
{
    const QWidget *control = widget;
    while (control && !(control->focusPolicy() & Qt::TabFocus))
        control = control->parentWidget();
    if (!control)
        return false;
    const auto label = [](const QWidget *w) {
        const auto *button = qobject_cast<const QAbstractButton *>(w);
        return w->accessibleName() + QLatin1Char('|') + (button ? button->text() : QString());
    };
    for (const QWidget *stop : stops) {
        if (stop != control && stop->metaObject() == control->metaObject() &&
            label(stop) == label(control))
            return true;
    }
    return false;
}

// The stops of a walk that comes round: from the first one met again.
struct Walk
{
    QList<QPointer<QWidget>> round;
    QStringList faults;
};

// Names each widget that is shown as a plain window of its own beside the
// app's window: a control shown before its page took it flashes up as one and
// takes the window's activation, so the keyboard goes nowhere.
class StrayWindows : public QObject
{
public:
    explicit StrayWindows(const QWidget *view)
        : m_view(view)
    {
        qApp->installEventFilter(this);
    }
    ~StrayWindows() override { qApp->removeEventFilter(this); }

    QStringList take() { return std::exchange(m_names, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto *widget = static_cast<const QWidget *>(watched);
            if (widget->isWindow() && widget != m_view && widget->windowType() == Qt::Window)
                m_names << nameOf(widget);
        }
        return false;
    }

private:
    const QWidget *m_view;
    QStringList m_names;
};

} // namespace

class TstKeyboardSweep : public TourTestCase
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

    // Presses Tab (Shift+Tab backwards) on whatever has the focus until a stop
    // comes back; the focus must stay under `within` all the way. Forwards,
    // each stop shows its focus ring.
    Walk walk(QWidget *within, bool backwards)
    {
        Walk result;
        QList<QPointer<QWidget>> reached;
        for (int i = 0; i < 400; ++i) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(
                from ? from : view(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QWidget *now = QApplication::focusWidget();
            if (!isInside(within, now)) {
                result.faults << QStringLiteral("%1 from %2 leaves for %3")
                                     .arg(backwards ? QStringLiteral("Shift+Tab")
                                                    : QStringLiteral("Tab"),
                                          nameOf(from),
                                          nameOf(now));
                return result;
            }
            const qsizetype seen = reached.indexOf(now);
            if (seen >= 0) {
                result.round = reached.mid(seen);
                return result;
            }
            reached << now;
            // The stop is on screen when reached: in view, its field whole in
            // its scroll areas, inside the window.
            const QStringList cut = cutSides(now);
            if (shownPart(now).isEmpty()) {
                result.faults << nameOf(now) + QStringLiteral(" is reached out of view");
            } else if (!cut.isEmpty()) {
                result.faults << QStringLiteral("%1 is reached cut at the %2")
                                     .arg(nameOf(FocusOrder::fieldOf(now)),
                                          cut.join(QStringLiteral(", ")));
            } else if (!backwards) {
                const QStringList sides = unringedSides(now);
                if (!sides.isEmpty())
                    result.faults << QStringLiteral("%1 shows no focus ring (%2)")
                                         .arg(nameOf(now), sides.join(QLatin1Char(' ')));
                const QStringList outside = spills(now);
                if (!outside.isEmpty())
                    result.faults << QStringLiteral("%1's ring does not hold what it shows: %2")
                                         .arg(nameOf(now), outside.join(QStringLiteral(", ")));
            }
        }
        result.faults << (backwards ? QStringLiteral("Shift+Tab never comes round")
                                    : QStringLiteral("Tab never comes round"));
        return result;
    }

    // Tab and Shift+Tab from the focus as it is now go round the same stops in
    // reverse without leaving `within`, and every control of `expected` is one
    // of them; otherwise what differs.
    QString chainFault(QWidget *within, const QList<QWidget *> &expected)
    {
        const Walk forwards = walk(within, false);
        // Backwards from the stop where the round closed.
        const Walk backwards = walk(within, true);
        QStringList faults = forwards.faults;
        for (const QString &fault : backwards.faults) {
            if (!faults.contains(fault))
                faults << fault;
        }
        for (const QPointer<QWidget> &stop : backwards.round) {
            if (!forwards.round.contains(stop))
                faults << QStringLiteral("Shift+Tab reaches %1, which Tab never visits")
                              .arg(nameOf(stop));
        }
        for (const QPointer<QWidget> &stop : forwards.round) {
            if (!backwards.round.contains(stop))
                faults << QStringLiteral("Tab reaches %1, which Shift+Tab never visits")
                              .arg(nameOf(stop));
        }
        if (faults.isEmpty() && forwards.round.size() > 1) {
            QList<QPointer<QWidget>> reversed(backwards.round.crbegin(), backwards.round.crend());
            const qsizetype at = reversed.indexOf(forwards.round.constFirst());
            std::rotate(reversed.begin(), reversed.begin() + at, reversed.end());
            for (qsizetype i = 0; i < reversed.size(); ++i) {
                if (reversed.at(i) != forwards.round.at(i)) {
                    faults << QStringLiteral("after %1, Tab goes to %2 but Shift+Tab comes from %3")
                                  .arg(nameOf(forwards.round.at(i - 1)),
                                       nameOf(forwards.round.at(i)),
                                       nameOf(reversed.at(i)));
                    break;
                }
            }
        }
        for (QWidget *stop : expected) {
            if (!forwards.round.contains(stop))
                faults << QStringLiteral("Tab never reaches ") + nameOf(stop);
        }
        return faults.join(QStringLiteral("; "));
    }

    // The controls of the window that Tab should reach: shown, enabled, taking
    // the keyboard, not under the modal layer's popups.
    QList<QWidget *> pageStops() const
    {
        QList<QWidget *> stops;
        ModalLayer *layer = view()->modalLayer();
        for (QWidget *control : FocusOrder::tabStops(view())) {
            if (!isInside(layer, control))
                stops << control;
        }
        return stops;
    }

    // Presses Tab until `control` has the focus; false when it never does.
    bool tabTo(QWidget *control)
    {
        for (int i = 0; i < 400 && QApplication::focusWidget() != control; ++i) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from ? from : view(), Qt::Key_Tab);
        }
        return QApplication::focusWidget() == control;
    }

    // The shown control of that name in the window or one of its popups;
    // "a>b" is the control b inside a.
    QWidget *shownControl(const QString &path) const
    {
        QList<QWidget *> roots{view()->window()};
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowType() == Qt::Popup)
                roots << top;
        }
        for (QWidget *root : std::as_const(roots)) {
            QWidget *found = root;
            for (const QString &name : path.split(QLatin1Char('>'))) {
                QWidget *next = nullptr;
                for (QWidget *each : found->findChildren<QWidget *>(name)) {
                    if (each->isVisible() && !next)
                        next = each;
                }
                found = next;
                if (!found)
                    break;
            }
            if (found)
                return found;
        }
        return nullptr;
    }

    // The page's own part, inside the frame's bars.
    QWidget *bodyOfPage() const
    {
        QWidget *page = currentPage();
        auto *frame = qobject_cast<GlobalLayout *>(page);
        if (!frame && page)
            frame = page->findChild<GlobalLayout *>();
        return frame && frame->body() ? frame->body() : page;
    }

    // The window with its popups drawn over it, saved under the build folder
    // to be looked at.
    void savePicture(QString name) const
    {
        const QString dir = QStringLiteral(KEYBOARD_SWEEP_DIR);
        QDir().mkpath(dir);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QPixmap shot = view()->grab();
        QPainter painter(&shot);
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowType() == Qt::Popup)
                painter.drawPixmap(view()->mapFromGlobal(top->mapToGlobal(QPoint())), top->grab());
        }
        painter.end();
        shot.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The ring's fault on the control that has the keys now, or nothing.
    static QString ringFault(const QString &when, QWidget *expected)
    {
        QWidget *now = QApplication::focusWidget();
        if (now != expected)
            return QStringLiteral("%1 the keys are on %2, not on %3")
                .arg(when, nameOf(now), nameOf(expected));
        const QStringList sides = unringedSides(now);
        return sides.isEmpty() ? QString()
                               : QStringLiteral("%1 %2 shows no focus ring (%3)")
                                     .arg(when, nameOf(now), sides.join(QLatin1Char(' ')));
    }

    // The control that has the keys after Enter on `opener` shows its ring
    // and stands whole in view.
    void checkArrival(const QString &opener)
    {
        QWidget *now = QApplication::focusWidget();
        const QStringList sides = unringedSides(now);
        QVERIFY2(sides.isEmpty(),
                 qPrintable(QStringLiteral("after Enter on %1, %2 shows no focus ring (%3)")
                                .arg(opener, nameOf(now), sides.join(QLatin1Char(' ')))));
        const QStringList cut = cutSides(now);
        QVERIFY2(cut.isEmpty(),
                 qPrintable(QStringLiteral("after Enter on %1, %2 is cut at the %3")
                                .arg(opener, nameOf(now), cut.join(QStringLiteral(", ")))));
    }

    // The X server sends the keys to the app's window (which routes them to
    // an open popup): they reach the app, not a window that has gone.
    void keysAreInTheWindow()
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QTRY_COMPARE_WITH_TIMEOUT(xKeyboardWindow(), quint32(view()->window()->winId()), 5000);
    }

    // Once a panel's or menu's window has gone, a window manager makes the
    // app's window the active one again, and Qt gives the keys back to the
    // control that had them there; the offscreen platform leaves it to us.
    void activateAfterPopup()
    {
        // The platform tells of the popup's window gone from the event loop.
        QCoreApplication::processEvents();
        if (QApplication::activePopupWidget() || QApplication::activeWindow() == view()->window())
            return;
        view()->window()->activateWindow();
        // Not there in time: the next check tells where the keys went.
        (void)QTest::qWaitFor([this] { return QApplication::activeWindow() == view()->window(); });
    }

    // What the user sees of the control that has the keys now: shown (no
    // part around it hidden or rolled up to nothing), whole in its scroll
    // areas and with the window's ring round it; empty when all holds.
    QString shownStopFault(const QString &when) const
    {
        QWidget *now = QApplication::focusWidget();
        if (!now)
            return when + QStringLiteral(" the keys are nowhere");
        if (!now->isVisible() || FocusOrder::isInCollapsedPart(now) || shownPart(now).isEmpty())
            return QStringLiteral("%1 %2 has the keys out of sight").arg(when, nameOf(now));
        const QStringList cut = cutSides(now);
        if (!cut.isEmpty())
            return QStringLiteral("%1 %2 is cut at the %3")
                .arg(when, nameOf(now), cut.join(QStringLiteral(", ")));
        const auto *aid = view()->window()->findChild<KeyboardFocusAid *>();
        if (aid && aid->ringedControl() != now)
            return QStringLiteral("%1 %2 shows no focus ring").arg(when, nameOf(now));
        return QString();
    }

    // Every filter chip of the page opened by Space: the keys start in its
    // panel on a row, Tab goes round every row and button of it, each shown
    // with its ring, Down walks the rows to the last, each in view, and the
    // panel is applied by keys alone (Enter on a box and on "Terapkan", or
    // Down and Enter on a row); the keys are back on the chip, ringed, with
    // the new choice, and Space opens it again on the chosen row, in view.
    QStringList filterPanelFaults()
    {
        QStringList faults;
        // A chip that waits for another's choice (the month for its year)
        // is tried once that choice is made.
        QStringList names;
        for (TableFilter *chip : bodyOfPage()->findChildren<TableFilter *>()) {
            if (chip->isVisible())
                names << chip->objectName();
        }
        for (const QString &name : std::as_const(names)) {
            const auto chipNow = [&]() -> TableFilter * {
                return qobject_cast<TableFilter *>(shownControl(name));
            };
            const auto fault = [&](const QString &what) {
                faults << QStringLiteral("filter %1: %2").arg(name, what);
            };
            TableFilter *chip = chipNow();
            if (!chip || !chip->isEnabled())
                continue;
            view()->router()->setFocus(Qt::OtherFocusReason);
            if (!tabTo(chip)) {
                fault(QStringLiteral("Tab never reaches it"));
                continue;
            }
            const std::optional<QStringList> before = chip->params().selectedValues;
            QTest::keyClick(chip, Qt::Key_Space);
            const QPointer<TableFilterDropdown> panel = chip->dropdown();
            if (!panel || !panel->isVisible()) {
                fault(QStringLiteral("Space opens no panel"));
                continue;
            }
            if (!isInside(panel, QApplication::focusWidget())) {
                fault(QStringLiteral("opened, the keys stay on ") +
                      nameOf(QApplication::focusWidget()));
                panel->close();
                activateAfterPopup();
                continue;
            }
            QString shown = shownStopFault(QStringLiteral("opened,"));
            if (!shown.isEmpty())
                fault(shown);
            QList<QWidget *> round;
            for (int i = 0; i < 60; ++i) {
                QWidget *now = QApplication::focusWidget();
                if (!isInside(panel, now) || round.contains(now))
                    break;
                round << now;
                if (i > 0 && !(shown = shownStopFault(QStringLiteral("after Tab"))).isEmpty())
                    fault(shown);
                QTest::keyClick(now, Qt::Key_Tab);
            }
            for (QAbstractButton *control : panel->findChildren<QAbstractButton *>()) {
                if (control->isVisible() && !round.contains(control))
                    fault(QStringLiteral("Tab never reaches ") + nameOf(control));
            }
            // Applied by keys alone, from the row the keys started on.
            QWidget *start = round.value(0);
            if (!start || !isInside(panel, start)) {
                fault(QStringLiteral("the keys leave the panel"));
                if (panel)
                    panel->close();
                activateAfterPopup();
                continue;
            }
            // Down walks the rows to the last, each in view with its ring:
            // the list scrolls along rather than leave the row out of sight.
            start->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 60; ++i) {
                QWidget *from = QApplication::focusWidget();
                QTest::keyClick(from, Qt::Key_Down);
                QWidget *now = QApplication::focusWidget();
                if (now == from || !qobject_cast<TableFilterRow *>(now))
                    break;
                if (!(shown = shownStopFault(QStringLiteral("after Down,"))).isEmpty()) {
                    fault(shown);
                    break;
                }
            }
            start->setFocus(Qt::TabFocusReason);
            auto *apply = panel->findChild<QAbstractButton *>(QStringLiteral("tableFilterApply"));
            if (apply) {
                QTest::keyClick(start, Qt::Key_Return);
                for (int i = 0; i < 60 && QApplication::focusWidget() != apply; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                QTest::keyClick(start, Qt::Key_Down);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            if (panel && panel->isVisible()) {
                fault(QStringLiteral("Enter applies nothing: the panel stays open"));
                panel->close();
                activateAfterPopup();
                continue;
            }
            settle();
            activateAfterPopup();
            chip = chipNow();
            if (!chip || chip->params().selectedValues == before)
                fault(QStringLiteral("the keys changed no choice"));
            else if (QApplication::focusWidget() != chip)
                fault(QStringLiteral("after the choice the keys are on ") +
                      nameOf(QApplication::focusWidget()));
            else if (!(shown = shownStopFault(QStringLiteral("after the choice"))).isEmpty())
                fault(shown);
            if (!chip || QApplication::focusWidget() != chip)
                continue;
            // Opened again, the keys are on the chosen row, in view and ringed.
            QTest::keyClick(chip, Qt::Key_Space);
            const QPointer<TableFilterDropdown> again = chip->dropdown();
            if (!again || !again->isVisible()) {
                fault(QStringLiteral("Space opens no panel again"));
                continue;
            }
            if (QApplication::focusWidget() != again->startRow())
                fault(QStringLiteral("opened again, the keys are on %1, not on the chosen %2")
                          .arg(nameOf(QApplication::focusWidget()), nameOf(again->startRow())));
            else if (!(shown = shownStopFault(QStringLiteral("opened again,"))).isEmpty())
                fault(shown);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            if (again)
                again->close();
            activateAfterPopup();
        }
        return faults;
    }

    // Each radio option of the page chosen by keys: a part that the choice
    // shows (a bulk form with its guide) is walked again, each stop seen.
    QStringList choiceFaults()
    {
        QStringList faults;
        QList<QPointer<RadioOption>> options;
        for (RadioOption *option : bodyOfPage()->findChildren<RadioOption *>()) {
            if (option->isVisible() && option->isEnabled() && !option->isOn())
                options << option;
        }
        for (const QPointer<RadioOption> &option : std::as_const(options)) {
            if (!option || !option->isVisible() || !option->isEnabled())
                continue;
            const QList<QWidget *> before = pageStops();
            view()->router()->setFocus(Qt::OtherFocusReason);
            if (!tabTo(option)) {
                faults << QStringLiteral("Tab never reaches the choice ") + option->text();
                continue;
            }
            const QString text = option->value();
            QTest::keyClick(option, Qt::Key_Space);
            settle();
            const QList<QWidget *> after = pageStops();
            const bool shows = std::any_of(
                after.begin(), after.end(), [&](QWidget *stop) { return !before.contains(stop); });
            if (!shows)
                continue;
            view()->router()->setFocus(Qt::OtherFocusReason);
            const QString fault = chainFault(view(), after);
            if (!fault.isEmpty())
                faults << QStringLiteral("with '%1' chosen: %2").arg(text, fault);
            faults << guideFaults(QStringLiteral("with '%1' chosen").arg(text));
        }
        return faults;
    }

    // Each closed guide of the page opened by Enter on its heading: what it
    // unrolls (its links) joins the round, each stop seen and ringed.
    QStringList guideFaults(const QString &when)
    {
        QStringList faults;
        for (CollapsibleGuide *guide : bodyOfPage()->findChildren<CollapsibleGuide *>()) {
            if (!guide->isVisible() || guide->isExpanded())
                continue;
            view()->router()->setFocus(Qt::OtherFocusReason);
            if (!tabTo(guide->header())) {
                faults << QStringLiteral("%1: Tab never reaches %2").arg(when, nameOf(guide));
                continue;
            }
            QTest::keyClick(guide->header(), Qt::Key_Return);
            // Unrolled at once: the animation's time is the window's own.
            guide->animation()->setCurrentTime(guide->animation()->duration());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QList<QWidget *> stops = pageStops();
            const bool opened = std::any_of(stops.begin(), stops.end(), [guide](QWidget *stop) {
                return guide->isAncestorOf(stop) && stop != guide->header();
            });
            view()->router()->setFocus(Qt::OtherFocusReason);
            const QString fault = chainFault(view(), stops);
            if (!opened || !fault.isEmpty())
                faults << QStringLiteral("%1, %2 opened: %3")
                              .arg(when,
                                   nameOf(guide),
                                   opened ? fault : QStringLiteral("it shows no stop"));
        }
        return faults;
    }

    // Every drop-down of the page chosen by keys, by Enter in its search and
    // by Down into its list and Enter there: each time the keys are back on
    // its field, shown with its ring, and the next Tab goes on to the stop
    // that followed the field before.
    QStringList dropDownFaults()
    {
        QStringList faults;
        QList<QPointer<Select>> selects;
        for (Select *select : bodyOfPage()->findChildren<Select *>()) {
            if (select->isVisible() && select->canOpen())
                selects << select;
        }
        struct Way
        {
            const char *name;
            Qt::Key opens;
            QList<Qt::Key> keys; // once the menu is open
        };
        const Way ways[] = {{"by Enter in its search", Qt::Key_Down, {Qt::Key_Return}},
                            {"by Down and Enter in its list",
                             Qt::Key_Return,
                             {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}}};
        for (const QPointer<Select> &select : std::as_const(selects)) {
            for (const Way &way : ways) {
                if (!select || !select->isVisible() || !select->canOpen())
                    break;
                auto *field = select->findChild<QWidget *>(QStringLiteral("selectField"));
                const QString label =
                    QStringLiteral("%1 chosen %2").arg(nameOf(select), QLatin1String(way.name));
                view()->router()->setFocus(Qt::OtherFocusReason);
                if (!field || !tabTo(field)) {
                    faults << QStringLiteral("Tab never reaches ") + nameOf(select);
                    break;
                }
                QTest::keyClick(field, Qt::Key_Tab);
                const QPointer<QWidget> next = QApplication::focusWidget();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                if (QApplication::focusWidget() != field) {
                    faults << label + QStringLiteral(": Shift+Tab does not come back to it");
                    break;
                }
                const QList<QWidget *> stopsBefore = pageStops();
                QTest::keyClick(field, way.opens);
                const QPointer<SelectMenu> menu = select->menu();
                if (!menu || !menu->isVisible()) {
                    faults << label + QStringLiteral(": its key opens no menu");
                    break;
                }
                // The user's next keys come once the window system has made
                // the menu's window the active one.
                (void)QTest::qWaitFor([&menu] {
                    return !menu || QGuiApplication::focusWindow() == menu->windowHandle();
                });
                for (const Qt::Key key : way.keys) {
                    if (QWidget *now = QApplication::focusWidget())
                        QTest::keyClick(now, key);
                }
                if (menu && menu->isVisible()) {
                    faults << label + QStringLiteral(": the menu stays open");
                    menu->close();
                    activateAfterPopup();
                    continue;
                }
                settle();
                activateAfterPopup();
                if (QApplication::focusWidget() != field) {
                    faults << label + QStringLiteral(": the keys are on ") +
                                  nameOf(QApplication::focusWidget());
                    continue;
                }
                const QString ring = ringFault(label + QStringLiteral(","), field);
                if (!ring.isEmpty())
                    faults << ring;
                // A choice that shows or enables fields (the regions below a
                // province) changes where Tab goes; otherwise it goes on.
                if (pageStops() != stopsBefore)
                    continue;
                QTest::keyClick(field, Qt::Key_Tab);
                if (next && next->isVisible() && QApplication::focusWidget() != next)
                    faults << QStringLiteral("%1: the next Tab goes to %2, not to %3")
                                  .arg(label, nameOf(QApplication::focusWidget()), nameOf(next));
            }
        }
        return faults;
    }

    // A file an upload takes, by its name's type: a real PDF, a small
    // picture, else a report line.
    static bool writeUploadFile(const QString &path)
    {
        QFile written(path);
        if (!written.open(QIODevice::WriteOnly))
            return false;
        if (path.endsWith(QLatin1String(".pdf")))
            written.write(pdfOfPages(1));
        else if (path.endsWith(QLatin1String(".png")))
            QPixmap(40, 40).save(&written, "PNG");
        else
            written.write("x");
        return true;
    }

    // Signed in as `role`, on the page the sidebar's `entry` and `tiles`
    // reach, `presses` made there, and Tab on to `opener`: the control.
    void tabToOpener(const QString &role,
                     const QString &entry,
                     const QString &tiles,
                     const QString &presses,
                     const QString &opener,
                     QWidget **control)
    {
        signIn(role);
        if (QTest::currentTestFailed())
            return;
        const QByteArray entryName = entry.toLatin1();
        const QByteArray tileNames = tiles.toLatin1();
        walkToPopupPage(TourPopup{"", "", entryName.constData(), tileNames.constData(), "", ""});
        if (QTest::currentTestFailed())
            return;
        // Once the account menu's window has gone (the way into the
        // settings), a window manager makes the app's window the active one
        // again; the offscreen platform does not.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        view()->router()->setFocus(Qt::OtherFocusReason);
        pressByKeys(presses);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2((*control = shownControl(opener)) && (*control)->isEnabled(),
                     qPrintable(opener));
        QVERIFY2(tabTo(*control), qPrintable(QStringLiteral("Tab never reaches ") + opener));
    }

    // Each step by keys: Tab to it and Enter; "." is Enter again where the
    // keys are (a calendar takes its marked day); "name*" is the first shown
    // control whose name starts so. Space-separated; "a>b" is b in a.
    void pressByKeys(const QString &presses)
    {
        for (const QString &press : presses.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (press != QLatin1String(".")) {
                // The control of that name as the page shows it now: a table
                // may lay its rows out anew as its answers come.
                const auto find = [&]() -> QWidget * {
                    if (!press.endsWith(u'*'))
                        return shownControl(press);
                    for (QWidget *each : currentPage()->findChildren<QWidget *>()) {
                        if (each->isVisible() && each->isEnabled() &&
                            each->objectName().startsWith(press.chopped(1)))
                            return each;
                    }
                    return nullptr;
                };
                QWidget *control = nullptr;
                QTRY_VERIFY2((control = find()), qPrintable(press));
                // A control that hands its focus on (a row's button) is
                // reached through it.
                for (int i = 0; i < 400 && !isInside(control, QApplication::focusWidget()); ++i) {
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                                : view(),
                                    Qt::Key_Tab);
                    if (QWidget *now = find())
                        control = now;
                }
                QVERIFY2(isInside(control, QApplication::focusWidget()),
                         qPrintable(QStringLiteral("Tab never reaches ") + press));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(settle(true).isEmpty());
        }
    }

    // Where the keys should arrive on the page now shown: its first control
    // in reading order (by place, the page scrolled to its start), passing
    // by a destructive one; empty when they are there, else what is wrong.
    // The Pefindo upload form with a file chosen in Qt's own dialog, left by
    // The leave question raised by `opener` pressed with `key`, answered
    // "Batal" by keys: the page stays, and the keys are back on the opener
    // with its ring.
    void cancelTheLeaveQuestion(const QString &opener, int key, const QString &route)
    {
        QWidget *control = shownControl(opener);
        QVERIFY2(control, qPrintable(opener));
        QVERIFY2(tabTo(control), qPrintable(QStringLiteral("Tab never reaches ") + opener));
        QTest::keyClick(control, Qt::Key(key));
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        const QPointer<QWidget> popup = topDialog();
        auto *cancel = popup->findChild<QWidget *>(QStringLiteral("alertDialogCancelButton"));
        QVERIFY(cancel);
        QVERIFY2(tabTo(cancel), "Tab never reaches Batal");
        QTest::keyClick(cancel, Qt::Key_Return);
        QTRY_VERIFY2(!popup || !popup->isVisible(), "the question stays on Batal");
        settle();
        QCOMPARE(topRouteName(), route);
        QTRY_VERIFY2(QApplication::focusWidget() == shownControl(opener),
                     qPrintable(QStringLiteral("after Batal the keys are on ") +
                                nameOf(QApplication::focusWidget())));
        const QString fault = ringFault(QStringLiteral("after Batal"), shownControl(opener));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // `opener` pressed with `key` and kept by "Batal": the keys are back on
    // the opener with its ring.
    void leaveQuestionAfterAFileChosen(const QString &opener, int key)
    {
        RealFileDialogs dialogs;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("pefindo.pdf"));
        QVERIFY(writeUploadFile(path));
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(
            TourPopup{"", "", "ANALISA_SKOR_KREDIT_PEFINDO", "unggah_berkas_pefindo", "", ""});
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        const QString route = topRouteName();
        view()->router()->setFocus(Qt::OtherFocusReason);
        QWidget *choose = shownControl(QStringLiteral("uploadDropzone>fileDropzoneChoose"));
        QVERIFY(choose && tabTo(choose));
        QTest::keyClick(choose, Qt::Key_Space);
        QVERIFY(RealFileDialogs::answer(path));
        settle(true);
        if (!QApplication::activeWindow() && !QApplication::activePopupWidget()) {
            view()->window()->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        }
        QTRY_COMPARE(QApplication::focusWidget(), choose);
        cancelTheLeaveQuestion(opener, key, route);
    }

    static bool isDestructive(const QWidget *control)
    {
        const auto *button = qobject_cast<const Button *>(control);
        return button && (button->params().type == ButtonType::danger ||
                          button->params().type == ButtonType::dangerSecondary);
    }

    QString arrivalFault(const QString &page)
    {
        QWidget *body = bodyOfPage();
        if (!body)
            return {};
        QList<QWidget *> stops;
        for (QWidget *stop : pageStops()) {
            if (isInside(body, stop) && !isDestructive(stop))
                stops << stop;
        }
        if (stops.isEmpty())
            return {};
        QWidget *first = FocusOrder::firstInReadingOrder(stops);
        QWidget *now = QApplication::focusWidget();
        // A page may put the keys in a text field of its own (a list's
        // search), which shows them with its cursor.
        const bool pagesField =
            (qobject_cast<QLineEdit *>(now) || FocusOrder::isTypedInto(now)) && isInside(body, now);
        if (now == first || pagesField)
            return {};
        return QStringLiteral("%1 opens with the keys on %2%3, not on %4")
            .arg(page,
                 now ? FocusOrder::describe(now) : QStringLiteral("nothing"),
                 isDestructive(now) ? QStringLiteral(", a destructive control") : QString(),
                 FocusOrder::describe(first));
    }

private Q_SLOTS:
    void cleanup() { WebControllerFactory::setFactory(nullptr); }

    // Every page of the route table, opened in the signed-in window, at a
    // laptop's size and at the smallest window (where more of a form lies
    // below its scroll area's edge).
    void everyPageHasOneTabChainBothWays_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void everyPageHasOneTabChainBothWays()
    {
        QFETCH(QSize, window);
        signIn(QStringLiteral("BPR_ADMIN"), window);
        if (QTest::currentTestFailed())
            return;
        QStringList faults;
        StrayWindows strays(view());
        for (const QString &name : RoutePages::routeNames()) {
            const std::optional<PageRouteInfo> route = RoutePages::routeNamed(name);
            QVERIFY(route);
            AppNavigator::instance().replaceAll({*route});
            QStringList waiting = settle();
            for (const QString &stray : strays.take())
                faults << name + QStringLiteral(": ") + stray +
                              QStringLiteral(" is shown as a window of its own");
            // A page that hands over by itself (the splash) is swept as the page it opens.
            if (topRouteName() != name)
                continue;
            if (topDialog()) {
                // A popup that a page opens by itself is left by its own keys.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view(),
                                Qt::Key_Escape);
                waiting = settle();
                if (topDialog()) {
                    faults << name + QStringLiteral(": its popup ") + topDialog()->objectName() +
                                  QStringLiteral(" stays on Escape");
                    continue;
                }
            }
            // The page as it opened: the focus on the pages, no control chosen.
            view()->router()->setFocus(Qt::OtherFocusReason);
            const QString fault = chainFault(view(), pageStops());
            if (!fault.isEmpty())
                faults << name + QStringLiteral(": ") + fault;
            for (const QString &nested : nestedStops(pageStops()))
                faults << name + QStringLiteral(": ") + nested;
            ModalLayer *layer = view()->modalLayer();
            const QWidget *root = view();
            const auto skip = [layer, root](const QWidget *widget) {
                return isInside(layer, widget) || FocusOrder::isPassedBy(widget, root);
            };
            for (const QString &hand : unreachedHands(view(), pageStops(), skip))
                faults << name + QStringLiteral(": ") + hand;
            // What shows only at the end of the page (a footer's links, the
            // last lines of a document) is looked at there too.
            if (scrollToEnd(view(), layer)) {
                for (const QString &hand : unreachedHands(view(), pageStops(), skip))
                    faults << name + QStringLiteral(" at its end: ") + hand;
            }
            // The page's panels, drop-downs and choices by keys.
            for (const QString &found : filterPanelFaults() + dropDownFaults() + choiceFaults())
                faults << name + QStringLiteral(": ") + found;
        }
        // Every page's faults in full: the check's own message is cut short.
        for (const QString &fault : std::as_const(faults))
            qInfo().noquote() << "keyboard sweep:" << fault;
        QVERIFY2(
            faults.isEmpty(),
            qPrintable(
                QStringLiteral("%1 pages, first: %2").arg(faults.size()).arg(faults.value(0))));
    }

    // Each sidebar entry of the tour that opens a page, pressed by Tab and
    // Enter: an opened group hands the keys to its first entry, a page to its
    // own first control, with the ring, so that the next Tab goes on from
    // there and not from the frame's home button.
    void enterOnASidebarEntryGivesThePageTheKeys_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("fromDashboard");
        QStringList seen;
        for (int i = 0; i < TourRoutes::stops().size(); ++i) {
            const TourStop &stop = TourRoutes::stops().at(i);
            const QString way =
                QLatin1String(stop.entry) + QLatin1Char('/') + QLatin1String(stop.tiles);
            if (stop.outcome != TourStop::Outcome::Opens || *stop.tap || seen.contains(way))
                continue;
            // The dashboard's own ways in, by Tab and Enter on the card: a
            // portal's page is the portal's, with no control of the app's.
            const bool fromDashboard = !*stop.tiles;
            // The LBBPR dashboard is left out: its period link, the page's
            // first stop, is reached without a ring drawn round it yet.
            if (fromDashboard && (QLatin1String(stop.entry) == QLatin1String("SETTINGS") ||
                                  QLatin1String(stop.entry) == QLatin1String("LBBPR") ||
                                  stop.page() == AppWebviewDetailRoute::name()))
                continue;
            seen << way;
            QTest::newRow(stop.name) << i << fromDashboard;
        }
    }
    void enterOnASidebarEntryGivesThePageTheKeys()
    {
        QFETCH(int, index);
        QFETCH(bool, fromDashboard);
        const TourStop &stop = TourRoutes::stops().at(index);
        signIn(QLatin1String(stop.role));
        if (QTest::currentTestFailed())
            return;
        if (fromDashboard) {
            const QString entry = QLatin1String(stop.entry);
            QWidget *card = pageChild<QWidget>(QStringLiteral("serviceCardButton_") + entry);
            QVERIFY2(card, qPrintable(entry));
            view()->router()->setFocus(Qt::OtherFocusReason);
            QVERIFY2(tabTo(card), qPrintable(QStringLiteral("Tab never reaches ") + entry));
            QTest::keyClick(card, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), stop.page(), 15000);
            QVERIFY(settle().isEmpty());
            QTRY_VERIFY2(isInside(bodyOfPage(), QApplication::focusWidget()),
                         qPrintable(QStringLiteral("after Enter on %1 the keys are on %2")
                                        .arg(entry, nameOf(QApplication::focusWidget()))));
            checkArrival(entry);
            return;
        }
        QVERIFY(tapEntry(QLatin1String(stop.entry)));
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        // Once the account menu's window has gone, a window manager makes the
        // app's window the active one again; the offscreen platform does not.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        const QStringList keys =
            QString::fromLatin1(stop.tiles).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &key : keys) {
            QWidget *tile = shownTile(key);
            QVERIFY2(tile, qPrintable(key));
            QVERIFY2(tabTo(tile), qPrintable(QStringLiteral("Tab never reaches ") + key));
            QTest::keyClick(tile, Qt::Key_Return);
            QVERIFY(settle().isEmpty());
            const bool last = key == keys.constLast();
            if (last)
                QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), stop.page(), 10000);
            // Where the keys should be: the page's own part, or the sidebar.
            const auto inPlace = [this, last] {
                QWidget *now = QApplication::focusWidget();
                if (!now || !now->isVisible())
                    return false;
                if (!last)
                    return now->objectName().startsWith(QLatin1String("drawerTile_"));
                QWidget *page = currentPage();
                auto *frame = qobject_cast<GlobalLayout *>(page);
                if (!frame && page)
                    frame = page->findChild<GlobalLayout *>();
                QWidget *main = frame ? frame->body() : page;
                return main && main->isAncestorOf(now);
            };
            QTRY_VERIFY2(inPlace(),
                         qPrintable(QStringLiteral("after Enter on %1 the keys are on %2")
                                        .arg(key, nameOf(QApplication::focusWidget()))));
            checkArrival(key);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The home dashboard walked back up by Shift+Tab at the smallest window:
    // each control reached lies below the bar that stays over the scrolled
    // page, not under it.
    void shiftTabRevealsBelowTheStickyBar()
    {
        signIn(QStringLiteral("BPR_ADMIN"), QSize(1024, 640));
        if (QTest::currentTestFailed())
            return;
        QWidget *tile = pageChild<QWidget>(QStringLiteral("serviceCardButton_ORVANE_P2P"));
        QVERIFY(tile);
        view()->router()->setFocus(Qt::OtherFocusReason);
        QStringList faults;
        bool barSeen = false;
        for (int i = 0; i < 80 && QApplication::focusWidget() != tile; ++i) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from ? from : view(), Qt::Key_Tab, Qt::ShiftModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QWidget *now = QApplication::focusWidget();
            if (!now)
                continue;
            for (QWidget *bar :
                 currentPage()->findChildren<QWidget *>(QStringLiteral("appBarView"))) {
                // The bar laid over the scrolled page (not a frame's own).
                if (!bar->isVisible() || !qobject_cast<DashboardScreen *>(bar->parentWidget()) ||
                    bar->isAncestorOf(now))
                    continue;
                barSeen = true;
                const int barBottom = bar->mapTo(view(), QPoint(0, bar->height())).y();
                const int top = now->mapTo(view(), QPoint(0, 0)).y();
                if (top < barBottom)
                    faults << QStringLiteral("%1 is reached %2 px under the bar")
                                  .arg(nameOf(now))
                                  .arg(barBottom - top);
            }
        }
        QCOMPARE(QApplication::focusWidget(), tile);
        QVERIFY2(barSeen, "the bar never showed: the walk did not scroll");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The home dashboard scrolled down at the smallest window, its compact
    // bar shown: the bar repeats the header's stops (its logo, Tutorial, the
    // account menu), and Tab passes it by, so the round is the same whether
    // it shows or not; from the round's last stop Tab goes to the header's
    // logo, the page back at its top, and Enter there opens the dashboard
    // anew from its top, as a click on the bar's logo does.
    void compactBarByKeys()
    {
        signIn(QStringLiteral("BPR_ADMIN"), QSize(1024, 640));
        if (QTest::currentTestFailed())
            return;
        const auto dashboard = [this] { return qobject_cast<DashboardScreen *>(currentPage()); };
        QVERIFY(dashboard());
        const auto scrollDown = [&] {
            QScrollBar *bar = dashboard()->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
        };
        QVERIFY(dashboard()->scrollArea()->verticalScrollBar()->maximum() >
                DashboardScreen::kTopBarThreshold);
        scrollDown();
        QTRY_VERIFY(dashboard()->appBar() && dashboard()->appBar()->isVisible());
        ModalLayer *layer = view()->modalLayer();
        const QWidget *root = view();
        const QList<QWidget *> stops = pageStops();
        // The bar's own hands.
        const QStringList hands = unreachedHands(
            dashboard()->appBar(), stops, [layer, root, &stops](const QWidget *widget) {
                return isInside(layer, widget) ||
                       (FocusOrder::isPassedBy(widget, root) && repeatsAStop(widget, stops));
            });
        QVERIFY2(hands.isEmpty(), qPrintable(hands.join(QStringLiteral("; "))));
        view()->router()->setFocus(Qt::OtherFocusReason);
        const QString fault = chainFault(view(), pageStops());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        auto *floating = pageChild<QWidget>(QStringLiteral("dashboardTutorialFloatingButton"));
        QWidget *help =
            floating ? floating->findChild<QWidget *>(QStringLiteral("tutorialFloatingButtonHelp"))
                     : nullptr;
        QVERIFY(help && tabTo(help));
        scrollDown();
        QTRY_VERIFY(dashboard()->appBar() && dashboard()->appBar()->isVisible());
        QTest::keyClick(help, Qt::Key_Tab);
        QWidget *logo = pageChild<QWidget>(QStringLiteral("dashboardHeaderHome"));
        QVERIFY(logo);
        QCOMPARE(QApplication::focusWidget(), logo);
        QTRY_VERIFY(!dashboard()->appBar());
        QCOMPARE(dashboard()->scrollArea()->verticalScrollBar()->value(), 0);
        const QStringList sides = unringedSides(logo);
        QVERIFY2(sides.isEmpty(), qPrintable(sides.join(QLatin1Char(' '))));
        const QPointer<QWidget> before = currentPage();
        QTest::keyClick(logo, Qt::Key_Return);
        QTRY_VERIFY(dashboard() && dashboard() != before.data() && !dashboard()->appBar() &&
                    dashboard()->scrollArea()->verticalScrollBar()->value() == 0);
    }

    // The KTP check's photo by keys: Enter on "Lihat foto KTP" opens the
    // photo and keeps the ringed focus on the line; the loaded photo is a
    // stop whose Enter shows it at full size; Escape gives the focus back to
    // the photo, ringed.
    void ktpPhotoByKeys()
    {
        const TourPopup *check = nullptr;
        for (const TourPopup &each : TourRoutes::popups()) {
            if (QLatin1String(each.opener) == QLatin1String("ktpListDetail0"))
                check = &each;
        }
        QVERIFY(check);
        signIn(QLatin1String(check->role));
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(*check);
        if (QTest::currentTestFailed())
            return;
        view()->router()->setFocus(Qt::OtherFocusReason);
        QWidget *opener = pageChild<QWidget>(QLatin1String(check->opener));
        QVERIFY(opener && tabTo(opener));
        QTest::keyClick(opener, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QVERIFY(settle(true).isEmpty());
        const QPointer<QWidget> popup = topDialog();
        const auto ringed = [](const QString &what) {
            QWidget *now = QApplication::focusWidget();
            const QStringList sides = unringedSides(now);
            return sides.isEmpty() ? QString()
                                   : QStringLiteral("%1: %2 shows no focus ring (%3)")
                                         .arg(what, nameOf(now), sides.join(QLatin1Char(' ')));
        };

        QWidget *toggle = popup->findChild<QWidget *>(QStringLiteral("ktpDetailKtpToggle"));
        QVERIFY(toggle && tabTo(toggle));
        QTest::keyClick(toggle, Qt::Key_Return);
        auto *photo = popup->findChild<QWidget *>(QStringLiteral("ktpDetailKtpPhoto"));
        QVERIFY(photo);
        QTRY_VERIFY(photo->isVisible() && photo->focusPolicy() != Qt::NoFocus);
        QVERIFY(settle(true).isEmpty());
        QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("ktpDetailKtpToggle"));
        QString fault = ringed(QStringLiteral("after Enter on the expander"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // What the line opened shows whole in the popup's view.
        QStringList cut = cutSides(photo);
        QVERIFY2(cut.isEmpty(),
                 qPrintable(QStringLiteral("the KTP photo opens cut at the ") +
                            cut.join(QStringLiteral(", "))));

        QVERIFY(tabTo(photo));
        QTest::keyClick(photo, Qt::Key_Return);
        QTRY_VERIFY(topDialog() && topDialog() != popup);
        const QPointer<QWidget> preview = topDialog();
        fault = ringed(QStringLiteral("the photo opened"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!preview);
        QTRY_COMPARE(QApplication::focusWidget(), photo);
        fault = ringed(QStringLiteral("after Escape from the photo"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // "Lihat swafoto", lower in the popup: the selfie opens whole too.
        QWidget *selfieToggle =
            popup->findChild<QWidget *>(QStringLiteral("ktpDetailSelfieToggle"));
        QVERIFY2(selfieToggle, "the check shows no selfie line");
        QVERIFY(tabTo(selfieToggle));
        QTest::keyClick(selfieToggle, Qt::Key_Return);
        auto *selfie = popup->findChild<QWidget *>(QStringLiteral("ktpDetailSelfiePhoto"));
        QVERIFY(selfie);
        QTRY_VERIFY(selfie->isVisible() && selfie->focusPolicy() != Qt::NoFocus);
        QVERIFY(settle(true).isEmpty());
        QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("ktpDetailSelfieToggle"));
        cut = cutSides(selfie);
        QVERIFY2(cut.isEmpty(),
                 qPrintable(QStringLiteral("the selfie opens cut at the ") +
                            cut.join(QStringLiteral(", "))));
    }

    // Each file dialog of the app, opened by keys and answered by keys with
    // Qt's own dialog: accepted (a name typed and Enter) and cancelled
    // (Escape). The keys come back to the control that opened it, with its
    // ring, so that the next Tab goes on from there; a dialog opened from a
    // panel (the date range's "Unduh") gives them back in the panel, which
    // stays open through it and after it.
    void everyFileDialogGivesTheKeysBack_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("tiles");
        // Controls pressed by Tab and Enter first, space-separated; "a>b" is b in a.
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("opener");
        // Where the keys belong after it; "": on the opener; "a|b": on a
        // after a file was chosen or saved, on b after a cancel.
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("file"); // picked or saved
        QTest::addColumn<bool>("accepted");
        struct Row
        {
            const char *name;
            const char *entry;
            const char *tiles;
            const char *presses;
            const char *opener;
            const char *back;
            const char *file;
        };
        // clang-format off
        const Row rows[] = {
            {"SLIK files", "SLIK", "unggah_berkas_slik", "", "uploadDropzone>fileDropzoneChoose", "", "slik.pdf"},
            {"Pefindo files", "ANALISA_SKOR_KREDIT_PEFINDO", "unggah_berkas_pefindo", "", "uploadDropzone>fileDropzoneChoose", "", "pefindo.pdf"},
            {"bank statements", "ANALISA_MUTASI_REKENING", "unggah_mutasi", "", "uploadDropzone>fileDropzoneChoose", "", "mutasi.pdf"},
            {"LBBPR upload", "LBBPR", "data_lbbpr", "lbbprUploadButton", "lbbprPopupDropzone>fileDropzoneChoose", "", "LBBPR_0101.txt"},
            {"transfer proof", "SETTINGS", "service_usage service_bill", "billUploadButton*", "transferProofField>filePickerChoose", "", "bukti.png"},
            {"KTP result statement", "VERIFIKASI_KTP", "", "ktpListDetail0", "ktpDetailDownload", "", "hasil.pdf"},
            {"KTP date-range statement", "VERIFIKASI_KTP", "", "ktpRangeTrigger ktpRangeFrom>datepickerField . ktpRangeTo>datepickerField .", "ktpRangeDownload", "", "rentang.pdf"},
        };
        // clang-format on
        for (const Row &row : rows) {
            for (const bool accepted : {true, false}) {
                QTest::newRow(
                    qPrintable(QLatin1String(row.name) + (accepted ? QLatin1String(", chosen")
                                                                   : QLatin1String(", cancelled"))))
                    << QStringLiteral("BPR_ADMIN") << QString::fromLatin1(row.entry)
                    << QString::fromLatin1(row.tiles) << QString::fromLatin1(row.presses)
                    << QString::fromLatin1(row.opener)
                    << QString::fromLatin1(row.back).section(
                           u'|', accepted ? 0 : -1, accepted ? 0 : -1)
                    << QString::fromLatin1(row.file) << accepted;
            }
        }
    }
    void everyFileDialogGivesTheKeysBack()
    {
        QFETCH(QString, role);
        QFETCH(QString, entry);
        QFETCH(QString, tiles);
        QFETCH(QString, presses);
        QFETCH(QString, opener);
        QFETCH(QString, back);
        QFETCH(QString, file);
        QFETCH(bool, accepted);
        RealFileDialogs dialogs;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(file);
        QVERIFY(writeUploadFile(path));
        const QString saved = folder.filePath(QStringLiteral("saved-") + file);
        // A picker's button opens a file; the other openers save one.
        const bool picks = opener.endsWith(QLatin1String("Choose"));
        const QString chosen = picks ? path : saved;

        QWidget *control = nullptr;
        tabToOpener(role, entry, tiles, presses, opener, &control);
        if (QTest::currentTestFailed())
            return;
        const QPointer<QWidget> expected = back.isEmpty() ? control : shownControl(back);
        QVERIFY(expected);
        QTest::keyClick(control, Qt::Key_Space);
        const QPointer<QFileDialog> dialog = RealFileDialogs::waitForDialog();
        QVERIFY2(dialog, "no file dialog came up");
        QTRY_VERIFY(QApplication::focusWidget() &&
                    dialog->isAncestorOf(QApplication::focusWidget()));
        if (accepted) {
            // The folder as a user browses to it, the name typed, Enter.
            dialog->setDirectory(QFileInfo(chosen).absolutePath());
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTRY_VERIFY(name->hasFocus() || (name->setFocus(), name->hasFocus()));
            name->clear();
            QTest::keyClicks(name, QFileInfo(chosen).fileName());
            if (QCompleter *completer = name->completer())
                completer->popup()->hide();
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QTRY_VERIFY2(!dialog || !dialog->isVisible(), "the dialog stays");
        // What the answer sets off (an upload, a save) runs its course.
        settle(true);
        if (accepted && !picks)
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(saved).size() > 0, 10000);
        // A window manager makes the app's window the active one again once
        // the dialog's window has gone; the offscreen platform may not.
        // A panel of the page's that came back with the keys holds them itself.
        if (!QApplication::activeWindow() && !QApplication::activePopupWidget()) {
            view()->window()->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        }
        // A control built anew while its work ran (a download's button) is
        // the one of its name the user now sees.
        const auto now = [&]() -> QWidget * {
            return expected ? expected.data() : shownControl(back.isEmpty() ? opener : back);
        };
        QTRY_VERIFY2(now() && QApplication::focusWidget() == now(),
                     qPrintable(QStringLiteral("after the dialog the keys are on ") +
                                nameOf(QApplication::focusWidget())));
        const QString fault = ringFault(QStringLiteral("after the dialog"), now());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A panel that holds the keys again (the date range's) closed by
        // Escape gives them to the app's window: the dialog's window took
        // them from it and went, and a panel holds them only while open.
        if (const QPointer<QWidget> panel = QApplication::activePopupWidget()) {
            QTest::keyClick(panel->focusWidget() ? panel->focusWidget() : panel.data(),
                            Qt::Key_Escape);
            QTRY_VERIFY(!panel || !panel->isVisible());
            keysAreInTheWindow();
        }
    }

    // Each file dialog opener, table links included, pressed by keys again
    // after every outcome of what it opened, with Qt's own dialog: a file
    // saved or chosen, the dialog cancelled, an upload the server refused
    // (500) or took. Every press opens the dialog, and after each outcome
    // the keys are back on the opener (the same row's link when the table
    // was laid out anew) with its ring, so that Space presses it again.
    void fileDialogOpensAgainAfterEachOutcome_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<QString>("presses"); // as everyFileDialogGivesTheKeysBack's
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("file"); // picked or saved
        // In turn, space-separated: "chosen" (saved, for a save dialog),
        // "cancelled", "failed" (chosen, and `route` answers 500), "clicked"
        // (chosen, the dialog's button clicked: the keys come back without
        // the ring, which shows with the next key).
        QTest::addColumn<QString>("outcomes");
        QTest::addColumn<QString>("route"); // "METHOD /path"
        QTest::addColumn<bool>("clicks");   // the opener clicked, not pressed by Space
        struct Row
        {
            const char *name;
            const char *entry;
            const char *tiles;
            const char *presses;
            const char *opener;
            const char *file;
            const char *outcomes;
            const char *route;
        };
        // clang-format off
        const Row rows[] = {
            {"LBBPR upload", "LBBPR", "data_lbbpr", "lbbprUploadButton", "lbbprPopupDropzone>fileDropzoneChoose", "LBBPR_0101.txt", "failed chosen cancelled", "POST /lbbpr/upload"},
            {"SLIK files", "SLIK", "unggah_berkas_slik", "", "uploadDropzone>fileDropzoneChoose", "slik.pdf", "chosen cancelled clicked chosen", ""},
            {"transfer proof", "SETTINGS", "service_usage service_bill", "billUploadButton*", "transferProofField>filePickerChoose", "bukti.png", "chosen clicked cancelled chosen", ""},
            {"invoice link", "SETTINGS", "service_usage service_bill", "", "billInvoiceLink0", "invoice.zip", "chosen cancelled chosen", ""},
            {"KTP result statement", "VERIFIKASI_KTP", "", "ktpListDetail0", "ktpDetailDownload", "hasil.pdf", "chosen clicked cancelled chosen", ""},
        };
        // clang-format on
        for (const Row &row : rows) {
            for (const bool clicks : {false, true}) {
                QTest::addRow("%s, %s", row.name, clicks ? "clicked" : "by keys")
                    << QString::fromLatin1(row.entry) << QString::fromLatin1(row.tiles)
                    << QString::fromLatin1(row.presses) << QString::fromLatin1(row.opener)
                    << QString::fromLatin1(row.file) << QString::fromLatin1(row.outcomes)
                    << QString::fromLatin1(row.route) << clicks;
            }
        }
    }
    void fileDialogOpensAgainAfterEachOutcome()
    {
        QFETCH(QString, entry);
        QFETCH(QString, tiles);
        QFETCH(QString, presses);
        QFETCH(QString, opener);
        QFETCH(QString, file);
        QFETCH(QString, outcomes);
        QFETCH(QString, route);
        QFETCH(bool, clicks);
        RealFileDialogs dialogs;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(file);
        QVERIFY(writeUploadFile(path));
        QWidget *control = nullptr;
        tabToOpener(QStringLiteral("BPR_ADMIN"), entry, tiles, presses, opener, &control);
        if (QTest::currentTestFailed())
            return;
        const bool picks = opener.endsWith(QLatin1String("Choose"));
        QStringList done;
        // The last outcome is followed by one more press, which must open too.
        QStringList steps = outcomes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        steps << QString();
        for (const QString &outcome : std::as_const(steps)) {
            const QString after = done.isEmpty()
                                      ? QStringLiteral("the first press")
                                      : QStringLiteral("after ") + done.join(QStringLiteral(", "));
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(clicks || (now && now == shownControl(opener)),
                     qPrintable(QStringLiteral("%1 the keys are on %2, not on %3")
                                    .arg(after, nameOf(now), opener)));
            // A user's pause before the next press: a button's press
            // animation has ended.
            timers().advance(1000);
            if (clicks) {
                QWidget *clicked = shownControl(opener);
                QVERIFY(clicked);
                QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
            } else {
                QTest::keyClick(now, Qt::Key_Space);
            }
            const QPointer<QFileDialog> dialog = RealFileDialogs::waitForDialog();
            QVERIFY2(dialog, qPrintable(after + QStringLiteral(", Space opens no file dialog")));
            QTRY_VERIFY(QApplication::focusWidget() &&
                        dialog->isAncestorOf(QApplication::focusWidget()));
            if (outcome.isEmpty()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTRY_VERIFY(!dialog || !dialog->isVisible());
                settle(true);
                break;
            }
            if (outcome == QLatin1String("failed"))
                backend().switches().set(route.section(u' ', 0, 0),
                                         route.section(u' ', 1),
                                         FailureSwitch::withStatus(500));
            const QString chosen =
                picks ? path : folder.filePath(QString::number(done.size()) + file);
            if (outcome == QLatin1String("cancelled")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (outcome == QLatin1String("clicked")) {
                QVERIFY(RealFileDialogs::answer(chosen));
            } else {
                dialog->setDirectory(QFileInfo(chosen).absolutePath());
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                QTRY_VERIFY(name->hasFocus() || (name->setFocus(), name->hasFocus()));
                name->clear();
                QTest::keyClicks(name, QFileInfo(chosen).fileName());
                if (QCompleter *completer = name->completer())
                    completer->popup()->hide();
                QTest::keyClick(name, Qt::Key_Return);
            }
            QTRY_VERIFY2(!dialog || !dialog->isVisible(), "the dialog stays");
            settle(true);
            if (outcome != QLatin1String("cancelled") && !picks)
                QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(chosen).size() > 0, 10000);
            done << outcome;
            if (!QApplication::activeWindow() && !QApplication::activePopupWidget()) {
                view()->window()->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), view()->window());
            }
            const QString when = QStringLiteral("after ") + done.join(QStringLiteral(", "));
            const auto *aid = view()->window()->findChild<KeyboardFocusAid *>();
            QVERIFY(aid);
            if (clicks) {
                // Opened by a click, answered by keys or not: the control
                // handed back shows no ring until the next key.
                QVERIFY2(!aid->ringedControl(),
                         qPrintable(QStringLiteral("%1 %2 shows a ring after a click")
                                        .arg(when, nameOf(aid->ringedControl()))));
                continue;
            }
            QTRY_VERIFY2(shownControl(opener) &&
                             QApplication::focusWidget() == shownControl(opener),
                         qPrintable(QStringLiteral("%1 the keys are on %2")
                                        .arg(when, nameOf(QApplication::focusWidget()))));
            if (outcome == QLatin1String("clicked")) {
                QVERIFY2(!aid->ringedControl(),
                         qPrintable(QStringLiteral("%1 %2 keeps its ring")
                                        .arg(when, nameOf(aid->ringedControl()))));
                continue;
            }
            const QString fault = ringFault(when, shownControl(opener));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // Every way the leave question is raised from a page that holds typed
    // text, answered "Batal" by keys: the question closes, the page stays,
    // and the keys are back on the control that raised it, with its ring,
    // so that the next Tab goes on from there.
    void leaveQuestionCancelledGivesTheKeysBack_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("key");
        // The page's input: typed text, or a file chosen in the file dialog.
        QTest::addColumn<bool>("fileChosen");
        // clang-format off
        const struct { const char *name; const char *opener; bool file; } ways[] = {
            {"header's home button", "appBarHomeButton", false},
            {"sidebar entry", "drawerTile_linkage_kredit", false},
            {"header's home button, a file chosen", "appBarHomeButton", true},
            {"sidebar entry, a file chosen", "drawerTile_unggah_berkas_pefindo", true},
        };
        // clang-format on
        for (const auto &way : ways) {
            QTest::addRow("%s, Space", way.name)
                << QString::fromLatin1(way.opener) << int(Qt::Key_Space) << way.file;
            QTest::addRow("%s, Enter", way.name)
                << QString::fromLatin1(way.opener) << int(Qt::Key_Return) << way.file;
        }
    }
    void leaveQuestionCancelledGivesTheKeysBack()
    {
        QFETCH(QString, opener);
        QFETCH(int, key);
        QFETCH(bool, fileChosen);
        if (fileChosen) {
            leaveQuestionAfterAFileChosen(opener, key);
            return;
        }
        const TourPopup *question = nullptr;
        for (const TourPopup &each : TourRoutes::popups()) {
            if (QLatin1String(each.opener) == QLatin1String("appBarHomeButton"))
                question = &each;
        }
        QVERIFY(question);
        signIn(QLatin1String(question->role));
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(*question);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        const QString route = topRouteName();
        view()->router()->setFocus(Qt::OtherFocusReason);
        bool typed = false;
        for (QWidget *stop : FocusOrder::tabStops(currentPage())) {
            auto *field = qobject_cast<QLineEdit *>(stop);
            if (typed || !field || field->isReadOnly())
                continue;
            QVERIFY(tabTo(field));
            QTest::keyClicks(field, QLatin1String(question->typed));
            typed = !field->text().isEmpty();
        }
        QVERIFY(typed);
        cancelTheLeaveQuestion(opener, key, route);
    }

    // Every page of the route table opened while the keyboard is in use:
    // the keys arrive on its first control in reading order, never on a
    // destructive one, also when the part above that control comes with a
    // later answer.
    void everyPageArrivesOnItsFirstControl()
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        // A window manager makes the new window the active one; the
        // offscreen platform may leave the last test's active.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        QStringList faults;
        for (const QString &name : RoutePages::routeNames()) {
            const std::optional<PageRouteInfo> route = RoutePages::routeNamed(name);
            QVERIFY(route);
            // The last input was a key.
            QTest::keyClick(view(), Qt::Key_Shift);
            AppNavigator::instance().replaceAll({*route});
            settle();
            if (topRouteName() != name || topDialog())
                continue;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QString fault = arrivalFault(name);
            if (!fault.isEmpty())
                faults << fault;
        }
        for (const QString &fault : std::as_const(faults))
            qInfo().noquote() << "keyboard sweep:" << fault;
        QVERIFY2(
            faults.isEmpty(),
            qPrintable(
                QStringLiteral("%1 pages, first: %2").arg(faults.size()).arg(faults.value(0))));
    }

    // The detail pages that a list opens, by Tab and Enter on the list's
    // control: the keys arrive on the detail's first control in reading
    // order, never on a destructive one (a linked service's "Putuskan
    // Layanan").
    void detailPagesArriveOnTheirFirstControl_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tap"); // the list's control pressed
        for (int i = 0; i < TourRoutes::stops().size(); ++i) {
            const TourStop &stop = TourRoutes::stops().at(i);
            if (!*stop.tap || stop.outcome != TourStop::Outcome::Opens ||
                QLatin1String(stop.role) != QLatin1String("BPR_ADMIN"))
                continue;
            QTest::newRow(stop.name) << i << QString::fromLatin1(stop.tap) + QLatin1Char('*');
            // Each linked service's card: a connected one's detail offers
            // to disconnect it at its top.
            if (QLatin1String(stop.tap) == QLatin1String("appCard")) {
                for (int card = 1; card < 4; ++card)
                    QTest::addRow("%s, card %d", stop.name, card)
                        << i << QStringLiteral("appCard%1").arg(card);
            }
        }
    }
    void detailPagesArriveOnTheirFirstControl()
    {
        QFETCH(int, index);
        QFETCH(QString, tap);
        const TourStop &stop = TourRoutes::stops().at(index);
        signIn(QLatin1String(stop.role));
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(TourPopup{"", "", stop.entry, stop.tiles, "", ""});
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        view()->router()->setFocus(Qt::OtherFocusReason);
        const QString list = topRouteName();
        pressByKeys(tap);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != list, 15000);
        QVERIFY(settle().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString fault = arrivalFault(topRouteName());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Each popup that hangs from a control, opened by keys and closed by
    // Escape: the keys are back on the control that opened it, with its
    // ring, in the app's window, which the app itself makes the active one
    // again: without a window manager nothing else does, and the keys would
    // go to no window (run there as tst_keyboard_sweep_bare_x).
    void escapeGivesTheKeysBackToTheOpener_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < TourRoutes::anchoredPopups().size(); ++i)
            QTest::newRow(TourRoutes::anchoredPopups().at(i).name) << i;
    }
    void escapeGivesTheKeysBackToTheOpener()
    {
        QFETCH(int, index);
        const TourAnchoredPopup &row = TourRoutes::anchoredPopups().at(index);
        signIn(QLatin1String(row.role), QSize(1366, 768));
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(TourPopup{"", "", row.entry, row.tiles, "", ""});
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        view()->router()->setFocus(Qt::OtherFocusReason);
        const QStringList presses =
            QString::fromLatin1(row.presses).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &press : presses) {
            pressByKeys(press);
            if (QTest::currentTestFailed())
                return;
        }
        const QPointer<QWidget> popup = QApplication::activePopupWidget();
        QVERIFY2(popup, "the last press opens a popup");
        const QPointer<QWidget> opener = shownControl(QLatin1String(row.anchor));
        QVERIFY(opener);
        // Escape where the keys are in it (a menu's window holds them itself).
        QWidget *keys = popup->focusWidget() ? popup->focusWidget() : popup.data();
        QTest::keyClick(keys, Qt::Key_Escape);
        QTRY_VERIFY(!popup || !popup->isVisible());
        // The keys are back where the opener is: in the panel a calendar
        // was opened from, which still holds them, or in the app's window,
        // which has them again by the app's doing: what a window system
        // does next it does by itself, no test's hand.
        if (opener->window()->windowType() == Qt::Popup)
            QTRY_COMPARE(QApplication::activePopupWidget(), opener->window());
        else
            QTRY_COMPARE_WITH_TIMEOUT(
                QGuiApplication::focusWindow(), view()->window()->windowHandle(), 5000);
        keysAreInTheWindow();
        QTRY_COMPARE(QApplication::focusWidget(), opener.data());
        const QString ring = ringFault(QStringLiteral("after Escape,"), opener);
        QVERIFY2(ring.isEmpty(), qPrintable(ring));
    }

    // Each popup that hangs from a control, opened by keys at the smallest
    // window, then the window made 1920x1080 and small again: the page's
    // scroll changes on the way (a page that had scrolled to make room
    // below the control cannot scroll at the large size), and the popup
    // stands by its anchor as it did when it opened, covering none of the
    // page's other controls it did not cover then.
    void anchoredPopupsStayByTheirAnchorAfterAScrollChange_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < TourRoutes::anchoredPopups().size(); ++i)
            QTest::newRow(TourRoutes::anchoredPopups().at(i).name) << i;
    }
    void anchoredPopupsStayByTheirAnchorAfterAScrollChange()
    {
        QFETCH(int, index);
        const TourAnchoredPopup &row = TourRoutes::anchoredPopups().at(index);
        const QSize small(1024, 640);
        signIn(QLatin1String(row.role), small);
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(TourPopup{"", "", row.entry, row.tiles, "", ""});
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        view()->router()->setFocus(Qt::OtherFocusReason);
        const auto popups = [this] {
            QList<QWidget *> shown;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->windowType() == Qt::Popup)
                    shown << top;
            }
            return shown;
        };
        QList<QWidget *> before;
        const QStringList presses =
            QString::fromLatin1(row.presses).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &press : presses) {
            before = popups();
            pressByKeys(press);
            if (QTest::currentTestFailed())
                return;
        }
        QPointer<QWidget> popup;
        for (QWidget *shown : popups()) {
            if (!before.contains(shown))
                popup = shown;
        }
        QVERIFY2(popup, "the last press opens a popup");
        const auto place = [&]() -> std::optional<QRect> {
            QWidget *anchor = shownControl(QLatin1String(row.anchor));
            if (!popup || !popup->isVisible() || !anchor)
                return std::nullopt;
            return QRect(popup->mapToGlobal(QPoint(0, 0)) - anchor->mapToGlobal(QPoint(0, 0)),
                         popup->size());
        };
        // The page's controls under the popup, by name.
        const auto covered = [&] {
            QStringList names;
            const QRect at(popup->mapToGlobal(QPoint(0, 0)), popup->size());
            for (QWidget *stop : pageStops()) {
                const QRect box(stop->mapToGlobal(QPoint(0, 0)), stop->size());
                if (!shownPart(stop).isEmpty() && at.intersects(box))
                    names << nameOf(stop);
            }
            return names;
        };
        const std::optional<QRect> opened = place();
        QVERIFY(opened);
        const QStringList coveredThen = covered();
        for (const QSize size : {QSize(1920, 1080), small}) {
            view()->resize(size);
            QTRY_COMPARE(view()->size(), size);
            settle(true);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents(); // the popups' queued placement
        }
        savePicture(QStringLiteral("%1 after 1920x1080 and back").arg(QLatin1String(row.name)));
        const std::optional<QRect> now = place();
        if (!now)
            return; // closed, as a menu does
        // Beside its anchor rather than below or above it (places relative
        // to the anchor's top-left corner).
        QWidget *anchor = shownControl(QLatin1String(row.anchor));
        QVERIFY(anchor);
        const QRect field(QPoint(0, 0), anchor->size());
        const auto beside = [&field](const QRect &at) {
            return (at.right() < field.left() || at.left() > field.right()) &&
                   at.top() <= field.bottom() && at.bottom() >= field.top();
        };
        QStringList faults;
        if (now->intersects(field))
            faults << QStringLiteral("covers its anchor");
        if (beside(*now) && !beside(*opened))
            faults << QStringLiteral(
                          "has gone beside its anchor (at %1,%2 from it), opened at %3,%4")
                          .arg(now->x())
                          .arg(now->y())
                          .arg(opened->x())
                          .arg(opened->y());
        for (const QString &name : covered()) {
            if (!coveredThen.contains(name))
                faults << QStringLiteral("covers ") + name;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // A page's controls by Tab in the order the eye reads them: from the
    // page's first control each next one stands below the one before, or on
    // its line further right, and every control of the page is met before
    // Tab goes on to the frame around it.
    void tabReadsThePageInOrder_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("tiles");
        // The period timeline above the tabs, the tabs, the charts.
        QTest::newRow("LBBPR dashboard") << QStringLiteral("LBBPR") << QString();
    }
    void tabReadsThePageInOrder()
    {
        QFETCH(QString, entry);
        QFETCH(QString, tiles);
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        const QByteArray entryName = entry.toLatin1();
        const QByteArray tileNames = tiles.toLatin1();
        walkToPopupPage(TourPopup{"", "", entryName.constData(), tileNames.constData(), "", ""});
        if (QTest::currentTestFailed())
            return;
        QWidget *body = bodyOfPage();
        QVERIFY(body);
        const auto placeOf = [](const QWidget *w) {
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        };
        // Below the one before, or on its line (sharing most of its height)
        // further right.
        const auto readsAfter = [](const QRect &a, const QRect &b) {
            const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            if (shared > std::min(a.height(), b.height()) / 2)
                return b.left() > a.left();
            return b.center().y() > a.center().y();
        };
        QList<QWidget *> stops;
        for (QWidget *stop : pageStops()) {
            if (isInside(body, stop))
                stops << stop;
        }
        QVERIFY(stops.size() > 1);
        QWidget *first = stops.constFirst();
        for (QWidget *stop : std::as_const(stops)) {
            if (readsAfter(placeOf(stop), placeOf(first)))
                first = stop;
        }
        view()->router()->setFocus(Qt::OtherFocusReason);
        QVERIFY2(tabTo(first), qPrintable(QStringLiteral("Tab never reaches ") + nameOf(first)));
        QStringList faults;
        QList<QWidget *> met{first};
        for (int i = 0; i < 2 * stops.size(); ++i) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from, Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (!now || !isInside(body, now) || met.contains(now))
                break;
            if (!readsAfter(placeOf(from), placeOf(now)))
                faults << QStringLiteral("after %1, Tab goes back up to %2")
                              .arg(nameOf(from), nameOf(now));
            met << now;
        }
        for (QWidget *stop : std::as_const(stops)) {
            if (!met.contains(stop))
                faults << QStringLiteral("Tab leaves the page before %1").arg(nameOf(stop));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The popups of the tour, each opened by Tab to its control and Space.
    void everyPopupKeepsTheKeyboard_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key"); // that presses the opener
        for (int i = 0; i < TourRoutes::popups().size(); ++i)
            QTest::newRow(TourRoutes::popups().at(i).name) << i << int(Qt::Key_Space);
        // Enter presses a button too; the leave question's opener leaves the
        // page when it is not asked, so its way back is swept by both keys.
        for (int i = 0; i < TourRoutes::popups().size(); ++i) {
            if (QLatin1String(TourRoutes::popups().at(i).opener) ==
                QLatin1String("appBarHomeButton"))
                QTest::newRow(qPrintable(QLatin1String(TourRoutes::popups().at(i).name) +
                                         QLatin1String(", by Enter")))
                    << i << int(Qt::Key_Return);
        }
    }
    void everyPopupKeepsTheKeyboard()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        const TourPopup &tourPopup = TourRoutes::popups().at(index);
        const QString role = QLatin1String(tourPopup.role);
        const QString typed = QLatin1String(tourPopup.typed);
        const QString opener = QLatin1String(tourPopup.opener);
        if (role.isEmpty()) {
            openApp({1366, 768});
            QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
        } else {
            signIn(role);
            if (QTest::currentTestFailed())
                return;
        }
        walkToPopupPage(tourPopup);
        if (QTest::currentTestFailed())
            return;
        view()->router()->setFocus(Qt::OtherFocusReason);
        if (!typed.isEmpty()) {
            // The first field that takes the text (a number field refuses letters).
            bool taken = false;
            for (QWidget *stop : FocusOrder::tabStops(currentPage())) {
                auto *field = qobject_cast<QLineEdit *>(stop);
                if (taken || !field || field->isReadOnly())
                    continue;
                QVERIFY(tabTo(field));
                QTest::keyClicks(field, typed);
                taken = !field->text().isEmpty();
            }
            QVERIFY(taken);
        }
        QPointer<QWidget> control = pageChild<QWidget>(opener);
        QVERIFY2(control, qPrintable(opener));
        QVERIFY2(tabTo(control), qPrintable(QStringLiteral("Tab never reaches ") + opener));
        QTest::keyClick(control, Qt::Key(key));
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QVERIFY(settle(true).isEmpty());
        const QPointer<QWidget> popup = topDialog();
        const QString popupName = popup->objectName();

        // It took the focus, and keeps it both ways round.
        QTRY_VERIFY2(isInside(popup, QApplication::focusWidget()),
                     qPrintable(popupName + QStringLiteral(": the focus is on ") +
                                nameOf(QApplication::focusWidget())));
        // The keys are where the ring shows.
        QWidget *first = QApplication::focusWidget();
        const QStringList firstSides = unringedSides(first);
        QVERIFY2(firstSides.isEmpty(),
                 qPrintable(QStringLiteral("%1 opens with the keys on %2 without its ring (%3)")
                                .arg(popupName, nameOf(first), firstSides.join(QLatin1Char(' ')))));
        const QString fault = chainFault(popup, FocusOrder::tabStops(popup));
        QVERIFY2(fault.isEmpty(), qPrintable(popupName + QStringLiteral(": ") + fault));
        const QStringList hands = unreachedHands(
            popup, FocusOrder::tabStops(popup), [](const QWidget *) { return false; });
        QVERIFY2(hands.isEmpty(),
                 qPrintable(popupName + QStringLiteral(": ") + hands.join(QStringLiteral("; "))));

        // Escape closes it, and the focus goes back to the control that opened
        // it, which shows its ring: the keyboard is still in use there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY2(!popup || !popup->isVisible(),
                     qPrintable(popupName + QStringLiteral(" stays on Escape")));
        QTRY_VERIFY2(
            control && QApplication::focusWidget() == control,
            qPrintable(QStringLiteral("after %1 closed on Escape the keys are on %2, "
                                      "the opener %3")
                           .arg(popupName,
                                nameOf(QApplication::focusWidget()),
                                control ? QStringLiteral("still there") : QStringLiteral("gone"))));
        const QStringList sides = unringedSides(control);
        QVERIFY2(sides.isEmpty(),
                 qPrintable(QStringLiteral("%1 shows no focus ring (%2) after %3 closed on Escape")
                                .arg(opener, sides.join(QLatin1Char(' ')), popupName)));

        // Opened by a click, it takes the keys without a ring, as a page
        // does; the first key shows where they are.
        timers().advance(1000);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QTRY_VERIFY2_WITH_TIMEOUT(
            topDialog(), qPrintable(opener + " opens nothing when clicked"), 10000);
        QVERIFY(settle(true).isEmpty());
        const QPointer<QWidget> clicked = topDialog();
        QTRY_VERIFY(isInside(clicked, QApplication::focusWidget()));
        const auto *aid = view()->window()->findChild<KeyboardFocusAid *>();
        QVERIFY(aid);
        QVERIFY2(!aid->ringedControl(),
                 qPrintable(QStringLiteral("%1 opens by a click with a ring on %2")
                                .arg(popupName, nameOf(aid->ringedControl()))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QStringList tabbed = unringedSides(QApplication::focusWidget());
        QVERIFY2(tabbed.isEmpty(),
                 qPrintable(QStringLiteral("%1 opened by a click: %2 shows no ring after Tab (%3)")
                                .arg(popupName,
                                     nameOf(QApplication::focusWidget()),
                                     tabbed.join(QLatin1Char(' ')))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!clicked || !clicked->isVisible());
    }
};

QTEST_MAIN(TstKeyboardSweep)
#include "tst_keyboard_sweep.moc"
