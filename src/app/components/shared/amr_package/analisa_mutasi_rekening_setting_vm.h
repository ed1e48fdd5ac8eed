#pragma once

#include "app/components/shared/amr_package/amr_paket.h"
#include "app/components/shared/load_failure.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

/*
 * The bank's bank-statement analysis package, app-wide: the upload pages and
 * the activity list read currentPaket, the setting page changes it. The main
 * backend keeps the package as two feature flags of the business
 * ("AMR_KOMPREHENSIF", "AMR_ESENSIAL"), mirrored in the store's package key;
 * the partners' consent documents are marketplace approvals of the service.
 *
 * Only an administrator's connect or stop writes the flags. Reading never
 * writes: a business found with the Esensial flag reads as Komprehensif, but
 * switching its partner without the consent documents is not the reader's
 * business. A write counts only when the backend answered with the flag
 * record; until then the package and the store's key stay as they were.
 *
 * When the session ends it stands as a new one (no package, role, documents
 * or last connection) and answers still in flight are dropped, so the next
 * account never sees the last one's bank.
 *
 * Every operation catches its own failures and logs them; none throws.
 */
class AnalisaMutasiRekeningSettingVm : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kAppCode = "ANALISA_MUTASI_REKENING";
    static constexpr const char *kKomprehensifFlag = "AMR_KOMPREHENSIF";
    static constexpr const char *kEsensialFlag = "AMR_ESENSIAL";

    // One consent document: its approval id and its text, as far as they are known.
    struct Approval
    {
        std::optional<QString> id;
        std::optional<QString> text;
    };

    // What connecting a package takes.
    enum class ConnectPlan {
        atOnce,        // the backend lists no consent document for the package
        consentLetter, // every listed document's text is here
        textsMissing,  // a listed document's text, or the list itself, could not be read
    };

    explicit AnalisaMutasiRekeningSettingVm(QObject *parent = nullptr);

    // The one the pages share.
    static AnalisaMutasiRekeningSettingVm &appWide();

    std::optional<AmrPaket> currentPaket() const { return m_currentPaket; }
    // The package code as last read, which may be a text no package has (an old or a
    // damaged store) while the backend cannot say.
    std::optional<QString> currentPaketCode() const { return m_currentPaketCode; }
    // Why the last package read failed; nothing once one succeeded (a business
    // without flags included). A failed read never means "no package".
    const std::optional<LoadFailure> &paketFailure() const { return m_paketFailure; }
    // True once this session knows the bank's package or that it has none (a
    // read answered, or one is kept in the store): until then no page may say
    // the bank has no package.
    bool paketKnown() const { return m_paketKnown; }
    // Why the consent documents or the last connection did not load (the
    // documents' failure first); nothing after documents that loaded.
    std::optional<LoadFailure> partsFailure() const
    {
        return m_approvalFailure ? m_approvalFailure : m_logFailure;
    }
    std::optional<QString> roleCode() const { return m_roleCode; }
    // The package buttons are for administrators: a "USER" or no role at all is not one.
    bool canChangePaket() const;
    QString lastConnectedName() const { return m_lastConnectedName; }
    QString lastConnectedDate() const { return m_lastConnectedDate; }
    Approval approval(const QString &typeCode) const { return m_approvals.value(typeCode); }

    ConnectPlan connectPlan(AmrPaket paket) const;
    // As a new instance stands; run when the session ends.
    void startAfresh();

    // Reads the package from the backend's flags (the store's key when the
    // backend cannot say); notifies; returns the package.
    QCoro::Task<std::optional<AmrPaket>> getCurrentPaket();
    // Writes the package (nothing: stop); true when the backend took it.
    QCoro::Task<bool> saveCurrentActivePaket(std::optional<AmrPaket> paket);
    // Why the backend did not take the last package written (none after a
    // success, or when the write was never sent).
    const ApiFailure &saveFailure() const { return m_saveFailure; }
    QCoro::Task<> getAppApproval();
    QCoro::Task<> getAmrLastConnectedLog();
    // Records that the signed-in user accepted the package's two documents.
    QCoro::Task<> postApprovalUser(AmrPaket paket);
    // Fetches the documents of the given types as one file and saves it where
    // the user chooses; false when the write failed (a cancel is no failure).
    // A failed fetch is told here, with its reason.
    QCoro::Task<bool> downloadPdfAppApproval(QStringList typeCodes, QWidget *dialogParent);

    // The four approval types the setting reads, in the order they are asked for.
    static QStringList approvalTypes();
    // "APPROVAL_20240105_143005.pdf"; zip unless the content type names a PDF.
    static QString fallbackDocumentName(const QString &contentType, const QDateTime &localTime);

Q_SIGNALS:
    void changed();

private:
    std::optional<AmrPaket> m_currentPaket;
    bool m_paketKnown = false;
    std::optional<QString> m_currentPaketCode;
    std::optional<LoadFailure> m_paketFailure;
    std::optional<LoadFailure> m_approvalFailure;
    std::optional<LoadFailure> m_logFailure;
    ApiFailure m_saveFailure;
    std::optional<QString> m_roleCode;
    std::optional<QString> m_jwtToken;
    std::optional<QString> m_userId;
    QString m_lastConnectedName;
    QString m_lastConnectedDate;
    QHash<QString, Approval> m_approvals;
    // Whether the last read of the approvals brought the backend's list: without
    // it, no listed document can be told from none.
    bool m_approvalsListed = false;
    // Counts the ended sessions: an answer applies only in the session that asked.
};
