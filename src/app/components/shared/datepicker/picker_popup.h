#pragma once

#include <QAbstractButton>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPainter;
class QVBoxLayout;

// The ring the pickers draw around the control that has the keyboard focus:
// a popup of its own is out of reach of the main window's focus ring.
namespace PickerFocus {
void paintRing(QPainter &painter, const QRectF &box, double radius);
}

// A flat text button of the pickers' action rows ("Mulish" 12, weight 700, blue).
class PickerTextButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PickerTextButton(const QString &text, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

/*
 * The white rounded card the date and month pickers open in: a popup window
 * anchored under its field, with a cancel and a confirm button at the
 * bottom. A dismissible card closes on a click outside or Escape; one that is
 * not ignores outside clicks and closes only through its buttons (or Escape).
 * finished tells whether it was confirmed.
 */
class PickerPopup : public QWidget
{
    Q_OBJECT

public:
    PickerPopup(bool dismissible, QWidget *parent = nullptr);

    // Places the card under the anchor, kept on the anchor's screen.
    void showUnder(QWidget *anchor);

    QAbstractButton *cancelButton() const { return m_cancel; }
    QAbstractButton *confirmButton() const { return m_confirm; }

Q_SIGNALS:
    void finished(bool confirmed);

protected:
    // The heading row: a title and arrows to step back and forth, named
    // prefix + "Title", "Previous" and "Next". The arrows are Tab stops that
    // a click does not focus, so the keys stay where they were; the title
    // takes no focus unless the picker gives it some.
    struct Navigation
    {
        QLabel *title;
        QAbstractButton *previous;
        QAbstractButton *next;
    };
    Navigation addNavigation(const QString &prefix, int titleSize);

    QVBoxLayout *body() const { return m_body; }
    void setConfirmEnabled(bool enabled);
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void finish(bool confirmed);

    bool m_dismissible;
    bool m_finished = false;
    QVBoxLayout *m_body;
    PickerTextButton *m_cancel;
    PickerTextButton *m_confirm;
};
