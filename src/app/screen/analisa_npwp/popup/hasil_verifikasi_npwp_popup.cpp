/*
 * Shows NPWP check outcomes in dialogs: one check with its details, or a bulk check as a list; a
 * further dialog asks for confirmation before a request. The single popup starts its load when it
 * is first shown, and each changed() of its view model runs rebuild(), which picks the spinner,
 * the result or the failure view. The bulk popup leaves its frame to BulkResultPopup and supplies
 * the load, the download and the mapping from payload to list entries. Closing the single popup
 * goes through close(), which also runs the caller's callback.
 */
#include "hasil_verifikasi_npwp_popup.h"

#include "npwp_hasil_popup_vm.h"

#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/load_failure_view.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "app/components/shared/verification/popup_ajukan_verifikasi.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/tinput_container.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Puts the shared key prefix in front, so "popup.tutup" is looked up as
// "verifikasi_npwp.form.popup.tutup".
QString formText(const char *key)
{
    return AppCopy::instance().tr(QStringLiteral("verifikasi_npwp.form.") + QLatin1String(key));
}

// A missing value and an empty one both become "-", so a row never stands without a value; text
// made of spaces is shown as it is.
QString orDash(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("-");
}

// The bordered box around the result.
class ResultBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(AppColors::border), 1));
        p.setBrush(QColor(AppColors::white));
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the border sharp and
        // inside the widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke fills
        // the outermost pixel on each side.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// The look brings text, colours and icon together, so a caller picks a badge by status and adds
// just the object name.
QWidget *statusBadge(const NpwpStatusBadge &look, const QString &name)
{
    BadgeParams params;
    params.text = look.shownText();
    params.height = 26;
    params.fontSize = 12;
    params.lineHeight = 1.25;
    params.fontWeight = 700;
    params.colors = look.colors;
    params.icon = IconLook{
        sharedIcon(KtpWidgets::named(look.icon).resourcePath()), 16, QColor(look.iconColor)};
    auto *badge = new tBadge(params);
    badge->setObjectName(name);
    return badge;
}

// A label at the left, its value at the right.
QWidget *infoRow(const QString &label, const QString &value, const QString &name)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TtextBody(
        label, 14, 400, Qt::AlignLeft, QColor(AppColors::secondaryText), FontFamily::poppins));
    // The stretch takes the spare width and so pushes the value to the right edge.
    layout->addStretch(1);
    auto *shown = new TtextBody(
        value, 14, 500, Qt::AlignRight, QColor(AppColors::darkText), FontFamily::poppins);
    shown->setObjectName(name);
    layout->addWidget(shown);
    return row;
}

// A label over its value; one line with an ellipsis, or up to two lines in
// a fixed width.
QWidget *
detailRow(const QString &label, const QString &value, const QString &name, int twoLineWidth = 0)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new TtextBody(
        label, 12, 400, Qt::AlignLeft, QColor(AppColors::secondaryText), FontFamily::poppins));
    const QFont font = KtpWidgets::font(FontFamily::mulish, 14, 600);
    if (twoLineWidth > 0) {
        // The text is broken for the same font and width that the label gets below; changing one
        // without the other would put the line breaks in the wrong place.
        auto *shown = new QLabel(KtpWidgets::twoLines(value, font, twoLineWidth));
        shown->setFont(font);
        shown->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                 .arg(QColor(AppColors::darkText).name()));
        shown->setFixedWidth(twoLineWidth);
        shown->setObjectName(name);
        column->addWidget(shown);
    } else {
        // The full text is handed over and the label shortens it to the width it has, so no width
        // has to be known here.
        auto *shown = new ElidedLabel;
        shown->setFont(font);
        shown->setColor(QColor(AppColors::darkText));
        shown->setText(value);
        shown->setObjectName(name);
        column->addWidget(shown);
    }
    return row;
}

// A divider with 16 px above and below.
void addDivider(QVBoxLayout *layout)
{
    layout->addSpacing(16);
    layout->addWidget(KtpWidgets::line(QColor(AppColors::border)));
    layout->addSpacing(16);
}

// The white dialog frame of the result popup: the title with the close cross
// and the buttons stay in place, and only the content between them scrolls
// when the window is low, its scroll bar clear of the cross.
CloseIconButton *framed(QWidget *owner,
                        QWidget *content,
                        int width,
                        const QString &prefix,
                        QWidget *title,
                        QWidget *footer)
{
    auto *grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *card =
        new TinputContainer(std::nullopt, width, std::nullopt, {content}, QMargins(32, 32, 32, 32));
    card->setObjectName(prefix + QStringLiteral("Card"));
    grid->addWidget(card, 0, 0);
    auto *close = new CloseIconButton(24, QColor(AppColors::hint));
    close->setObjectName(prefix + QStringLiteral("Close"));
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    // The title takes all the spare width, which keeps the cross at the right edge, and the cross
    // is aligned to the top so that it stays there beside a taller title.
    headerRow->addWidget(title, 1);
    headerRow->addWidget(close, 0, Qt::AlignTop);
    card->setHeader(header);
    card->setFooter(footer);
    // Returned unconnected: this helper knows nothing of the popup, so the caller decides what a
    // click on the cross does.
    return close;
}

} // namespace

HasilVerifikasiNpwpPopup::HasilVerifikasiNpwpPopup(NpwpHasilPopupVM *vm,
                                                   std::function<void()> onClose,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("npwpResultPopup"));
    // The popup takes over the view model, which therefore goes away with it; a caller must not
    // delete it or share it with another popup.
    m_vm->setParent(this);
    // The callbacks below hold this guarded pointer and do nothing once the popup is gone.
    QPointer<HasilVerifikasiNpwpPopup> self(this);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new TtextHeading(
        formText("popup.title_2"), 18, 600, Qt::AlignLeft, QColor(AppColors::darkText));

    // The order in which the pages are added fixes the indexes that rebuild() uses: 0 for the
    // spinner, 1 for the result, 2 for the failure. Inserting a page in between means changing
    // them there.
    m_state = new QStackedWidget;
    auto *loading = new QWidget;
    auto *loadingRow = new QHBoxLayout(loading);
    loadingRow->setContentsMargins(0, 16, 0, 16);
    auto *spinner = new TcircularProgressIndicator;
    spinner->setObjectName(QStringLiteral("npwpResultSpinner"));
    loadingRow->addWidget(spinner, 0, Qt::AlignCenter);
    m_state->addWidget(loading);

    auto *result = new QWidget;
    auto *resultColumn = new QVBoxLayout(result);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->setSpacing(0);
    // Stays empty until rebuild() fills it with the first loaded result.
    m_result = new QWidget;
    m_resultLayout = new QVBoxLayout(m_result);
    m_resultLayout->setContentsMargins(0, 0, 0, 0);
    m_resultLayout->setSpacing(0);
    resultColumn->addWidget(m_result);
    // Not added to the result page: it is handed to framed() as the card's footer, so rebuild()
    // has to show and hide it separately from the stacked pages.
    m_footer = new QWidget;
    auto *footerColumn = new QVBoxLayout(m_footer);
    footerColumn->setContentsMargins(0, 0, 0, 0);
    footerColumn->setSpacing(0);
    ButtonParams download;
    download.label = formText("unduh_hasil");
    download.type = ButtonType::secondary;
    download.size = ButtonSize::expanded;
    download.mainAxisSize = MainAxisSize::max;
    download.height = 52;
    download.icon = IconLook{
        sharedIcon(KtpWidgets::named("download").resourcePath()), 20, QColor(AppColors::primary)};
    download.onPressed = [self] {
        if (self)
            self->m_vm->downloadHasilVerifikasi(self.data());
    };
    m_download = new Button(download);
    m_download->setObjectName(QStringLiteral("npwpResultDownload"));
    footerColumn->addWidget(m_download);
    footerColumn->addSpacing(16);
    // These parameters serve two buttons, the one under the result and the one under the failure,
    // so both close the popup in the same way.
    ButtonParams closeParams;
    closeParams.label = formText("popup.tutup");
    closeParams.type = ButtonType::primary;
    closeParams.size = ButtonSize::expanded;
    closeParams.mainAxisSize = MainAxisSize::max;
    closeParams.height = 52;
    closeParams.onPressed = [self] {
        if (self)
            self->close();
    };
    auto *closeButton = new Button(closeParams);
    closeButton->setObjectName(QStringLiteral("npwpResultCloseButton"));
    footerColumn->addWidget(closeButton);
    m_state->addWidget(result);

    // A result that could not be loaded: said so, with another try and the close.
    auto *failed = new QWidget;
    auto *failedColumn = new QVBoxLayout(failed);
    failedColumn->setContentsMargins(0, 0, 0, 0);
    failedColumn->setSpacing(16);
    // Another try calls the same fetch as the first load and reports back through changed(), so
    // rebuild() needs no separate path for it.
    m_failureView = new LoadFailureView(
        QStringLiteral("npwpResult"), this, [this] { m_vm->fetchVerificationResult(); });
    failedColumn->addWidget(m_failureView);
    auto *failedClose = new Button(closeParams);
    failedClose->setObjectName(QStringLiteral("npwpResultFailedClose"));
    failedColumn->addWidget(failedClose);
    m_state->addWidget(failed);
    column->addWidget(m_state);

    m_footer->hide(); // the buttons come with the result
    CloseIconButton *cross =
        framed(this, content, 500, QStringLiteral("npwpResult"), title, m_footer);
    connect(cross, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->close();
    });
    connect(m_vm, &NpwpHasilPopupVM::changed, this, [self] {
        if (self)
            self->rebuild();
    });
    // Sets the first state by hand, since the load does not start before showEvent() and no
    // changed() has arrived yet.
    rebuild();
}

HasilVerifikasiNpwpPopup *HasilVerifikasiNpwpPopup::open(QWidget *context,
                                                         const QString &fullName,
                                                         const QString &verificationId,
                                                         NpwpDocumentType documentType,
                                                         std::function<void()> onClose)
{
    ModalLayer *layer = ModalLayer::of(context);
    // Without a modal layer around the context nothing is created: the caller gets null and
    // onClose is not called.
    if (!layer)
        return nullptr;
    auto *popup = new HasilVerifikasiNpwpPopup(
        new NpwpHasilPopupVM(fullName, verificationId, documentType), std::move(onClose));
    ModalOptions options;
    options.outcome = true;
    layer->showDialog(popup, options);
    return popup;
}

void HasilVerifikasiNpwpPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown more than once, for example when its window is restored, and the flag
    // keeps a later show from loading again. A retry after a failure does not pass through here;
    // it comes from the failure view.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    m_vm->fetchVerificationResult();
}

void HasilVerifikasiNpwpPopup::rebuild()
{
    const std::optional<NpwpDetailPayload> &loaded = m_vm->data();
    // Data alone is not enough: while a load runs, the result counts as not ready even if an
    // earlier payload is still held.
    const bool ready = !m_vm->isLoading() && loaded;
    // Ready wins over failed, and whatever is neither shows the spinner. Before the first load
    // there is no payload and no failure, which gives page 0.
    m_state->setCurrentIndex(ready ? 1 : (m_vm->loadFailed() ? 2 : 0));
    if (m_vm->loadFailed()) {
        m_failureView->setFailure(m_vm->failure());
        // An ended session is told as everywhere else: its popup signs out.
        if (m_vm->failure())
            LoadFailurePanel::tell(this, *m_vm->failure());
    }
    m_footer->setVisible(ready);
    // Stands before the early return below, so the button keeps following the download after the
    // result has been laid out.
    m_download->setIsLoading(m_vm->isDownloading());
    m_download->setIsDisabled(m_vm->isDownloading());
    // changed() also arrives for other reasons, such as a download starting or ending. Without
    // this mark each of them would append the same rows once more.
    if (!ready || m_result->property("filled").toBool())
        return;
    // The result arrives once per opening: it is laid out once.
    m_result->setProperty("filled", true);
    m_resultLayout->addWidget(infoRow(formText("popup.subtitle_1"),
                                      orDash(loaded->userName),
                                      QStringLiteral("npwpResultUserName")));
    m_resultLayout->addSpacing(8);
    m_resultLayout->addWidget(infoRow(formText("popup.subtitle_2"),
                                      m_vm->formattedCreatedAt(),
                                      QStringLiteral("npwpResultCreatedAt")));
    m_resultLayout->addSpacing(24);

    auto *box = new ResultBox;
    box->setObjectName(QStringLiteral("npwpResultBox"));
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(16, 16, 16, 16);
    boxColumn->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(detailRow(formText("nomor_npwp"),
                             orDash(loaded->nomorNpwp),
                             QStringLiteral("npwpResultNpwpNumber")),
                   1,
                   Qt::AlignTop);
    // Two separate answers of one check stand one above the other at the right: the state of the
    // number and the state of the SPT.
    auto *badges = new QVBoxLayout;
    badges->setSpacing(8);
    badges->addWidget(statusBadge(NpwpStatusBadge::npwp(loaded->verificationStatus),
                                  QStringLiteral("npwpResultNpwpStatus")),
                      0,
                      Qt::AlignRight);
    badges->addWidget(
        statusBadge(NpwpStatusBadge::spt(loaded->statusSpt), QStringLiteral("npwpResultSptStatus")),
        0,
        Qt::AlignRight);
    top->addLayout(badges);
    boxColumn->addLayout(top);
    // The row depends on how the check was made, not on the payload: a KTP check whose reply has
    // no number still shows the row, with "-".
    if (m_vm->documentType() == NpwpDocumentType::ktp) {
        addDivider(boxColumn);
        boxColumn->addWidget(detailRow(formText("nomor_ktp"),
                                       orDash(loaded->nomorKtp),
                                       QStringLiteral("npwpResultKtpNumber")));
    }
    addDivider(boxColumn);
    boxColumn->addWidget(detailRow(
        formText("nama_lengkap"), orDash(loaded->namaLengkap), QStringLiteral("npwpResultName")));
    addDivider(boxColumn);
    // The address is the one value that gets a width, 201 px, and so up to two lines; the other
    // values in the box stay on one shortened line.
    boxColumn->addWidget(detailRow(formText("popup.alamat"),
                                   orDash(loaded->alamat),
                                   QStringLiteral("npwpResultAddress"),
                                   201));
    m_resultLayout->addWidget(box);
}

void HasilVerifikasiNpwpPopup::close()
{
    // Copied first so that the callback does not depend on the popup still existing after the
    // dialog is closed. It runs last, when the dialog has already been told to close, and no
    // member may be used after that point.
    std::function<void()> onClose = m_onClose;
    ModalLayer::closeDialogOf(this);
    // An empty std::function throws when called, and open() may have been given none.
    if (onClose)
        onClose();
}

// ---------------------------------------------------------------------------

namespace {

// Filled by position. The second value is the same key prefix that formText() uses, so both popups
// draw on one group of texts.
BulkResultPopupVariant npwpVariant()
{
    return {QStringLiteral("npwpBulkResult"),
            QStringLiteral("verifikasi_npwp.form."),
            QStringLiteral("unduh_hasil_npwp"),
            550};
}

} // namespace

HasilVerifikasiNpwpKolektifPopup::HasilVerifikasiNpwpKolektifPopup(NpwpHasilKolektifPopupVM *vm,
                                                                   std::function<void()> onExit,
                                                                   QWidget *parent)
    : BulkResultPopup(npwpVariant(), std::move(onExit), parent)
    , m_vm(vm)
{
    // Called in the body because the hooks below read m_vm, which is not set yet while the base
    // constructor runs.
    follow(m_vm);
}

HasilVerifikasiNpwpKolektifPopup *
HasilVerifikasiNpwpKolektifPopup::open(QWidget *context, const QStringList &verificationIds)
{
    // The cast holds because the factory makes this class and no other; a null pointer would stay
    // null. The ids are captured by value, so the factory does not depend on the caller's list.
    return static_cast<HasilVerifikasiNpwpKolektifPopup *>(showOver(context, [verificationIds] {
        return new HasilVerifikasiNpwpKolektifPopup(
            new NpwpHasilKolektifPopupVM(verificationIds),
            [] { AppNavigator::instance().push(NpwpActivityListRoute()); });
    }));
}

void HasilVerifikasiNpwpKolektifPopup::startLoad()
{
    m_vm->fetchBulkResult();
}

bool HasilVerifikasiNpwpKolektifPopup::hasResult() const
{
    // Tells whether a payload has arrived, not whether it holds entries: one with an empty list
    // still counts as a result.
    return bool(m_vm->data());
}

bool HasilVerifikasiNpwpKolektifPopup::loadFailed() const
{
    return m_vm->loadFailed();
}

void HasilVerifikasiNpwpKolektifPopup::startDownload()
{
    // The popup passes itself as the widget the download belongs to; progress comes back through
    // isDownloading(), which rebuild() reads.
    m_vm->downloadHasilVerifikasi(this);
}

void HasilVerifikasiNpwpKolektifPopup::rebuild()
{
    const std::optional<NpwpBulkDetailPayload> &loaded = m_vm->data();
    // The two functions translate the NPWP payload for the base, one giving the time text and the
    // other a list entry, so the field names of the payload stay in this class.
    const auto timeOf = [](const NpwpBulkDetailPayload &result) {
        const std::optional<QString> time = result.submissionTime;
        return NpwpResultText::localTime(time);
    };
    const auto entryOf = [](const NpwpDetailPayload &entry) {
        // Bulk entries take their look from bulk(), while the single popup uses npwp() and spt();
        // a change to one set of badges does not reach the other by itself.
        const NpwpStatusBadge look = NpwpStatusBadge::bulk(entry.verificationStatus);
        const BulkResultList::Badge badge{look.shownText(), look.colors, look.icon, look.iconColor};
        // A missing name becomes an empty string here, unlike the "-" of the single popup.
        return BulkResultList::Entry{NpwpHasilKolektifPopupVM::entryTitle(entry),
                                     entry.namaLengkap.value_or(QString()),
                                     badge};
    };
    const bool shown = !m_vm->isLoading() && loaded;
    // A null pointer stands for nothing to show, also while a new load runs over an older payload.
    // Otherwise it points into the view model's own data, so it is valid no longer than that data
    // is kept.
    showPayload(shown ? &*loaded : nullptr, m_vm->isDownloading(), timeOf, entryOf);
}

// ---------------------------------------------------------------------------

QCoro::Task<>
showPopupKonfirmasiNpwp(QWidget *context, std::function<void(QWidget *)> onConfirm, QString tipe)
{
    ModalLayer *layer = ModalLayer::of(context);
    // With no modal layer the task ends at once and onConfirm is not called, so a caller cannot
    // take a finished task for a confirmation.
    if (!layer)
        co_return;
    PopupAjukanVerifikasi::Look look;
    look.objectPrefix = QStringLiteral("npwpConfirmPopup");
    // The comparison is exact: "Kolektif" gives the bulk title, and any other text, "kolektif"
    // included, gives the title for a single check.
    look.title =
        formText(tipe == QLatin1String("Kolektif") ? "popup.title_kolektif" : "popup.title");
    look.description = formText("popup.subtitle");
    look.back = formText("popup.kembali");
    look.confirm = formText("popup.ya_ajukan");
    look.buttonGap = 24;
    look.mulishBody = true;
    auto *popup = new PopupAjukanVerifikasi(look, std::move(onConfirm));
    ModalOptions options;
    options.barrierDismissible = false;
    // The task lasts as long as the dialog's own and its outcome is dropped: the user's consent
    // reaches the caller through onConfirm, not through the awaited value.
    co_await layer->showDialog(popup, options);
}
