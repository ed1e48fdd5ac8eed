#pragma once

#include <QList>
#include <QPointer>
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
 * the table around it. The modal layer and the file dialogs keep one each.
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
    // The control, or its stand-in of the same name, when shown and enabled;
    // else the nearest shown box; nullptr when none is left.
    QWidget *target() const;
    // The control or its stand-in only, never a box; nullptr when neither.
    QWidget *controlNow() const;
    // The control has gone or is no longer shown, and a stand-in of its name
    // may still come: a control that a page adds is shown by Qt from the
    // event loop, so the one built in its place is found once the page's
    // pending shows ran.
    bool awaitsStandIn() const { return !m_name.isEmpty() && !controlNow(); }

private:
    QList<QPointer<QWidget>> m_path;
    QString m_name;
};
