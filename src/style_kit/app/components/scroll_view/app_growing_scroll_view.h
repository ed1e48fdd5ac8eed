#pragma once

#include <QScrollArea>

/*
 * The body of a popup: as tall as its content at the width it is given, so
 * that the popup grows with its text, until the popup meets the window's
 * edge; then the body gives way and scrolls, while what the popup keeps
 * around it (its title, its buttons) stays in view. Unlike a plain scroll
 * area it asks for its content's whole height, and asks again when its width
 * or its content changes. No frame, no sideways scrolling.
 */
class AppGrowingScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit AppGrowingScrollView(QWidget *content, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The content's height at the width the view shows it (its whole width
    // while nothing scrolls).
    int contentHeight(int width) const;
};
