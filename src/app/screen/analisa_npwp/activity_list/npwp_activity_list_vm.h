#pragma once

#include "app/components/shared/verification/verification_activity_list_vm.h"
#include "data/model/response/npwp_verification/npwp_activity_list_response.h"

#include <QString>

// Which number a tax-id check was made with: an identity-card number or a
// tax number. The result popup shows the identity-card row only for `ktp`.
enum class NpwpDocumentType { ktp, npwp };

// One row of the NPWP check list, every field as the server sent it.
struct NpwpActivityItem
{
    QString id;    // the reference; the row's key
    QString noRef; // the same, as received
    QString noIdentitas;
    QString jenisIdentitas;
    QString namaNasabah;
    QString waktuPengajuan; // shown unchanged
    int status = 0;         // 1 active, 2 not matching, else not found

    static NpwpActivityItem fromEntry(const NpwpActivityData &entry);
    // What the row's result link opens: the check's id is the reference in
    // lower case; "KTP" in any case means an identity-card number.
    QString verificationId() const { return noRef.toLower(); }
    NpwpDocumentType documentType() const;
};

/*
 * The bank's NPWP check list, seven checks a page. The page makes one for
 * each visit, so every visit starts from page 1 in the server's order without
 * a search; the page's first frame starts the first load (one request per
 * visit, not one more when the list is made). Every load is sent, also one
 * that a newer load overtook; only the latest one's outcome is applied.
 */
class NpwpActivityListVm : public VerificationActivityListVmOf<NpwpActivityItem>
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 7;

    explicit NpwpActivityListVm(QObject *parent = nullptr);

protected:
    QCoro::Task<ActivityListPage<NpwpActivityItem>>
    fetchPage(ServiceCredentials credentials, ActivityListQuery query) const override;
};
