#pragma once

#include "card_frame.h"

#include "data/model/response/getting_started/guide.h"

#include <QCoroTask>

class NetworkImageView;
class QGraphicsDropShadowEffect;

/*
 * One getting-started guide: its video thumbnail (with a play mark when the
 * guide has a video), title and description. A tap on a guide with a video
 * records the view (analytics event, then activity-log entry) and then opens
 * the video player; a failed recording is logged and the player still opens.
 * A guide without a video ignores taps.
 */
class TutorialCard : public CardFrame
{
    Q_OBJECT

public:
    static constexpr int cardWidth = 250;
    static constexpr int cardHeight = 280;

    explicit TutorialCard(Guide guide, QWidget *parent = nullptr);

    const Guide &guide() const { return m_guide; }
    bool hasVideo() const;
    bool isHovered() const { return m_hovered; }
    NetworkImageView *thumbnail() const { return m_thumbnail; }
    bool showsPlayMark() const;

    // The page name and event of the analytics record.
    static QString pageName() { return QStringLiteral("Halaman Getting Started"); }
    static QString eventName() { return QStringLiteral("View Video"); }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);
    QCoro::Task<> recordAndPlay(QString videoUrl, QString title);

    Guide m_guide;
    bool m_hovered = false;
    NetworkImageView *m_thumbnail;
};
