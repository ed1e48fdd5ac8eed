#pragma once

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

/*
 * The kit's draggable bottom sheet: a box rising from the bottom of the
 * window (top corners of radius 20) with a drag handle, an optional header
 * (place icon and title, or a bold title) and the content, which scrolls; an
 * action button under the content when both its text and action are given.
 * Dragged between the smallest and largest height, it snaps to the nearer of
 * the two when let go. The sheet covers the window: a tap outside the box
 * closes it, a tap on the box only takes the keyboard focus away.
 */
class AppBottomSheet : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        bool withIcon = false;
        bool withTitle = false;
        std::optional<QString> title;
        QWidget *child = nullptr;
        double maxChildSize = 0.85;
        double minChildSize = 0.5;
        double initialChildSize = 0.8;
        std::optional<QString> buttonText;
        std::function<void()> onButtonPressed;
    };

    explicit AppBottomSheet(Params params, QWidget *parent = nullptr);

    static AppBottomSheet *basicTheme(QWidget *child);
    static AppBottomSheet *titleTheme(QWidget *child);
    static AppBottomSheet *iconTheme(QWidget *child, std::function<void()> action);

    // Shows the sheet as a modal over the window of `context` (the sheet is
    // owned from here on); completes when it closes.
    static QCoro::Task<QVariant> showModal(QWidget *context, AppBottomSheet *sheet);

    const Params &params() const { return m_params; }
    // The box's height as a fraction of the sheet's height.
    double childSize() const { return m_size; }
    void setChildSize(double size);
    // Lets go of a drag: the nearer of the smallest and largest size.
    void snap();
    QRect boxRect() const;
    QWidget *box() const;
    QAbstractButton *button() const { return m_button; }

    QSize sizeHint() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Box;
    QWidget *buildHeader();

    Params m_params;
    double m_size;
    Box *m_box;
    QAbstractButton *m_button = nullptr;
};
