#pragma once

#include "app/components/shared/verification/hasil_kolektif_ktp_popup.h"
#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_vm.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>

class Button;
class NpwpHasilKolektifPopupVM;
class NpwpHasilPopupVM;
class LoadFailureView;
class QStackedWidget;
class QVBoxLayout;

/*
 * The result of one NPWP check in a dialog that a tap outside does not
 * close: who checked it and when, the number with its NPWP and SPT badges,
 * the identity-card number (for a check made with one), the name and the
 * address, the PDF statement and the close button. It takes the view model
 * (and owns it), loads once shown, and runs onClose after closing itself. A
 * result that does not load keeps the spinner; the close still works.
 */
class HasilVerifikasiNpwpPopup : public QWidget
{
    Q_OBJECT

public:
    explicit HasilVerifikasiNpwpPopup(NpwpHasilPopupVM *vm,
                                      std::function<void()> onClose = {},
                                      QWidget *parent = nullptr);

    NpwpHasilPopupVM *vm() const { return m_vm; }

    // Opens the popup over the window of context.
    static HasilVerifikasiNpwpPopup *open(QWidget *context,
                                          const QString &fullName,
                                          const QString &verificationId,
                                          NpwpDocumentType documentType,
                                          std::function<void()> onClose = {});

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void close();

    NpwpHasilPopupVM *m_vm;
    std::function<void()> m_onClose;
    bool m_loadStarted = false;
    QStackedWidget *m_state = nullptr;
    LoadFailureView *m_failureView = nullptr;
    QWidget *m_footer = nullptr;
    QWidget *m_result = nullptr;
    QVBoxLayout *m_resultLayout = nullptr;
    Button *m_download = nullptr;
};

// The results of one bulk NPWP check; both exits open the NPWP check list.
class HasilVerifikasiNpwpKolektifPopup : public BulkResultPopup
{
    Q_OBJECT

public:
    explicit HasilVerifikasiNpwpKolektifPopup(NpwpHasilKolektifPopupVM *vm,
                                              std::function<void()> onExit = {},
                                              QWidget *parent = nullptr);

    NpwpHasilKolektifPopupVM *vm() const { return m_vm; }

    // Opens the popup for the ids over the window of context, with the exit
    // that opens the NPWP check list.
    static HasilVerifikasiNpwpKolektifPopup *open(QWidget *context,
                                                  const QStringList &verificationIds);

protected:
    void startLoad() override;
    bool hasResult() const override;
    bool loadFailed() const override;
    void startDownload() override;
    void rebuild() override;

private:
    NpwpHasilKolektifPopupVM *m_vm;
};

// The question before an NPWP check is sent ("Kolektif" asks about a
// spreadsheet); a tap outside does not close it. onConfirm gets the popup and
// closes it as its first step. Completes when the popup closes.
QCoro::Task<>
showPopupKonfirmasiNpwp(QWidget *context, std::function<void(QWidget *)> onConfirm, QString tipe);
