#pragma once

#include "app/components/shared/verification/verification_activity_list_vm.h"
#include "data/model/response/id_verification/id_verification_activity_list_response.h"

#include <QString>

// One row of the KTP check list.
struct IdVerificationActivityItem
{
    QString id;    // the reference number
    QString noRef; // the same, as received
    QString noKtp;
    QString namaLengkap;
    QString tglLahir;       // as received; "N/A" is possible
    QString waktuPengajuan; // display form, or the raw text when it does not read
    int status = 0;         // 2: the data matched

    static IdVerificationActivityItem fromEntry(const IdVerificationActivityData &entry);
    // "05 Aug 2025 14:30" as "05 Agu 2025, 14:30", the wall time unchanged; a
    // text in another form comes back as it is.
    static QString displayTime(const QString &serverTime);
};

/*
 * The bank's KTP check list, ten checks a page. One instance lives as long as
 * the app, so a new visit starts from what the last one left; a load that a
 * newer one overtook stops before its request.
 */
class IdVerificationActivityListVm : public VerificationActivityListVmOf<IdVerificationActivityItem>
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;

    explicit IdVerificationActivityListVm(QObject *parent = nullptr);

    // The instance the page uses, created on first use and kept for the run.
    static IdVerificationActivityListVm &appWide();

protected:
    QCoro::Task<ActivityListPage<IdVerificationActivityItem>>
    fetchPage(ServiceCredentials credentials, ActivityListQuery query) const override;
};
