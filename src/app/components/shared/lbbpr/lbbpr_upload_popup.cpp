/*
 * Shows the upload dialog for one LBBPR period: a month picker, a drop zone, the banners and the
 * list of files with their status. The constructor builds the fixed parts, and the first show sets
 * the period and requests its list. State lives in the view model, whose changed signal makes
 * rebuild() refill the banners, counts and rows, while showPeriodState() picks between spinner,
 * failure panel and list. The period text in the view model's controller is what retries and
 * refetches read. Every way out first checks for a running upload and asks before stopping it.
 */
#include "lbbpr_upload_popup.h"

#include "app/components/shared/load_failure_panel.h"

#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/kept_height_label.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "data/model/response/lbbpr/lbbpr_file_status.h"
#include "lbbpr_upload_popup_vm.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "utils/app_clock.h"
#include "utils/font_family.h"
#include "utils/general_utils.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

namespace {

QString copyText(const QString &key)
{
    return AppCopy::instance().tr(key);
}

QFont fontOf(const QString &family, int pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The colour is written with its alpha part, so a translucent colour survives the trip through the
// style sheet.
QLabel *label(const QString &text, const QFont &font, const QColor &colour)
{
    auto *l = new KeptHeightLabel(text);
    // File names and server values among the texts: never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
    return l;
}

// How one status row looks; nothing for a status the client does not know.
struct StatusLook
{
    // Both pointers refer to string literals, so a StatusLook can be copied and returned freely.
    // The key is the copy key of the status text and is also exposed on the row as its statusKey
    // property.
    const char *icon;
    const char *key;
    QColor colour;
    // True gives the file name the dark colour and weight 500, false the outline colour and weight
    // 400.
    bool darkName;
};

std::optional<StatusLook> lookOf(const QString &status)
{
    // clang-format off
    if (status == LbbprFileStatus::notUploaded)
        return StatusLook{"upload_file", "lbbpr_upload_popup.lbbpr_file_list_not_uploaded_status", QColor(AppColors::outline), false};
    if (status == LbbprFileStatus::successUpload)
        return StatusLook{"check", "lbbpr_upload_popup.lbbpr_file_list_success_status", QColor(AppColors::success), true};
    // Pending and queued files share one look, so the user sees no difference between them.
    if (status == LbbprFileStatus::pendingUpload || status == LbbprFileStatus::queued)
        return StatusLook{"hourglass_empty", "lbbpr_upload_popup.lbbpr_file_list_pending_status", QColor(AppColors::amber), true};
    if (status == LbbprFileStatus::failedUpload)
        return StatusLook{"close", "lbbpr_upload_popup.lbbpr_file_list_failed_status", QColor(AppColors::error), true};
    // clang-format on
    return std::nullopt;
}

QLabel *iconLabel(const char *name, int size, const QColor &colour)
{
    auto *l = new QLabel;
    const IconLook look{sharedIcon(ControlIcons::named(name).resourcePath()), size, colour};
    // The pixmap is made for the label's device pixel ratio, which keeps the icon sharp on
    // high-density screens; the fixed size below stays in logical pixels.
    l->setPixmap(look.pixmap(l->devicePixelRatioF(), colour));
    l->setFixedSize(size, size);
    return l;
}

} // namespace

// The view model is borrowed, not owned: open() passes the app-wide one, whose state outlasts the
// dialog. Nothing is requested here; the constructor shows what the view model already holds, and
// the first show event starts the loading.
LbbprUploadPopup::LbbprUploadPopup(std::optional<QString> period,
                                   std::function<void()> onClose,
                                   LbbprUploadPopupVM *vm,
                                   QWidget *parent)
    : QWidget(parent)
    , m_period(std::move(period))
    , m_onClose(std::move(onClose))
    , m_vm(vm)
{
    setObjectName(QStringLiteral("lbbprUploadPopup"));
    // 600 by 720, lower when the window is: the content scrolls.
    setFixedWidth(600);
    setMaximumHeight(720);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->addWidget(label(copyText("lbbpr_upload_popup.header"),
                            fontOf(FontFamily::poppins, 18, 600),
                            QColor(AppColors::darkText)));
    header->addStretch(1);
    auto *closeIcon = new CloseIconButton(24, QColor(AppColors::hint));
    closeIcon->setObjectName(QStringLiteral("lbbprPopupClose"));
    connect(closeIcon, &QAbstractButton::clicked, this, &LbbprUploadPopup::close);
    header->addWidget(closeIcon);
    outer->addLayout(header);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("lbbprPopupContent"));
    content->setStyleSheet(QStringLiteral("#lbbprPopupContent { background: %1; }")
                               .arg(QColor(AppColors::white).name()));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    ScrollGutter::keep(scroll, column);

    // Stays empty until rebuild() puts the notice in; m_errors and m_rowsLayout below are filled
    // the same way.
    m_noticeHolder = new QVBoxLayout;
    m_noticeHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_noticeHolder);

    auto *subtitle = label(copyText("lbbpr_upload_popup.subheader"),
                           fontOf(FontFamily::mulish, 14, 400),
                           QColor(AppColors::hint));
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);

    column->addWidget(label(copyText("lbbpr_upload_popup.periode_lbbpr"),
                            fontOf(FontFamily::mulish, 14, 600),
                            QColor(AppColors::darkText)));
    Datepicker2::Params month;
    month.placeholder = copyText("lbbpr_upload_popup.periode_lbbpr");
    month.type = DatePicker2Type::month;
    // The picker works on the view model's own controller, so the month it shows and the period
    // read by retries and refetches are one text.
    month.controller = m_vm->periodController();
    // The months offered run up to the current one.
    const QDate today = AppClock::now().date();
    // The limit is the last day of the current month, not today: on 10 February 2024 it is 29
    // February 2024, so the whole month lies within range.
    month.lastDate =
        QDateTime(QDate(today.year(), today.month(), today.daysInMonth()), QTime(0, 0));
    // The callbacks below capture this guarded pointer instead of this, and do nothing once the
    // dialog has been destroyed.
    QPointer<LbbprUploadPopup> self(this);
    month.onChanged = [self](const QDateTime &picked) {
        if (self)
            self->handleMonthPicked(picked.date());
    };
    m_month = new Datepicker2(month);
    m_month->setObjectName(QStringLiteral("lbbprPopupMonth"));
    m_month->setFixedSize(224, 48);
    column->addWidget(m_month);

    FileDropzone::Params drop;
    drop.allowedExtensions = {QStringLiteral("txt")};
    // As wide as the card's content (552 without the scroll bar).
    drop.hint = copyText("lbbpr_upload_popup.upload_drop_title");
    drop.onFiles = [self](const QStringList &paths) {
        if (self)
            self->handleFiles(paths);
    };
    m_dropzone = new FileDropzone(drop);
    m_dropzone->setObjectName(QStringLiteral("lbbprPopupDropzone"));
    column->addWidget(m_dropzone);
    column->addWidget(label(copyText("lbbpr_upload_popup.upload_drop_file_type"),
                            fontOf(FontFamily::mulish, 12, 400),
                            QColor(AppColors::hint)));
    m_progress = new QLabel;
    m_progress->setObjectName(QStringLiteral("lbbprPopupProgress"));
    m_progress->setFont(fontOf(FontFamily::mulish, 14, 600));
    column->addWidget(m_progress);

    m_errors = new QVBoxLayout;
    m_errors->setSpacing(8);
    column->addLayout(m_errors);

    // Spinner, failure panel and rows sit one below the other in the same column;
    // showPeriodState() decides which of them is visible.
    m_spinner = new TcircularProgressIndicator;
    m_spinner->setObjectName(QStringLiteral("lbbprPopupSpinner"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_failure = new LoadFailurePanel(QStringLiteral("lbbprPopupLoadFailure"));
    m_failure->setMinimumHeight(160);
    m_failure->setOnRetry([self] {
        if (!self)
            return;
        // The retry reads the period now in the controller, not m_period, because the user may
        // have picked another month since the dialog opened. A text that is no period ends the
        // retry before the spinner is switched on.
        const std::optional<QDate> shown =
            LbbprUploadPopupVM::parsePeriod(self->m_vm->periodController()->text());
        if (!shown)
            return;
        self->setLoading(true);
        QCoro::connect(
            self->m_vm->getLbbprFileList(shown->month(), shown->year()), self.data(), [self] {
                if (self)
                    self->setLoading(false);
            });
    });
    column->addWidget(m_failure);
    m_rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(10);
    column->addWidget(m_rows);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    connect(m_vm, &LbbprUploadPopupVM::changed, this, &LbbprUploadPopup::rebuild);
    // The failure is checked again before it is told, since dereferencing an empty optional would
    // be undefined.
    connect(m_vm, &LbbprUploadPopupVM::listLoadFailed, this, [self] {
        if (self && self->m_vm->listFailure())
            LoadFailurePanel::tell(self, *self->m_vm->listFailure());
    });
    // Both calls reach showPeriodState(), which uses the spinner, the failure panel, the progress
    // label and the rows, so they have to come after all of these exist.
    setLoading(false);
    rebuild();
}

// Without a modal layer around the context nothing is created, and onClose is dropped without
// being called.
void LbbprUploadPopup::open(QWidget *context,
                            std::optional<QString> period,
                            std::function<void()> onClose)
{
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        return;
    auto *popup =
        new LbbprUploadPopup(std::move(period), std::move(onClose), &LbbprUploadPopupVM::appWide());
    ModalOptions options;
    options.barrierDismissible = true;
    // A tap outside and Escape take the dialog's own way out, which asks
    // while an upload is under way.
    const QPointer<LbbprUploadPopup> dismissed(popup);
    // The popup is held weakly, because the options may be kept by the layer while the dialog
    // itself goes away.
    options.onDismiss = [dismissed] {
        if (dismissed)
            dismissed->dismiss();
    };
    layer->showDialog(popup, options);
}

// The white card is painted by hand with corners of radius 12; the area outside the corners is
// left unpainted.
void LbbprUploadPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(AppColors::white));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

void LbbprUploadPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can get several show events in its life. Without this flag a later one would set
    // the period back to the starting one and load its list again.
    if (m_opened)
        return;
    m_opened = true;
    QPointer<LbbprUploadPopup> self(this);
    // The zero timer puts the loading off until control is back in the event loop, so it does not
    // run inside the show event.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->openPeriod();
    });
}

// Starts the dialog on the requested period, or on the current month when none was given. The
// controller gets the text before the request is made, so the picker and later refetches agree
// with the list being loaded.
void LbbprUploadPopup::openPeriod()
{
    setLoading(true);
    const QString text = m_period.value_or(LbbprUploadPopupVM::periodText(AppClock::now().date()));
    m_vm->periodController()->setText(text);
    m_vm->clearUploadErrors();
    rebuild();
    const std::optional<QDate> period = LbbprUploadPopupVM::parsePeriod(text);
    // A period text that cannot be parsed sends no request, so the spinner has to be switched off
    // here; no completion callback will do it.
    if (!period) {
        setLoading(false);
        return;
    }
    QPointer<LbbprUploadPopup> self(this);
    // The callback switches off the spinner and nothing else. Whether the list or the failure
    // panel then appears depends on what listFailure() holds.
    QCoro::connect(m_vm->getLbbprFileList(period->month(), period->year()), this, [self] {
        if (self)
            self->setLoading(false);
    });
}

// Asks again for the list of the period in the controller, and does nothing when that text is no
// period. The returned task is dropped: a QCoro task starts at once and runs on without being
// awaited.
void LbbprUploadPopup::refetchFromPeriodText()
{
    const std::optional<QDate> period =
        LbbprUploadPopupVM::parsePeriod(m_vm->periodController()->text());
    if (period)
        m_vm->getLbbprFileList(period->month(), period->year());
}

void LbbprUploadPopup::handleFiles(const QStringList &paths)
{
    QPointer<LbbprUploadPopup> self(this);
    QPointer<LbbprUploadPopupVM> vm(m_vm);
    // The view model is the context object, not the dialog, so the follow-up still runs after the
    // dialog is destroyed. It must therefore go through vm and touch no member of this class. The
    // period is read when the upload ends, not when the files were dropped.
    QCoro::connect(m_vm->updateLbbprFiles(paths), m_vm, [vm](bool sent) {
        // The server's new state of the period, also when the dialog has closed;
        // an upload that never started changed nothing there, and its banner stays.
        if (!vm || !sent)
            return;
        const std::optional<QDate> period =
            LbbprUploadPopupVM::parsePeriod(vm->periodController()->text());
        if (period)
            vm->getLbbprFileList(period->month(), period->year());
    });
}

// The upload errors are cleared before the new list is requested, so banners from the earlier
// month do not stand above the files of the new one.
void LbbprUploadPopup::handleMonthPicked(const QDate &month)
{
    m_vm->clearUploadErrors();
    m_vm->getLbbprFileList(month.month(), month.year());
}

void LbbprUploadPopup::close()
{
    if (m_vm->isUploading()) {
        // The task is not awaited; it runs on by itself and closes the dialog later if the user
        // agrees to stop.
        closeAfterQuestion();
        return;
    }
    closeNow();
}

// The way out for a tap outside or Escape. With no upload running it closes the dialog without
// calling m_onClose, unlike close(); after a confirmed stop both end in closeNow(), which does
// call it.
void LbbprUploadPopup::dismiss()
{
    if (m_vm->isUploading()) {
        closeAfterQuestion();
        return;
    }
    ModalLayer::closeDialogOf(this);
}

void LbbprUploadPopup::closeNow()
{
    // The callback is optional, and it runs before the dialog is asked to close.
    if (m_onClose)
        m_onClose();
    // This dialog only, never the page under it.
    ModalLayer::closeDialogOf(this);
}

// Asks whether the running upload may be stopped and closes the dialog only if a stop really took
// place. The dialog and the view model may both vanish during the wait, so they are held weakly
// and checked before any member is used again.
QCoro::Task<> LbbprUploadPopup::closeAfterQuestion()
{
    // The close icon, a tap outside and Escape can all lead here, so the flag keeps a second
    // question from opening while the first is unanswered.
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<LbbprUploadPopup> self(this);
    const QPointer<LbbprUploadPopupVM> vm(m_vm);
    // The count is taken before the question so that it can be compared afterwards. If it was 3
    // and is 4 at the end, an upload was stopped and the dialog closes; if it is still 3, there
    // was nothing left to stop and the dialog stays.
    const int stopsBefore = m_vm->stopsTaken();
    // Copied before the wait, so the toast names the period shown when the question was asked,
    // even if the controller's text changes meanwhile.
    const QString period = m_vm->periodController()->text();
    QCoro::Task<bool> question = AppNavigator::instance().mayStopUpload();
    const bool stop = co_await question;
    if (!self || !vm)
        co_return;
    m_asking = false;
    // Kept: the dialog stays and tells the result when it comes.
    if (!stop)
        co_return;
    // Stopped at the question; with no window to ask in, stopped here.
    vm->stopUploads();
    // An upload that ended behind the question was not stopped: its result
    // shows here, and the next way out closes unasked.
    if (vm->stopsTaken() == stopsBefore)
        co_return;
    // The window is looked up while the dialog is still in it. After closeNow() just the local
    // page and period are used, so the toast does not depend on the dialog still existing.
    const QPointer<QWidget> page = window();
    closeNow();
    if (page)
        ToastHelper::show(page,
                          copyText(QStringLiteral("lbbpr_upload_popup.upload_stopped"))
                              .replace(QStringLiteral("[Period]"), period));
}

void LbbprUploadPopup::setLoading(bool loading)
{
    m_loading = loading;
    showPeriodState();
}

// Brings the visible parts in line with m_loading and the view model's failure. Loading wins: a
// failure left from an earlier request stays hidden behind the spinner. Once loading ends, either
// the failure panel shows, or the counts and the rows do.
void LbbprUploadPopup::showPeriodState()
{
    const std::optional<LoadFailure> &failure = m_vm->listFailure();
    if (failure)
        m_failure->setFailure(*failure);
    m_spinner->setVisible(m_loading);
    m_failure->setVisible(!m_loading && failure);
    // The counts of an earlier answer are not this period's: they show only
    // with the files they count.
    m_progress->setVisible(!m_loading && !failure);
    m_rows->setVisible(!m_loading && !failure);
}

// Refills all changing parts from the view model instead of patching them, so it can run at any
// time and as often as changed is emitted. Each container is emptied first, or the old entries
// would stay beside the new ones.
void LbbprUploadPopup::rebuild()
{
    // takeAt(0) returns null once the layout is empty, which ends the loop. The widget has to be
    // deleted apart from its item, because deleting a layout item leaves its widget alive.
    while (QLayoutItem *item = m_noticeHolder->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::optional<QString> alert = m_vm->alertMessage();
    // An empty message counts as no notice, so no blank banner appears.
    if (alert && !alert->isEmpty()) {
        AlertNotificationParams notice;
        notice.text = *alert;
        notice.textColor = QColor(AppColors::amber);
        notice.backgroundColor = QColor(AppColors::amberBackground);
        notice.fontSize = 12;
        notice.fontFamily = FontFamily::mulish;
        notice.icon = IconLook{sharedIcon(ControlIcons::named("info_outline").resourcePath()),
                               16,
                               QColor(AppColors::amber)};
        notice.padding = {12, 8, 12, 8};
        auto *banner = new TalertNotification(notice);
        banner->setObjectName(QStringLiteral("lbbprPopupNotice"));
        m_noticeHolder->addWidget(banner);
    }

    QString progress = copyText("lbbpr_upload_popup.uploaded_file_progress");
    const qint64 uploaded = m_vm->uploaded().value_or(0);
    // Counts the view model does not have yet are shown as 0. With 3 files uploaded of 12,
    // [Progress] becomes 3 and [TotalRequiredData] becomes 12.
    progress.replace(QStringLiteral("[Progress]"), QString::number(uploaded));
    progress.replace(QStringLiteral("[TotalRequiredData]"),
                     QString::number(m_vm->totalFiles().value_or(0)));
    m_progress->setText(progress);
    // The line stays in the paler outline colour until at least one file has been uploaded.
    const QColor progressColour =
        uploaded != 0 ? QColor(AppColors::darkText) : QColor(AppColors::outline);
    m_progress->setStyleSheet(QStringLiteral("color: %1;").arg(progressColour.name()));

    while (QLayoutItem *item = m_errors->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int index = 0;
    for (const LbbprUploadedFileErrorListData &error : m_vm->uploadErrors()) {
        AlertNotificationParams banner;
        banner.type = AlertNotificationType::richtext;
        // This banner is read as markup, so the file name, the server's message and the copy texts
        // are all escaped: a<b.txt becomes a&lt;b.txt and shows as typed. Each name is put into
        // its own small template, so a %1 inside a file name is not taken for a placeholder.
        banner.richText = copyText("lbbpr_upload_popup.alert_notification_error_upload_part_one")
                              .toHtmlEscaped() +
                          QStringLiteral("<b>%1</b>").arg(error.fileName.toHtmlEscaped()) +
                          copyText("lbbpr_upload_popup.alert_notification_error_upload_part_two")
                              .toHtmlEscaped() +
                          QStringLiteral("<b>%1</b>.").arg(error.errorMessage.toHtmlEscaped());
        banner.textColor = QColor(AppColors::error);
        banner.backgroundColor = QColor(AppColors::redBackground);
        banner.textAlign = Qt::AlignCenter;
        banner.fontSize = 12;
        banner.fontFamily = FontFamily::mulish;
        banner.isClosable = true;
        banner.padding = {12, 8, 12, 8};
        auto *widget = new TalertNotification(banner);
        widget->setObjectName(QStringLiteral("lbbprUploadError%1").arg(index++));
        m_errors->addWidget(widget);
    }

    // A failure of the upload as a whole goes below the per-file errors in the same layout, so the
    // clearing loop above removes it too. Its text is passed as text, not richText, and needs no
    // escaping here.
    if (const std::optional<QString> failure = m_vm->uploadFailure()) {
        AlertNotificationParams banner;
        banner.text = *failure;
        banner.textColor = QColor(AppColors::error);
        banner.backgroundColor = QColor(AppColors::redBackground);
        banner.textAlign = Qt::AlignCenter;
        banner.fontSize = 12;
        banner.fontFamily = FontFamily::mulish;
        banner.isClosable = true;
        banner.padding = {12, 8, 12, 8};
        auto *widget = new TalertNotification(banner);
        widget->setObjectName(QStringLiteral("lbbprUploadFailure"));
        m_errors->addWidget(widget);
    }

    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The index starts again from 0, so a row's object name gives its position in the view model's
    // list.
    index = 0;
    for (const LbbprFileListData &file : m_vm->lbbprFiles()) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("lbbprFileRow%1").arg(index++));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        const std::optional<StatusLook> look = lookOf(file.status);
        // A file with an unknown status still gets its row, but an empty one, so the rows keep the
        // same numbering as the list.
        if (look) {
            line->addWidget(iconLabel(look->icon, 20, look->colour));
            // The name is reduced to one line for the row, and its stretch of 1 pushes the status
            // text to the right edge.
            auto *name =
                label(GeneralUtils::oneLine(file.fileName),
                      fontOf(FontFamily::mulish, 12, look->darkName ? 500 : 400),
                      look->darkName ? QColor(AppColors::darkText) : QColor(AppColors::outline));
            name->setObjectName(QStringLiteral("fileName"));
            line->addWidget(name, 1);
            auto *status =
                label(copyText(look->key), fontOf(FontFamily::mulish, 12, 600), look->colour);
            status->setObjectName(QStringLiteral("fileStatus"));
            line->addWidget(status);
        }
        // The chosen look is also kept as properties of the row, readable without searching its
        // labels. For an unknown status they hold empty strings and an invalid colour.
        row->setProperty("statusKey", look ? QString::fromLatin1(look->key) : QString());
        row->setProperty("statusColour", look ? look->colour : QColor());
        row->setProperty("statusIcon", look ? QString::fromLatin1(look->icon) : QString());
        m_rowsLayout->addWidget(row);
    }
    // The change that led here may have set or cleared the list failure, so visibility is worked
    // out again once the new content is in place.
    showPeriodState();
}
