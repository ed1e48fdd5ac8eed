#pragma once

#include <QWidget>

class QAbstractButton;
class QVariantAnimation;

/*
 * A pale amber box whose heading shows and hides a block of guidance; the
 * block unrolls downwards over 300 ms (ease in and out), and a tap during the
 * animation turns it back from where it is. Starts collapsed.
 */
class CollapsibleGuide : public QWidget
{
    Q_OBJECT

public:
    CollapsibleGuide(const QString &title, QWidget *content, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // 0 collapsed .. 1 expanded, as the animation stands.
    double progress() const { return m_progress; }
    QAbstractButton *header() const { return m_header; }
    QVariantAnimation *animation() const { return m_animation; }

    void toggleExpanded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyProgress(double progress);

    bool m_expanded = false;
    double m_progress = 0.0;
    QAbstractButton *m_header;
    QWidget *m_clip;
    QWidget *m_body;
    QVariantAnimation *m_animation;
};
