#pragma once

#include "app/components/shared/card/app_card_data.h"
#include "service_linked_management_vm.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AppBarView;
class Button;
class GlobalLayout;
class LoadFailurePanel;
class NetworkImageView;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class tBadge;
class TcircularProgressIndicator;

namespace ServiceLinkedWidgets {
class PreviewCarousel;
class ServerHtmlView;
} // namespace ServiceLinkedWidgets

/*
 * One marketplace service of the bank: status, logo, last connection,
 * preview pictures, summary, benefits and pricing. The two admin roles see it
 * in the settings frame and may connect it (consent documents, the partner
 * sign-in where the service needs one, a confirmation, a success popup) or
 * disconnect it; every other role sees it read-only under the top bar alone.
 * Everything comes from the app-wide view model; the page loads after its
 * first frame and on the frame's refresh, under the waiting veil. A section
 * that did not load tells why in its place, with a retry that loads the page
 * again.
 */
class ServiceLinkedManagementDetailScreen : public QWidget
{
    Q_OBJECT

public:
    // failed: the detail did not load; its failure and a retry stand in the
    // frame of the user's role, so back and home stay at hand.
    enum class Variant { loading, admin, plain, failed };

    ServiceLinkedManagementDetailScreen(QString appId,
                                        ServiceLinkedManagementVM *vm,
                                        QWidget *parent = nullptr);
    ~ServiceLinkedManagementDetailScreen() override;

    QString appId() const { return m_appId; }
    Variant variant() const { return m_variant; }
    bool isLoading() const { return m_loading; }
    GlobalLayout *frame() const { return m_frame; }
    ServiceLinkedWidgets::PreviewCarousel *carousel() const { return m_carousel; }

    // The page's load: the detail, then each section one after the other.
    void fetchData();
    // The connect button (not connected) or the disconnect button (connected).
    void pressConnectButton();
    void download(QStringList types);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> doFetchData();
    QCoro::Task<> doConnect();
    QCoro::Task<> doDisconnect();
    QCoro::Task<> doDownload(QStringList types);
    QCoro::Task<bool> showConsentLetter(AppCardData app);
    QCoro::Task<bool> showPlainConfirmation(AppCardData app);
    QCoro::Task<bool> showSignInConfirmation(AppCardData app);
    QCoro::Task<> showSuccess(AppCardData app);
    // Why the last connect (enable) or disconnect was not taken: the
    // server's refusal, the usual popup for a fault or no answer, or, when it
    // may have been applied, the page reloaded and a word that it may have.
    QCoro::Task<> tellSwitchFailure(bool enable);

    QWidget *buildContent();
    LoadFailurePanel *failurePanel(const QString &name);
    GlobalLayout *adminFrame(QWidget *body, const QString &title);
    // The body under the plain top bar, for the roles without the section menu.
    static QWidget *plainFrame(QWidget *body);
    void rebuild();
    void applyVariant(Variant variant);
    void rebuildSections();
    QString copy(const char *key) const;
    QString withAppName(const char *key) const;

    QString m_appId;
    QPointer<ServiceLinkedManagementVM> m_vm;
    Variant m_variant = Variant::loading;
    bool m_loading = false;
    bool m_firstShown = false;
    bool m_flowRunning = false;

    QVBoxLayout *m_host;
    QWidget *m_current = nullptr; // the frame shown now
    GlobalLayout *m_frame = nullptr;
    QWidget *m_content;
    QWidget *m_spinnerPage;
    QPointer<LoadFailurePanel> m_detailFailure; // in the failed variant's frame
    LoadFailurePanel *m_approvalFailure;
    LoadFailurePanel *m_previewFailure;
    LoadFailurePanel *m_benefitsFailure;
    LoadFailurePanel *m_pricingFailure;

    QWidget *m_badgeHolder;
    tBadge *m_badge = nullptr;
    bool m_badgeEnabled = false;
    NetworkImageView *m_logo;
    std::optional<QString> m_shownLogo;
    bool m_logoSet = false;
    Button *m_downloadButton;
    Button *m_connectButton;
    QWidget *m_lastConnectedRow;
    QLabel *m_lastConnected;
    ServiceLinkedWidgets::PreviewCarousel *m_carousel;
    ServiceLinkedWidgets::ServerHtmlView *m_summary;
    QWidget *m_benefitsGrid;
    QWidget *m_pricingGrid;
    QList<AppBenefitsData> m_shownBenefits;
    QList<AppPricingSchemesData> m_shownPricing;
    bool m_sectionsShown = false;
};
