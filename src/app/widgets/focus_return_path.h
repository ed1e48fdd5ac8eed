#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

/*
 * Where the keys go back to once something that took them closes (a dialog
 * of the window's modal layer, its loading veil, a file dialog): the control
 * that had them and its boxes up to the window, nearest first. The first of
 * them still shown takes them, but a control that the page built anew
 * meanwhile (a table's rows laid out again after a download) is found again
 * first: the shown control of the same name in the nearest of its former
 * boxes still there, so the keys land on the same row's link rather than on
 * the table around it; failing that, the control that now stands on the
 * same line in that box where the control stood (the row's action that took
 * the place of the one pressed: "Perbarui" once a proof was sent). The modal
 * layer and the file dialogs keep one each.
 */
class FocusReturnPath
{
public:
    FocusReturnPath() = default;
    // From the control up to the box just under `top` (up to the window's
    // own child when null).
    explicit FocusReturnPath(QWidget *control, const QWidget *top = nullptr);

    // The control itself while it is there, however it is shown.
    QWidget *control() const { return m_path.isEmpty() ? nullptr : m_path.constFirst().data(); }
    // The control, or its stand-in, when shown and enabled; else the nearest
    // shown box; nullptr when none is left.
    QWidget *target() const;
    // The control or its stand-in of the same name only, never a box;
    // nullptr when neither.
    QWidget *controlNow() const;
    // The control, its stand-in of the same name, or the stop that stands
    // where it stood; never a box.
    QWidget *standIn() const;
    // The control has gone or is no longer shown, and a stand-in may still
    // come: a control that a page adds is shown by Qt from the event loop,
    // so the one built in its place is found once the page's pending shows
    // ran.
    bool awaitsStandIn() const { return m_path.size() > 1 && !controlNow(); }

private:
    // The stop on the line where the control stood, in the nearest box
    // still shown: at its place or after it on that line.
    QWidget *stopInItsPlace() const;

    QList<QPointer<QWidget>> m_path;
    // The control's box in each of the boxes of the path (the first, the
    // control's own, unused).
    QList<QRect> m_places;
    QString m_name;
};
