#pragma once

#include "app/components/global/app_drawer_model.h"
#include "system/route/page_route_info.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class GlobalLayout;
class QBoxLayout;
class ResponsiveBreakpoints;
class ServiceCard;

/*
 * The landing page of a partner-bank service: the page frame with the
 * service's section menu, the service's banner and two cards, each opening
 * one kind of submission. It holds nothing; the two services differ only in
 * the content they hand it. The cards stand side by side while the window is
 * wider than 800, one above the other otherwise.
 */
class SubmissionLanding : public QWidget
{
    Q_OBJECT

public:
    struct PartnerLogo
    {
        QString asset;
        double height;
    };
    struct Card
    {
        QString titleKey;
        QString descriptionKey;
        PageRouteInfo route;
    };
    struct Content
    {
        QString pageTitle; // already translated; may be empty
        QString appBarLogo;
        QString activeKey;
        AppDrawerModel drawerModel;
        QString bannerTitleKey;
        QString bannerSubtitleKey;
        QString bannerDescriptionKey;
        QList<PartnerLogo> partnerLogos;
        Card first;
        Card second;
    };

    explicit SubmissionLanding(const Content &content, QWidget *parent = nullptr);

    GlobalLayout *frame() const { return m_frame; }
    bool cardsSideBySide() const { return m_sideBySide; }
    static bool cardsSideBySideAt(int windowWidth) { return windowWidth > 800; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBannerSection(const Content &content);
    QWidget *buildContentSection(const Content &content);
    void setSideBySide(bool sideBySide);

    GlobalLayout *m_frame;
    QBoxLayout *m_cards = nullptr;
    QObject *m_watchedWindow = nullptr;
    QPointer<ResponsiveBreakpoints> m_breakpoints;
    bool m_sideBySide = true;
};

// The linkage service's landing: credit and deposit.
class LinkageSubmissionScreen : public SubmissionLanding
{
    Q_OBJECT

public:
    explicit LinkageSubmissionScreen(QWidget *parent = nullptr);
    static Content content();
};

// The co-lending service's landing: with and without collateral.
class ColendingSubmissionScreen : public SubmissionLanding
{
    Q_OBJECT

public:
    explicit ColendingSubmissionScreen(QWidget *parent = nullptr);
    static Content content();
};
