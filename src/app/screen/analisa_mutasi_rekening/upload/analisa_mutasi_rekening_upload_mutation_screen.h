#pragma once

#include "app/components/shared/amr_package/amr_paket.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class AnalisaMutasiRekeningSettingVm;
class LoadFailurePanel;
class QVBoxLayout;

/*
 * The bank-statement upload entry: it holds no form of its own but shows the
 * upload form of the bank's active package, or, with no package, a banner
 * leading to the package setting. It reads the package on entry, once: the
 * form takes what it read. It follows the app-wide package and swaps its
 * body whenever the package changes. When the package could not be read
 * and none is known, it says so with a retry: a failed read is not "no
 * package" and never offers to choose one.
 */
class AnalisaMutasiRekeningUploadMutationScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AnalisaMutasiRekeningUploadMutationScreen(AnalisaMutasiRekeningSettingVm *vm,
                                                       QWidget *parent = nullptr);

    // The package whose body is shown; nothing: the banner.
    std::optional<AmrPaket> shownPaket() const { return m_shown; }
    QWidget *currentBody() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildNotAvailable();
    QWidget *buildForm(AmrPaket paket);
    QWidget *buildUnknown();
    QWidget *buildFailure();
    void rebuild();
    QCoro::Task<> enter();
    QCoro::Task<> refresh();

    QPointer<AnalisaMutasiRekeningSettingVm> m_vm;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_body = nullptr;
    std::optional<AmrPaket> m_shown;
    std::optional<QString> m_shownCode;
    bool m_shownFailure = false;
    bool m_shownKnown = false;
    QPointer<LoadFailurePanel> m_failurePanel;
    LoadFailurePanel *m_keptNotice = nullptr;
    bool m_built = false;
    bool m_entered = false;
};
