#pragma once

#include "app/components/shared/card/app_card_data.h"

#include <QList>
#include <QWidget>

#include <optional>

class GlobalLayout;
class QVBoxLayout;
class ServiceLinkedManagementVM;
class WrapLayout;

/*
 * The bank's marketplace services as cards with their connection status; a
 * card opens the service's detail page. Every role may open it. The cards
 * come from the app-wide view model, reloaded after the page's first frame
 * (without a veil) and by the frame's refresh (under the veil).
 */
class ServiceLinkedManagementScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ServiceLinkedManagementScreen(ServiceLinkedManagementVM *vm,
                                           QWidget *parent = nullptr);
    // The page in the frame with the settings menu.
    static GlobalLayout *page(ServiceLinkedManagementVM *vm);

    void refresh();
    int cardCount() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    ServiceLinkedManagementVM *m_vm;
    QWidget *m_cards;
    WrapLayout *m_cardsLayout;
    bool m_firstShown = false;
    std::optional<QList<AppCardData>> m_shown; // the list the cards show
};
