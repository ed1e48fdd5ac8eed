#pragma once

#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/click_hold.h"
#include "support/manual_timers.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

/*
 * The clicks a user adds after sending while the outcome appears: the second
 * click of a double-click, a third one when nothing seemed to happen, a click
 * beside the popup. At each moment after the outcome came (time moves on the
 * test's timers), one click where the send was pressed and one on the dimmed
 * window beside the popup, each through the window as a user's click goes.
 * After each the outcome must still be the popup on top and `still` (what the
 * sender must not have done again) must hold.
 */
namespace StrayClicks {

// Milliseconds after the outcome appeared.
inline QList<int> moments()
{
    return {100, 250, 400, 600};
}

// A place of the window beside the popup: its top left corner, which the
// layer's insets keep free of any centred popup.
inline QPoint beside(const QWidget *root, const QWidget *popup)
{
    const QPoint corner(4, 4);
    const QRect at(popup->mapTo(root, QPoint(0, 0)), popup->size());
    return at.contains(corner) ? QPoint(4, root->height() - 4) : corner;
}

// Empty when the outcome stayed through every click; else what went wrong.
inline QString
clickThrough(QWidget *root, ManualTimers &timers, QPoint sentAt, const std::function<bool()> &still)
{
    ModalLayer *layer = root->findChild<ModalLayer *>();
    const QPointer<QWidget> outcome = layer ? layer->topDialog() : nullptr;
    if (!outcome)
        return QStringLiteral("no outcome shown");
    const qint64 shownAt = timers.now();
    for (const int moment : moments()) {
        timers.advance(shownAt + moment - timers.now());
        const QList<QPair<QString, QPoint>> places{
            {QStringLiteral("where the send was"), sentAt},
            {QStringLiteral("beside the popup"), beside(root, outcome)}};
        for (const auto &[name, place] : places) {
            QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, place);
            QCoreApplication::processEvents();
            const QString when = QStringLiteral(" after a click %1 at %2 ms").arg(name).arg(moment);
            if (!outcome || !outcome->isVisible() || layer->topDialog() != outcome)
                return QStringLiteral("the outcome went") + when;
            if (still && !still())
                return QStringLiteral("sent again") + when;
        }
    }
    return {};
}

// Until the outcome on top of the window takes clicks again: its moment of
// ignoring them ends on the app's timers (real ones here, for a test that
// does not step them).
inline bool untilClicksCount(const QWidget *inside)
{
    const ModalLayer *layer = inside ? inside->window()->findChild<ModalLayer *>() : nullptr;
    return layer && QTest::qWaitFor([layer] { return !ClickHold::isHolding(layer->topDialog()); });
}

} // namespace StrayClicks
