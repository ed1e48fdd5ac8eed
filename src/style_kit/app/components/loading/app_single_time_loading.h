#pragma once

#include <QWidget>

class AppLoadingContainer;
class QGraphicsOpacityEffect;
class QVariantAnimation;

/*
 * A grey placeholder laid over a view while it loads: the view is laid out
 * (so it keeps its size) but invisible, and the placeholder fills its place
 * with rounded corners. When loading ends the two cross-fade over 500 ms.
 */
class AppSingleTimeLoading : public QWidget
{
    Q_OBJECT

public:
    AppSingleTimeLoading(bool isLoading,
                         QWidget *child,
                         double radius = 8,
                         QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);

    QWidget *child() const { return m_child; }
    AppLoadingContainer *placeholder() const { return m_placeholder; }
    // The opacities the two are heading for.
    double childOpacity() const { return m_loading ? 0.0 : 1.0; }
    double placeholderOpacity() const { return m_loading ? 1.0 : 0.0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_loading;
    QWidget *m_child;
    AppLoadingContainer *m_placeholder;
    QGraphicsOpacityEffect *m_childFade;
    QGraphicsOpacityEffect *m_placeholderFade;
    QVariantAnimation *m_fade;
};
