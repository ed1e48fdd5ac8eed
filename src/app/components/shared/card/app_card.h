#pragma once

#include "app_card_data.h"
#include "card_frame.h"

class NetworkImageView;
class QLabel;

/*
 * One marketplace service: its logo (an SVG from the network, a spinner
 * until it is there), its connection badge, and its description followed by
 * the view-detail link. A tap anywhere on the card calls onTap.
 */
class AppCard : public CardFrame
{
    Q_OBJECT

public:
    static constexpr int cardWidth = 420;
    static constexpr int cardHeight = 196;

    struct BadgeLook
    {
        QString text;
        QColor textColor;
        QColor background;
        QColor border;
    };
    // Green "connected" when enabled, grey "not connected" otherwise.
    static BadgeLook badgeLook(bool isEnabled);

    AppCard(const QString &logoUrl,
            const QString &description,
            AppCardData data,
            std::function<void()> onTap,
            QWidget *parent = nullptr);

    const AppCardData &data() const { return m_data; }
    NetworkImageView *logo() const { return m_logo; }
    QLabel *paragraph() const { return m_paragraph; }
    BadgeLook badge() const { return badgeLook(m_data.isEnabled); }

private:
    AppCardData m_data;
    NetworkImageView *m_logo;
    QLabel *m_paragraph;
};
