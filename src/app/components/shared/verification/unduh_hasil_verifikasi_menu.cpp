#include "unduh_hasil_verifikasi_menu.h"

#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/field_box.h"
#include "app/components/shared/popup/popup_placement.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "app/widgets/button.h"
#include "app/widgets/popup_surface.h"
#include "app/widgets/spinner.h"
#include "app/widgets/ttext_body.h"
#include "data/api/repository/id_verification_repository.h"
#include "data/api/repository/npwp_verification_repository.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/services/app_local_storage.h"
#include "utils/app_clock.h"
#include "utils/font_family.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcRangeStatement, "talvyn.statement.range")

namespace {

// The panel opens this far below the trigger's top.
constexpr int kPanelOffset = 60;

// The button's stand-in while a download runs: a blue box with a turning
// white arc and the "downloading" text.
class LoadingButton : public QWidget
{
public:
    explicit LoadingButton(const QString &text)
        : m_ticker(this)
    {
        setFixedHeight(45);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addStretch();
        row->addSpacing(16 + 8);
        auto *label = new TtextBody(
            text, 14, 500, Qt::AlignCenter, QColor(AppColors::white), FontFamily::mulish);
        label->setObjectName(QStringLiteral("rangeLoadingText"));
        row->addWidget(label);
        row->addStretch();
        m_label = label;
    }

protected:
    void showEvent(QShowEvent *) override { m_ticker.setRunning(true); }
    void hideEvent(QHideEvent *) override { m_ticker.setRunning(false); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(AppColors::primary));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        const QRect text = m_label->geometry();
        const QRectF arc(text.left() - 8 - 16, height() / 2.0 - 8, 16, 16);
        Spinner::paint(p, arc, QColor(AppColors::white), 2, Spinner::clockMsecs());
    }

private:
    SpinnerTicker m_ticker;
    QWidget *m_label = nullptr;
};

QDateTime startOfDay(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

UnduhHasilVerifikasiVariant UnduhHasilVerifikasiVariant::ktp()
{
    UnduhHasilVerifikasiVariant variant;
    variant.keyPrefix = QStringLiteral("ktp_daftar_aktivitas.unduh_popup.");
    variant.fileNameStart = QStringLiteral("Surat Keterangan Verifikasi KTP ");
    variant.objectPrefix = QStringLiteral("ktpRange");
    variant.fetch = [](QString bizId,
                       QString dateFrom,
                       QString dateTo,
                       QString accessToken) -> QCoro::Task<ByteDownloadReply> {
        IdVerificationRepository repository;
        co_return co_await repository.downloadKtpPdfSummary(bizId, dateFrom, dateTo, accessToken);
    };
    return variant;
}

UnduhHasilVerifikasiVariant UnduhHasilVerifikasiVariant::npwp()
{
    UnduhHasilVerifikasiVariant variant;
    variant.keyPrefix = QStringLiteral("verifikasi_npwp.unduh_popup.");
    variant.fileNameStart = QStringLiteral("Surat Keterangan Verifikasi NPWP ");
    variant.objectPrefix = QStringLiteral("npwpRange");
    variant.fetch = [](QString bizId,
                       QString dateFrom,
                       QString dateTo,
                       QString accessToken) -> QCoro::Task<ByteDownloadReply> {
        NpwpVerificationRepository repository;
        co_return co_await repository.downloadNpwpPdfSummary(bizId, dateFrom, dateTo, accessToken);
    };
    return variant;
}

// ---------------------------------------------------------------------------

UnduhHasilVerifikasiPanel::UnduhHasilVerifikasiPanel(UnduhHasilVerifikasiVariant variant,
                                                     QWidget *host)
    // A window of its own, led by the trigger: the date pickers it opens keep
    // to the page's window, not to the panel's.
    : QFrame(host, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_variant(std::move(variant))
    , m_host(host)
    , m_startController(new TextEditingController(QString(), this))
    , m_endController(new TextEditingController(QString(), this))
{
    setObjectName(m_variant.objectPrefix + QStringLiteral("Panel"));
    setAttribute(Qt::WA_DeleteOnClose);
    PopupSurface::setUp(this, 16);
    setFixedWidth(300);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto *title = new TtextBody(text("unduh_hasil_verifikasi"),
                                14,
                                500,
                                Qt::AlignLeft,
                                QColor(AppColors::darkText),
                                FontFamily::poppins);
    title->setObjectName(m_variant.objectPrefix + QStringLiteral("Title"));
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(20);

    const auto field = [this, column](const char *labelKey,
                                      TextEditingController *controller,
                                      std::function<void(const QDateTime &)> onChanged,
                                      const QString &name) {
        auto *label = new TtextBody(text(labelKey),
                                    12,
                                    500,
                                    Qt::AlignLeft,
                                    QColor(AppColors::darkText),
                                    FontFamily::poppins);
        column->addWidget(label);
        column->addSpacing(4);
        Datepicker2::Params params;
        params.placeholder = text("pilih_tanggal");
        params.radiusType = BorderRadiusType::small;
        params.size = SizeDatePicker2::medium;
        params.controller = controller;
        params.type = DatePicker2Type::date;
        params.onChanged = std::move(onChanged);
        params.dateFormat = QStringLiteral("d MMMM yyyy");
        params.firstDate = startOfDay(earliestDate());
        params.lastDate = AppClock::now();
        auto *picker = new Datepicker2(params);
        picker->setObjectName(name);
        column->addWidget(picker);
        return picker;
    };
    QPointer<UnduhHasilVerifikasiPanel> self(this);
    m_startPicker = field(
        "dari_tanggal",
        m_startController,
        [self](const QDateTime &date) {
            if (self)
                self->onStartDateChanged(date.date());
        },
        m_variant.objectPrefix + QStringLiteral("From"));
    column->addSpacing(16);
    m_endPicker = field(
        "sampai_tanggal",
        m_endController,
        [self](const QDateTime &date) {
            if (self)
                self->onEndDateChanged(date.date());
        },
        m_variant.objectPrefix + QStringLiteral("To"));
    column->addSpacing(24);

    m_buttonOrLoading = new QStackedWidget;
    m_buttonOrLoading->setFixedHeight(52);
    ButtonParams download;
    download.label = text("unduh");
    download.type = ButtonType::primary;
    download.size = ButtonSize::expanded;
    download.fontSize = 16;
    download.fontWeight = 500;
    download.mainAxisSize = MainAxisSize::max;
    download.icon = IconLook{
        sharedIcon(KtpWidgets::named("download").resourcePath()), 20, QColor(AppColors::white)};
    download.onPressed = [self] {
        if (self)
            self->handleDownload();
    };
    m_download = new Button(download);
    m_download->setObjectName(m_variant.objectPrefix + QStringLiteral("Download"));
    m_buttonOrLoading->addWidget(m_download);
    auto *loadingHolder = new QWidget;
    auto *loadingColumn = new QVBoxLayout(loadingHolder);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    auto *loading = new LoadingButton(text("mengunduh"));
    loading->setObjectName(m_variant.objectPrefix + QStringLiteral("Downloading"));
    loadingColumn->addWidget(loading, 0, Qt::AlignVCenter);
    m_buttonOrLoading->addWidget(loadingHolder);
    column->addWidget(m_buttonOrLoading);
    refresh();
    // Queued: the panel comes back once Qt has finished the activation, not
    // from inside it.
    connect(qGuiApp,
            &QGuiApplication::applicationStateChanged,
            this,
            &UnduhHasilVerifikasiPanel::applicationStateChanged,
            Qt::QueuedConnection);
}

QString UnduhHasilVerifikasiPanel::text(const char *key) const
{
    return AppCopy::instance().tr(m_variant.keyPrefix + QLatin1String(key));
}

QString UnduhHasilVerifikasiPanel::queryDate(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString UnduhHasilVerifikasiPanel::suggestedFileName(const QString &fileNameStart,
                                                     const QDate &from,
                                                     const QDate &to)
{
    const QString pattern = QStringLiteral("dd MMM yyyy");
    return fileNameStart + IndonesianDates::format(from, pattern) + QStringLiteral(" - ") +
           IndonesianDates::format(to, pattern) + QStringLiteral(".pdf");
}

void UnduhHasilVerifikasiPanel::onStartDateChanged(const QDate &date)
{
    m_startDate = date;
    // A to-date before the new from-date no longer makes a range.
    if (m_endDate && *m_endDate < date) {
        m_endDate.reset();
        m_endController->clear();
    }
    refresh();
}

void UnduhHasilVerifikasiPanel::onEndDateChanged(const QDate &date)
{
    m_endDate = date;
    refresh();
}

void UnduhHasilVerifikasiPanel::closeEvent(QCloseEvent *event)
{
    // Qt closes every popup when the app stops being active. A modal
    // dialog's activation that reaches the app after the dialog has been
    // deleted reads so too: the save dialog just answered would close the
    // panel that came back after it, and delete it. Nobody chose that close:
    // a panel whose download runs is kept and returns when the app is active.
    if (m_isDownloading && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        m_returnWhenActive = true;
    }
    QFrame::closeEvent(event);
}

void UnduhHasilVerifikasiPanel::applicationStateChanged(Qt::ApplicationState state)
{
    if (!m_returnWhenActive || state != Qt::ApplicationActive ||
        QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    m_returnWhenActive = false;
    setAttribute(Qt::WA_DeleteOnClose, true);
    if (m_host && !isVisible())
        show();
}

void UnduhHasilVerifikasiPanel::refresh()
{
    // Each field offers only the days that keep the range in order.
    const QDateTime now = AppClock::now();
    m_startPicker->setFirstDate(startOfDay(earliestDate()));
    m_startPicker->setLastDate(m_endDate ? startOfDay(*m_endDate) : now);
    m_endPicker->setFirstDate(startOfDay(m_startDate.value_or(earliestDate())));
    m_endPicker->setLastDate(now);
    m_download->setIsDisabled(!m_startDate || !m_endDate);
    m_buttonOrLoading->setCurrentIndex(m_isDownloading ? 1 : 0);
}

void UnduhHasilVerifikasiPanel::showMessage(const QString &key)
{
    showMessageOn(m_host, m_variant, key);
}

void UnduhHasilVerifikasiPanel::showMessageOn(const QPointer<QWidget> &host,
                                              const UnduhHasilVerifikasiVariant &variant,
                                              const QString &key)
{
    if (!host)
        return;
    if (SnackBarMessenger *messenger = SnackBarMessenger::of(host))
        messenger->showSnackBar(tSnackBar::show(AppCopy::instance().tr(variant.keyPrefix + key)));
}

void UnduhHasilVerifikasiPanel::handleDownload()
{
    if (!m_startDate || !m_endDate || m_isDownloading)
        return;
    m_isDownloading = true;
    refresh();
    download(this, m_variant, m_host, *m_startDate, *m_endDate);
}

QCoro::Task<> UnduhHasilVerifikasiPanel::download(QPointer<UnduhHasilVerifikasiPanel> panel,
                                                  UnduhHasilVerifikasiVariant variant,
                                                  QPointer<QWidget> host,
                                                  QDate from,
                                                  QDate to)
{
    // The outcome is told on the page, which outlives the panel: a panel that
    // the user closed meanwhile must not turn a failed download into silence.
    // Nothing in the panel closes it, its outcome neither: the message rises
    // above the open panel (the snackbars keep clear of it).
    const auto finish = [&panel, &host, &variant](const char *messageKey) {
        if (messageKey)
            showMessageOn(host, variant, QLatin1String(messageKey));
        if (!panel)
            return;
        panel->m_isDownloading = false;
        panel->refresh();
        // Closed while the app was not active and not back yet: the outcome
        // is on the page, and the panel goes as a closed one does.
        if (std::exchange(panel->m_returnWhenActive, false))
            panel->deleteLater();
    };

    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<QString> token = store->getAccessToken();
    if (!bizId || bizId->isEmpty() || !token || token->isEmpty()) {
        finish("akses_tidak_ditemukan");
        co_return;
    }

    const QString title =
        AppCopy::instance().tr(variant.keyPrefix + QStringLiteral("simpan_file_sebagai"));
    const QString suggested =
        SaveFileChooser::safeSuggestedName(suggestedFileName(variant.fileNameStart, from, to));
    QWidget *dialogParent = host.data();
    const QStringList types{QStringLiteral("pdf")};
    // Opening a dialog closes every popup, this panel among them; it is kept
    // through the dialog and shown again, so the download stays in view.
    if (panel)
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
    const std::optional<QString> path = co_await SaveFileChooser::instance()->saveFileOfTypes(
        dialogParent, title, suggested, types);
    if (panel) {
        panel->setAttribute(Qt::WA_DeleteOnClose, true);
        if (!host)
            panel->deleteLater();
        else if (!panel->isVisible())
            panel->show();
    }
    if (!path || path->isEmpty()) {
        finish(nullptr);
        co_return;
    }

    const QString dateFrom = queryDate(from);
    const QString dateTo = queryDate(to);
    const ByteDownloadReply reply = co_await variant.fetch(*bizId, dateFrom, dateTo, *token);
    // A page in place of the statement is told as a failed fetch, before a byte is written.
    const bool notAFile = reply.reply.ok && reply.download &&
                          FileDownloader::notTheFile(reply.download->data, suggested);
    if (!reply.reply.ok || notAFile) {
        // The error popup lies in the page's own layer, under any window of
        // its own: the panel steps aside, its button back, while the popup is
        // read, and returns with its dates once the popup is closed.
        if (panel) {
            panel->m_isDownloading = false;
            panel->refresh();
            panel->hide();
        }
        // A refusal tells the server's reason, as every other download does.
        const QString what = QStringLiteral("the date-range statement");
        if (notAFile)
            co_await FileDownloader::refuseUnlessFile(host, reply.download->data, suggested);
        else
            co_await FileDownloader::reportFetchFailure(host, reply.reply, what);
        if (panel && host)
            panel->show();
        finish("gagal_unduh");
        co_return;
    }
    if (!reply.download) {
        qCWarning(lcRangeStatement, "the statement reply carried no file");
        finish("gagal_unduh");
        co_return;
    }
    const QString chosen = *path;
    const DownloadedBody body = reply.download->data;
    // The panel and its host may go while the file is written; finish guards both.
    const QString error = co_await FileDownloader::writeBody(chosen, body);
    if (!error.isEmpty()) {
        // The bare name: the folders of a local path say who the user is.
        qCWarning(lcRangeStatement,
                  "could not save %s: %s",
                  qPrintable(QFileInfo(*path).fileName()),
                  qPrintable(error));
        finish("gagal_unduh");
        co_return;
    }
    finish("berhasil_unduh");
}

void UnduhHasilVerifikasiPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(card, QColor(AppColors::white));
    p.setPen(QPen(QColor(AppColors::border), 1));
    p.drawPath(card);
}

// ---------------------------------------------------------------------------

UnduhHasilVerifikasiMenu::UnduhHasilVerifikasiMenu(UnduhHasilVerifikasiVariant variant,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_variant(std::move(variant))
{
    setObjectName(m_variant.objectPrefix + QStringLiteral("Menu"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    ButtonParams params;
    params.label = AppCopy::instance().tr(m_variant.keyPrefix +
                                          QStringLiteral("unduh_hasil_verifikasi_button"));
    params.type = ButtonType::secondary;
    params.size = ButtonSize::medium;
    params.fontSize = 14;
    params.fontWeight = 400;
    params.height = 45;
    params.padding = QMargins(16, 12, 16, 12);
    params.mainAxisSize = MainAxisSize::min;
    params.icon = IconLook{sharedIcon(KtpWidgets::named("keyboard_arrow_down").resourcePath()),
                           20,
                           QColor(AppColors::primary)};
    QPointer<UnduhHasilVerifikasiMenu> self(this);
    params.onPressed = [self] {
        if (self)
            self->open();
    };
    m_trigger = new Button(params);
    m_trigger->setObjectName(m_variant.objectPrefix + QStringLiteral("Trigger"));
    row->addWidget(m_trigger);
}

UnduhHasilVerifikasiPanel *UnduhHasilVerifikasiMenu::open()
{
    // A panel that closed is on its way out: a tap opens a new one.
    if (m_panel && m_panel->isVisible())
        return m_panel;
    if (m_panel)
        m_panel->deleteLater();
    auto *panel = new UnduhHasilVerifikasiPanel(m_variant, m_trigger);
    panel->adjustSize();
    const int gap = std::max(0, kPanelOffset - m_trigger->height());
    makeRoomBelow(gap + panel->height(), PopupPlacement::windowArea(this));
    placePanel(panel);
    // The keys go to the panel as it opens, as to a dialog: its first date.
    // Qt focuses a popup's focus widget when it shows, and gives the keys
    // back to the trigger when it closes.
    panel->startPicker()->box()->setFocus(Qt::PopupFocusReason);
    panel->show();
    m_panel = panel;
    // It stays on its button as the page reflows or the window changes size,
    // below it as it opened: a window that grew and shrank again has taken
    // the page's scroll back to its top, and the page scrolls again to make
    // room (else the panel would go beside the button, over the page's
    // search and actions).
    PopupPlacement::follow(panel, m_trigger, [self = QPointer<UnduhHasilVerifikasiMenu>(this)] {
        if (!self || !self->m_panel)
            return;
        const int below = std::max(0, kPanelOffset - self->m_trigger->height());
        self->makeRoomBelow(below + self->m_panel->height(), PopupPlacement::windowArea(self));
        self->placePanel(self->m_panel);
    });
    return panel;
}

void UnduhHasilVerifikasiMenu::placePanel(QWidget *panel)
{
    // 60 px below the trigger's top; above the trigger when the window has no
    // room below it. Placed by its own area, not by a frame.
    const int gap = std::max(0, kPanelOffset - m_trigger->height());
    const QRect area = PopupPlacement::windowArea(this);
    const QRect trigger(m_trigger->mapToGlobal(QPoint(0, 0)), m_trigger->size());
    QRect at = PopupPlacement::nextTo(trigger, panel->size(), area, gap, false);
    if (at.intersects(trigger)) {
        // A low window has room neither below nor above: beside the trigger,
        // on the side with room, so the panel does not cover its own button.
        const bool left = trigger.left() - area.left() >= panel->width() + gap;
        const int x = left ? trigger.left() - gap - panel->width() : trigger.right() + 1 + gap;
        const QRect beside(QPoint(x, trigger.top()), panel->size());
        at = QRect(PopupPlacement::inside(beside, area), panel->size());
    }
    panel->setGeometry(at);
}

void UnduhHasilVerifikasiMenu::makeRoomBelow(int needed, const QRect &area)
{
    // A low window leaves no room below the button while the page could
    // scroll it up: the page scrolls first, so the panel opens below its
    // button as in a larger window. The button stays in the page's view.
    QScrollArea *page = nullptr;
    for (QWidget *up = parentWidget(); up && !page; up = up->parentWidget())
        page = qobject_cast<QScrollArea *>(up);
    if (!page)
        return;
    const QRect trigger(m_trigger->mapToGlobal(QPoint(0, 0)), m_trigger->size());
    const int lack = trigger.bottom() + 1 + needed - (area.bottom() + 1);
    if (lack <= 0)
        return;
    const int viewTop = page->viewport()->mapToGlobal(QPoint(0, 0)).y();
    QScrollBar *bar = page->verticalScrollBar();
    const int step = std::min({lack, bar->maximum() - bar->value(), trigger.top() - viewTop});
    if (step > 0)
        bar->setValue(bar->value() + step);
}

UnduhHasilVerifikasiKtpMenu::UnduhHasilVerifikasiKtpMenu(QWidget *parent)
    : UnduhHasilVerifikasiMenu(UnduhHasilVerifikasiVariant::ktp(), parent)
{}

UnduhHasilVerifikasiNpwpMenu::UnduhHasilVerifikasiNpwpMenu(QWidget *parent)
    : UnduhHasilVerifikasiMenu(UnduhHasilVerifikasiVariant::npwp(), parent)
{}
