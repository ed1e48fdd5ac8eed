#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AnalisaKtpDetailPopupVM;
class Button;
class KtpPhotoView;
class QLabel;
class QVBoxLayout;

/*
 * The result of one KTP check in a dialog: who sent it and when, the overall
 * notice, the three checked items with their match badges, the photos (shown
 * on demand, kept in memory only), the PDF statement and the close button.
 * It loads the result under the waiting veil once it is shown, and runs
 * onClose after closing itself.
 */
class AnalisaKtpDetailPopup : public QWidget
{
    Q_OBJECT

public:
    AnalisaKtpDetailPopup(QString verificationId,
                          std::function<void()> onClose = {},
                          QWidget *parent = nullptr);

    AnalisaKtpDetailPopupVM *vm() const { return m_vm; }
    KtpPhotoView *ktpPhoto() const { return m_ktpPhoto; }
    KtpPhotoView *selfiePhoto() const { return m_selfiePhoto; }

protected:
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void load();
    void refresh();
    void rebuild();
    void keysBackToDownload();
    void close();
    void toggleKtp();
    void toggleSelfie();
    void rebuildKeepingFocus();
    void openPhoto(KtpPhotoView *photo, const QString &title);

    QString m_verificationId;
    std::function<void()> m_onClose;
    AnalisaKtpDetailPopupVM *m_vm;
    bool m_loadStarted = false;
    bool m_showKtpImage = false;
    bool m_showSelfieImage = false;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_content = nullptr;
    QPointer<QWidget> m_page;
    QWidget *m_footer = nullptr;
    QPointer<QWidget> m_footerButtons;
    KtpPhotoView *m_ktpPhoto = nullptr;
    KtpPhotoView *m_selfiePhoto = nullptr;
    Button *m_download = nullptr;
};
