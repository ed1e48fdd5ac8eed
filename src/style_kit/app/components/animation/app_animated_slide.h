#pragma once

#include <QPointF>
#include <QWidget>

class QVariantAnimation;

// The side a sliding view comes from.
enum class AnimationSlideFrom { top, bottom, left, right };

/*
 * Slides and fades a view into place. The start offset (a fraction of the
 * view's own size) comes from the side; the view is marked shown while it is
 * set up, so its first frame already shows it at rest. Later changes of the
 * shown flag slide and fade it over the duration.
 */
class AppAnimatedSlide : public QWidget
{
    Q_OBJECT

public:
    AppAnimatedSlide(QWidget *child,
                     int durationMs = 500,
                     AnimationSlideFrom from = AnimationSlideFrom::top,
                     QWidget *parent = nullptr);

    static QPointF startOffsetFor(AnimationSlideFrom from);

    QWidget *child() const { return m_child; }
    QPointF startOffset() const { return m_startOffset; }
    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    // Where the view is drawn now, in fractions of its size, and how opaque.
    QPointF currentOffset() const;
    double currentOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *m_child;
    QPointF m_startOffset{0, 1};
    bool m_shown = false;
    double m_progress = 0; // 0 at the start offset, 1 at rest
    QVariantAnimation *m_animation;
};
