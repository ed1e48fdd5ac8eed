#pragma once

#include "data/api/client/api_types.h"

#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_vm.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class BulkSubmissionVm;
class TextEditingController;

enum class TipeVerifikasi { satuNama, kolektif };

/*
 * The NPWP check page's state: one number (an identity-card or a tax
 * number) with the holder's name, or a spreadsheet. Switching the kind of
 * submission or of number empties every field and the held file. Each change
 * of a field marks the form unfinished while it holds input, so leaving asks
 * first. The page makes it and owns it. Emits changed() after each change.
 */
class AjukanVerifikasiNpwpVM : public QObject
{
    Q_OBJECT

public:
    // What a single check sent: what its result popup opens with.
    struct Submitted
    {
        QString verificationId;
        QString fullName;
        NpwpDocumentType documentType = NpwpDocumentType::ktp;
    };

    explicit AjukanVerifikasiNpwpVM(QObject *parent = nullptr);

    TextEditingController *nomorKtpController() const { return m_nomorKtp; }
    TextEditingController *nomorNpwpController() const { return m_nomorNpwp; }
    TextEditingController *namaLengkapController() const { return m_namaLengkap; }
    BulkSubmissionVm *bulk() const { return m_bulk; }
    NpwpDocumentType documentType() const { return m_documentType; }
    TipeVerifikasi tipeVerifikasi() const { return m_tipe; }
    bool isFormValid() const { return m_isFormValid; }
    bool isKolektifValid() const { return m_isKolektifValid; }

    void setDocumentType(NpwpDocumentType type);
    void setTipeVerifikasi(TipeVerifikasi tipe);
    // Empties the three fields and the file, and clears the unfinished mark.
    void resetFields();

    // Sends the single check and records it; nothing when a stored value or
    // the credentials are missing or the check was not accepted.
    QCoro::Task<std::optional<Submitted>> submitSingle();
    // The HTTP status of the reply that refused the last single check (401
    // once the sign-in expired); 0 when it failed without such a reply.
    int lastFailureStatus() const { return m_lastFailureStatus; }
    // The last single check got no answer after it had left whole: it may
    // have reached the server, and each check is charged.
    bool lastFailureMayHaveArrived() const { return m_lastMayHaveArrived; }
    // Why the last single check brought nothing: kind none when nothing was sent.
    const ApiFailure &lastFailure() const { return m_lastFailure; }

Q_SIGNALS:
    void changed();

private:
    void handleFormChange();
    bool isFormDirty() const;
    void validateForm();

    TextEditingController *m_nomorKtp;
    TextEditingController *m_nomorNpwp;
    TextEditingController *m_namaLengkap;
    BulkSubmissionVm *m_bulk;
    NpwpDocumentType m_documentType = NpwpDocumentType::ktp;
    TipeVerifikasi m_tipe = TipeVerifikasi::satuNama;
    bool m_isFormValid = false;
    bool m_isKolektifValid = false;
    bool m_resetting = false;
    int m_lastFailureStatus = 0;
    bool m_lastMayHaveArrived = false;
    ApiFailure m_lastFailure;
};
