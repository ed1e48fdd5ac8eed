#pragma once

#include "data/api/client/api_types.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class Button;
class Datepicker2;
class QStackedWidget;
class TextEditingController;

/*
 * What the identity-card and tax-id statement menus do differently; the rest
 * of the menu is one code. keyPrefix starts every translation key of the
 * menu, fileNameStart the suggested file name, and fetch asks the service for
 * the statement of a business between two days ("yyyy-MM-dd") with the given
 * access token as bearer and no service headers.
 */
struct UnduhHasilVerifikasiVariant
{
    using Fetch = std::function<QCoro::Task<ByteDownloadReply>(
        QString bizId, QString dateFrom, QString dateTo, QString accessToken)>;

    QString keyPrefix;     // "ktp_daftar_aktivitas.unduh_popup."
    QString fileNameStart; // "Surat Keterangan Verifikasi KTP "
    Fetch fetch;
    QString objectPrefix; // of the object names, for tests: "ktpRange"

    // The identity-card (KTP) menu of the KTP check list.
    static UnduhHasilVerifikasiVariant ktp();
    // The tax-id (NPWP) menu of the NPWP check list.
    static UnduhHasilVerifikasiVariant npwp();
};

/*
 * The floating panel of the statement menu: a from-date, a to-date and the
 * download button. Made anew at every opening, so it starts empty; nothing in
 * it closes it. The download asks, in this order, for the stored business id
 * and access token, then where to save, then the statement, and writes it
 * there in one piece. The panel stays through the save dialog (which closes
 * every popup) and is shown again after it; while the download runs, a close
 * that Qt makes because the app lost the keyboard keeps the panel, which
 * comes back once the app is active again. Its outcome is told on the page,
 * so a panel that the user closed meanwhile still ends with its message. A
 * failed request's error popup, in the page's layer, is not hidden under the
 * panel: the panel steps aside until it is closed.
 */
class UnduhHasilVerifikasiPanel : public QFrame
{
    Q_OBJECT

public:
    // host: the widget of the page's window whose snackbars and popups the
    // panel uses (the menu's trigger).
    UnduhHasilVerifikasiPanel(UnduhHasilVerifikasiVariant variant, QWidget *host);

    const std::optional<QDate> &startDate() const { return m_startDate; }
    const std::optional<QDate> &endDate() const { return m_endDate; }
    bool isDownloading() const { return m_isDownloading; }
    Datepicker2 *startPicker() const { return m_startPicker; }
    Datepicker2 *endPicker() const { return m_endPicker; }
    Button *downloadButton() const { return m_download; }
    TextEditingController *startController() const { return m_startController; }
    TextEditingController *endController() const { return m_endController; }

    void onStartDateChanged(const QDate &date);
    void onEndDateChanged(const QDate &date);
    // Starts the download when both dates are chosen and none runs.
    void handleDownload();

    // The earliest day either field offers.
    static QDate earliestDate() { return QDate(2000, 1, 1); }
    // "2025-03-03"
    static QString queryDate(const QDate &date);
    // fileNameStart + "03 Mar 2025 - 10 Mar 2025.pdf"
    static QString
    suggestedFileName(const QString &fileNameStart, const QDate &from, const QDate &to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString text(const char *key) const;
    void applicationStateChanged(Qt::ApplicationState state);
    void refresh();
    void showMessage(const QString &key);
    static void showMessageOn(const QPointer<QWidget> &host,
                              const UnduhHasilVerifikasiVariant &variant,
                              const QString &key);
    static QCoro::Task<> download(QPointer<UnduhHasilVerifikasiPanel> panel,
                                  UnduhHasilVerifikasiVariant variant,
                                  QPointer<QWidget> host,
                                  QDate from,
                                  QDate to);

    UnduhHasilVerifikasiVariant m_variant;
    QPointer<QWidget> m_host;
    std::optional<QDate> m_startDate;
    std::optional<QDate> m_endDate;
    bool m_isDownloading = false;
    // Closed by Qt as the app lost the keyboard during the download: shown
    // again once the app is active.
    bool m_returnWhenActive = false;
    TextEditingController *m_startController;
    TextEditingController *m_endController;
    Datepicker2 *m_startPicker = nullptr;
    Datepicker2 *m_endPicker = nullptr;
    QStackedWidget *m_buttonOrLoading = nullptr;
    Button *m_download = nullptr;
};

/*
 * The statement menu of a check list: a button whose tap opens the panel 60
 * px below its top, with the keys on the panel's first date; Tab stays in
 * the panel. Escape or a click outside closes the panel, and the keys go back
 * to the button.
 */
class UnduhHasilVerifikasiMenu : public QWidget
{
    Q_OBJECT

public:
    explicit UnduhHasilVerifikasiMenu(UnduhHasilVerifikasiVariant variant,
                                      QWidget *parent = nullptr);

    // Opens the panel (what a tap does); the open panel, or nullptr.
    UnduhHasilVerifikasiPanel *open();
    UnduhHasilVerifikasiPanel *panel() const { return m_panel; }
    Button *trigger() const { return m_trigger; }

private:
    // Scrolls the page that holds the menu so that `needed` px fit below its
    // button inside `area`, as far as the page can scroll.
    void makeRoomBelow(int needed, const QRect &area);
    // Below the trigger, else above or beside it, inside the window.
    void placePanel(QWidget *panel);

    UnduhHasilVerifikasiVariant m_variant;
    Button *m_trigger;
    QPointer<UnduhHasilVerifikasiPanel> m_panel;
};

// The menu on the KTP check list.
class UnduhHasilVerifikasiKtpMenu : public UnduhHasilVerifikasiMenu
{
    Q_OBJECT

public:
    explicit UnduhHasilVerifikasiKtpMenu(QWidget *parent = nullptr);
};

// The menu on the NPWP check list.
class UnduhHasilVerifikasiNpwpMenu : public UnduhHasilVerifikasiMenu
{
    Q_OBJECT

public:
    explicit UnduhHasilVerifikasiNpwpMenu(QWidget *parent = nullptr);
};
