#pragma once

#include "app/components/shared/load_failure.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "data/api/repository/credit_bureau_repository.h"
#include "utils/latest_request.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QLoggingCategory;
class QWidget;

/*
 * What the activity list and the activity detail of one analysis backend have
 * in common: the page shown, the total the backend reports, the ends of a load
 * (only the latest load's end is told) and the saving of a result file. The
 * rows of a page and the request that brings them belong to the subclass.
 */
class CreditActivityPageVm : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;

    CreditBureau bureau() const { return m_bureau; }
    int currentPage() const { return m_currentPage; }
    std::optional<qint64> total() const { return m_total; }
    // Why the latest load brought no rows; none after one that did.
    const std::optional<LoadFailure> &failure() const { return m_failure; }

    void setCurrentPage(int page) { m_currentPage = page; }

    // Loads the page's rows; changed() tells when it ends.
    virtual QCoro::Task<> loadPage(int page) = 0;

Q_SIGNALS:
    void changed();
    // The latest load failed (after the changed() that shows it): no
    // credentials, a failure status, no answer or a reply that did not read. A
    // download could not be saved.
    void loadFailed();
    void saveFailed();

protected:
    // What the rows are called in the log ("the session list").
    CreditActivityPageVm(CreditBureau bureau,
                         const QLoggingCategory &log,
                         const char *rowsName,
                         QObject *parent);

    // The backend's service credentials (a new pair when the stored one is incomplete).
    QCoro::Task<std::optional<ServiceCredentials>> serviceCredentials() const;
    // A load that had nothing to ask for: told only while it is the latest.
    void endWithoutRequest(LatestRequest::Ticket ticket);
    // The latest load's end. A failure is logged once, and the rows and total
    // of an older load go (clearRows), so they never stand as this page's.
    void endLoad(std::optional<LoadFailure> failure, const QString &detail = {});
    virtual void clearRows() = 0;

    // One result file fetched with the service's credentials and saved where
    // the user chooses. A failed fetch or a cancel writes nothing.
    struct ResultDownload
    {
        using Request = QCoro::Task<std::optional<DownloadedBody>> (CreditBureauRepository::*)(
            ServiceCredentials, QString);
        Request request = nullptr;
        QString id;                        // the session's or the file's
        std::function<QString()> fileName; // asked once the bytes are here
        CreditActivityLook::Text dialogTitle;
        QString extension;
        const char *what = ""; // in the log: "the PDF result"
    };
    // dialogParent may be nullptr or go away meanwhile.
    QCoro::Task<> saveResult(ResultDownload download, QWidget *dialogParent);

    const CreditBureau m_bureau;
    std::optional<qint64> m_total;
    std::optional<LoadFailure> m_failure;
    LatestRequest m_latest;

private:
    const QLoggingCategory &m_log;
    const char *const m_rowsName;
    int m_currentPage = 1;
};
