#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

/*
 * A click-through layer over a window for passing surfaces (toasts and
 * snackbars): it covers the window and follows its size, takes no pointer
 * input itself (clicks reach the page or dialog below), and places each
 * surface by the rule it was inserted with. One per window, made on first use;
 * an inserted surface comes above the modal layer's dialogs open at that time.
 * The overlay owns its surfaces; deleting one removes it.
 */
class AppOverlay : public QWidget
{
    Q_OBJECT

public:
    // Where a surface goes in `area` (the overlay's rectangle).
    using Placement = std::function<QRect(const QRect &area, const QWidget *surface)>;

    // The overlay of the window that holds `context`; nullptr without a context.
    static AppOverlay *of(QWidget *context);

    void insert(QWidget *surface, Placement placement);
    // Places every surface again (after a surface changed its size).
    void relayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AppOverlay(QWidget *window);

    struct Entry
    {
        QPointer<QWidget> surface;
        Placement placement;
    };
    QList<Entry> m_entries;
};
