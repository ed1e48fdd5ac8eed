#pragma once

#include "app/components/shared/card/app_card_data.h"

#include <QList>
#include <QWidget>

#include <optional>

class GlobalLayout;
class LoadFailurePanel;
class QVBoxLayout;
class ServiceLinkedManagementVM;
class WrapLayout;

/*
 * The bank's marketplace services as cards with their connection status; a
 * card opens the service's detail page. Every role may open it. The cards
 * come from the app-wide view model, reloaded after the page's first frame
 * (without a veil) and by the frame's refresh (under the veil). Until the
 * first list comes a spinner stands in the cards' place; a list that did not
 * load is told there with a retry, never as an empty marketplace nor as the
 * cards of an older load.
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
    QWidget *m_spinner;
    LoadFailurePanel *m_failure;
    WrapLayout *m_cardsLayout;
    bool m_firstShown = false;
    std::optional<QList<AppCardData>> m_shown; // the list the cards show
};
