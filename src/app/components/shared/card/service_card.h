#pragma once

#include "card_frame.h"

#include <QWidget>

enum class ServiceCardType { main, secondary, services };

// The square with the outward arrow at a service card's corner.
class ServiceCardArrow : public QWidget
{
    Q_OBJECT

public:
    explicit ServiceCardArrow(bool small, QWidget *parent = nullptr);
    bool isSmall() const { return m_small; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_small;
};

// The main layout's body: a grey box with the header and description at the
// left and the arrow at the right.
class ServiceCardMain : public QWidget
{
    Q_OBJECT

public:
    ServiceCardMain(QWidget *header, const QString &description, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/*
 * The card with which the home dashboard and the submission pages open a
 * service, in one of three layouts. One tap calls onTap once.
 */
class ServiceCard : public CardFrame
{
    Q_OBJECT

public:
    ServiceCard(QWidget *header,
                const QString &description,
                ServiceCardType type,
                std::function<void()> onTap,
                QWidget *parent = nullptr);

    ServiceCardType type() const { return m_type; }

private:
    ServiceCardType m_type;
};
