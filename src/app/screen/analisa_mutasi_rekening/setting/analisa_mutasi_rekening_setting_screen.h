#pragma once

#include "app/components/shared/amr_package/amr_paket.h"
#include "app/widgets/button.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

class AnalisaMutasiRekeningSettingVm;
class LoadFailurePanel;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

/*
 * The bank-statement analysis package page: the active package, the two
 * package cards with their connect, switch or stop button (administrators
 * only), the consent letter of the chosen package's partner documents, and
 * the download of the active package's documents with the last connection.
 */
class AnalisaMutasiRekeningSettingScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AnalisaMutasiRekeningSettingScreen(AnalisaMutasiRekeningSettingVm *vm,
                                                QWidget *parent = nullptr);

    // The card button's label key and type for a card in the current state.
    struct CardButton
    {
        QString labelKey;
        ButtonType type;
        bool stops; // the card's package is the active one
    };
    static CardButton cardButtonFor(AmrPaket card, std::optional<AmrPaket> active);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *buildCard(AmrPaket paket);
    void rebuild();
    // Fits the header and the card texts to the panel's width.
    void placeActions();
    QCoro::Task<> enter();
    QCoro::Task<> reloadApprovals();
    void onCardPressed(AmrPaket paket);
    QCoro::Task<> connectAtOnce(AmrPaket paket);
    void showConsentLetter(AmrPaket paket);
    QCoro::Task<> submitConsent(AmrPaket paket, QPointer<QWidget> dialog);
    QCoro::Task<> downloadDocuments(QStringList types);
    void showSuccess(AmrPaket paket);
    void showStopConfirmation(AmrPaket active);
    QCoro::Task<> stopPaket(QPointer<QWidget> dialog);
    // The short message of a package the backend did not take.
    void tellSaveFailed();

    QPointer<AnalisaMutasiRekeningSettingVm> m_vm;
    bool m_entered = false;
    QHBoxLayout *m_headerRow = nullptr;
    QBoxLayout *m_header = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_viewport = nullptr;
    QList<QWidget *> m_featureTexts;
    QWidget *m_indicator = nullptr;
    QLabel *m_subheading = nullptr;
    QWidget *m_subheadingGap = nullptr;
    QWidget *m_actionColumn = nullptr;
    QWidget *m_logRow = nullptr;
    QLabel *m_logText = nullptr;
    QLabel *m_logName = nullptr;
    Button *m_cardButtons[2] = {nullptr, nullptr};
    LoadFailurePanel *m_failure = nullptr;
};
