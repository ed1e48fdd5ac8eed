#pragma once

#include "app/components/shared/card/app_card_data.h"
#include "app/components/shared/load_failure.h"
#include "data/model/response/eda/app_detail.h"
#include "utils/latest_request.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;
class TextEditingController;

// One benefit card of the service detail.
struct AppBenefitsData
{
    QString imagePath; // address of an SVG icon
    QString title;
    QString description; // plain text

    bool operator==(const AppBenefitsData &) const = default;
};

// One pricing-scheme card of the service detail.
struct AppPricingSchemesData
{
    QString title;
    QString description; // HTML

    bool operator==(const AppPricingSchemesData &) const = default;
};

/*
 * The state behind the linked-services list and the service detail with its
 * connect and disconnect flows. One instance lives as long as the app, so a
 * new visit shows what the last one left until its reload answers. It reads
 * the signed-in user's ids and token from the sign-in store before each call,
 * shows nothing itself, and emits changed() after each change.
 *
 * A detail load runs initFreshDetailScreen() first: the sections of a
 * previous app are dropped, and answers of a load that a newer one replaced
 * are ignored. When the detail cannot be had, the app shown before is dropped
 * too, so nothing acts on a connection state the server did not confirm; the
 * failure is kept instead. Each section keeps its own failure, so the page
 * tells which part did not load.
 *
 * When the session ends everything goes (the cards, the app, the role, the
 * partner form) and answers still in flight are dropped: the next account
 * sees nothing of the last one's bank.
 */
class ServiceLinkedManagementVM : public QObject
{
    Q_OBJECT

public:
    explicit ServiceLinkedManagementVM(QObject *parent = nullptr);
    ~ServiceLinkedManagementVM() override;

    // The instance the screens use, created on first use and kept for the run.
    static ServiceLinkedManagementVM &appWide();

    // Card records; nothing when the entry lacks the app's id or name.
    static std::optional<AppCardData> cardOf(const AppDetail &app);
    // "dd MMM yyyy" with Indonesian month abbreviations, from the date's own fields.
    static QString formatDay(const QDate &date);
    // The suggested name of a download without a file name: "APPROVAL_20240501_093000.pdf".
    static QString defaultApprovalFileName(const QDateTime &localNow, const QString &extension);

    std::optional<QString> bizId() const { return m_bizId; }
    std::optional<QString> userId() const { return m_userId; }
    std::optional<QString> token() const { return m_token; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    const QList<AppCardData> &appList() const { return m_appList; }
    const std::optional<AppCardData> &selectedApp() const { return m_selectedApp; }
    std::optional<QString> roleCode() const { return m_roleCode; }
    bool isAdmin() const;
    TextEditingController *emailController() const { return m_emailController; }
    TextEditingController *passwordController() const { return m_passwordController; }
    std::optional<QString> landscapeLogo() const { return m_landscapeLogo; }
    const QStringList &previewImages() const { return m_previewImages; }
    const QList<AppBenefitsData> &benefits() const { return m_benefits; }
    const QList<AppPricingSchemesData> &pricingSchemes() const { return m_pricingSchemes; }
    std::optional<QString> representationApprovalId() const { return m_representationApprovalId; }
    std::optional<QString> representationText() const { return m_representationText; }
    std::optional<QString> pricingPolicyApprovalId() const { return m_pricingPolicyApprovalId; }
    std::optional<QString> pricingPolicyText() const { return m_pricingPolicyText; }
    std::optional<QString> lastConnectedByName() const { return m_lastConnectedByName; }
    std::optional<QString> lastConnectedDate() const { return m_lastConnectedDate; }
    // A listed approval document whose text could not be fetched: connecting
    // would record consent to a text the user never saw.
    // A failed document list counts too: the documents it would have named are unknown.
    bool hasUnreadableApproval() const { return m_unreadableApproval; }
    // The backend lists at least one approval document for the app.
    bool hasApprovalDocuments() const
    {
        return m_pricingPolicyApprovalId.has_value() || m_representationApprovalId.has_value();
    }

    // Why the last load of each part failed; nothing after a load that succeeded.
    const std::optional<LoadFailure> &listFailure() const { return m_listFailure; }
    bool isListLoading() const { return m_listLoading; }
    const std::optional<LoadFailure> &detailFailure() const { return m_detailFailure; }
    const std::optional<LoadFailure> &previewFailure() const { return m_previewFailure; }
    const std::optional<LoadFailure> &benefitsFailure() const { return m_benefitsFailure; }
    const std::optional<LoadFailure> &pricingFailure() const { return m_pricingFailure; }
    const std::optional<LoadFailure> &approvalFailure() const { return m_approvalFailure; }

    QCoro::Task<> getAppList();
    QCoro::Task<> getAppDetail(QString appId);
    void initFreshDetailScreen();
    QCoro::Task<> getLandscapeLogo();
    QCoro::Task<> getAppPreviewImages();
    QCoro::Task<> getAppBenefitsList();
    QCoro::Task<> getAppPriceSchemesList();
    QCoro::Task<> getAppApproval();
    // The assignment was accepted. Changes the selected app when card is it.
    QCoro::Task<bool> enableDisableApp(QString appId, bool enable);
    // The partner accepted the sign-in with the form's e-mail and password.
    QCoro::Task<bool> enableDisableNeedAuthorizationApp(QString appId);
    // Why the last connect, disconnect or partner sign-in was not accepted;
    // none after one that was, or once cleared. An unreadable answer, like
    // one lost after the request had left (mayHaveArrived), may hide a change
    // the server made.
    const ApiFailure &switchFailure() const { return m_switchFailure; }
    void clearSwitchFailure() { m_switchFailure = ApiFailure(); }
    QCoro::Task<> postApprovalUser();
    // The signed-in user (as read by the last connect or disconnect) and today.
    void updateLastConnectedInfo();
    // Saves the documents of the selected app where the user chooses
    // (dialogParent may go away meanwhile). False only when a chosen file could
    // not be written; a reply that brought no file shows the standard failure
    // popup here, and a cancel ends silently.
    QCoro::Task<bool> downloadPdfAppApproval(QStringList types, QWidget *dialogParent);
    void clearForm();
    // As a new instance stands; run when the session ends.
    void startAfresh();

Q_SIGNALS:
    void changed();

private:
    void setCardEnabled(const QString &appId, bool enabled);
    // What each part of the selected app's detail is fetched with; nothing when
    // no app is selected or the view model went away meanwhile.
    struct DetailLoad
    {
        LatestRequest::Ticket ticket;
        QString appId;
        QString token;
    };
    QCoro::Task<std::optional<DetailLoad>> beginDetailLoad();
    // True while the load that began with ticket is the latest and still on appId.
    bool stillLoading(LatestRequest::Ticket ticket, const QString &appId) const;

    std::optional<QString> m_bizId;
    std::optional<QString> m_userId;
    std::optional<QString> m_userName; // read with the ids, for the last-connected line
    std::optional<QString> m_token;
    std::optional<QString> m_errorMessage;
    ApiFailure m_switchFailure;
    QList<AppCardData> m_appList;
    std::optional<AppCardData> m_selectedApp;
    std::optional<QString> m_roleCode;
    TextEditingController *m_emailController;
    TextEditingController *m_passwordController;
    std::optional<QString> m_landscapeLogo;
    QStringList m_previewImages;
    QList<AppBenefitsData> m_benefits;
    QList<AppPricingSchemesData> m_pricingSchemes;
    std::optional<QString> m_representationApprovalId;
    std::optional<QString> m_representationText;
    std::optional<QString> m_pricingPolicyApprovalId;
    std::optional<QString> m_pricingPolicyText;
    std::optional<QString> m_lastConnectedByName;
    std::optional<QString> m_lastConnectedDate;
    bool m_unreadableApproval = false;
    std::optional<LoadFailure> m_listFailure;
    bool m_listLoading = false;
    LatestRequest m_listLoads;
    // Counts the ended sessions: a switch's answer applies only in the session that sent it.
    std::optional<LoadFailure> m_detailFailure;
    std::optional<LoadFailure> m_previewFailure;
    std::optional<LoadFailure> m_benefitsFailure;
    std::optional<LoadFailure> m_pricingFailure;
    std::optional<LoadFailure> m_approvalFailure;
    LatestRequest m_detailLoads;
    std::optional<LatestRequest::Ticket> m_detailTicket;
};
