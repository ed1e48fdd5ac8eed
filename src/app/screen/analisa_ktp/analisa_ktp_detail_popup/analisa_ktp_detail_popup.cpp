/*
 * Shows the result of one KTP check in a card: the verdict, the compared values, two photos that
 * fold out and a download button. The first show event starts the load, and the view model's
 * changed signal leads to refresh, which builds the page and its buttons anew or, with a result
 * already on screen, updates only the download button. The photo views and the card outlive a
 * rebuild, while rows, toggles and buttons do not. So a toggle queues its action, and the focus is
 * carried over by object name.
 */
#include "analisa_ktp_detail_popup.h"

#include "analisa_ktp_detail_popup_vm.h"
#include "ktp_photo_view.h"

#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/load_failure_view.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/reading_focus_order.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/tinput_container.h"
#include "app/widgets/ttext_body.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

QString detailKey(const char *name)
{
    // Gives the translated text, not the key: "title" looks up "ktp_verifikasi_ktp.detail.title".
    return copyOf(QStringLiteral("ktp_verifikasi_ktp.detail.") + QLatin1String(name));
}

// The one flag picks the colour set, the icon and the icon's colour together, so the check mark
// cannot turn up in red.
QWidget *badge(bool success, const QString &text)
{
    BadgeParams params;
    params.text = text;
    params.fontWeight = 600;
    params.colors = success ? BadgeColorSet::green() : BadgeColorSet::red();
    const QColor colour = success ? AppColors::green : AppColors::error;
    const AppIcon icon = KtpWidgets::named(success ? "check_circle_outline" : "cancel_outlined");
    params.icon = IconLook{sharedIcon(icon.resourcePath()), 16, colour};
    return new tBadge(params);
}

QWidget *matchBadge(bool verified)
{
    return badge(verified, detailKey(verified ? "match" : "not_match"));
}

// A label over a value, with an optional badge at the right.
QWidget *item(const QString &label, const QString &value, QWidget *trailing, const QString &name)
{
    auto *row = new QWidget;
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new TtextBody(label, 12, 400, std::nullopt, AppColors::secondaryText));
    auto *shown =
        new TtextBody(value, 14, 600, std::nullopt, AppColors::darkText, FontFamily::mulish);
    // The value gets a name derived from the row's: "ktpDetailNik" for the row gives
    // "ktpDetailNikValue" here.
    shown->setObjectName(name + QStringLiteral("Value"));
    shown->setWordWrap(true);
    texts->addWidget(shown);
    // The stretch gives the spare width to the texts, so a long value wraps beside the badge
    // instead of squeezing it.
    layout->addLayout(texts, 1);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignTop | Qt::AlignRight);
    return row;
}

// A "show" / "hide" line with a chevron box that turns while open: a button,
// pressed by a click, Enter or Space. The tap runs after the press is done,
// since it rebuilds the popup around the line.
class PhotoToggle : public QAbstractButton
{
public:
    PhotoToggle(const QString &text, bool open, std::function<void()> onTap)
        : m_open(open)
    {
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the line, but a mouse click does not pull the keyboard focus onto it.
        setFocusPolicy(Qt::TabFocus);
        // The words are in a child label and the button's own text stays empty, so a screen reader
        // needs the name set here.
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setProperty("focusRingRadius", 4);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addWidget(
            new TtextBody(text, 14, 600, std::nullopt, AppColors::primary, FontFamily::mulish));
        // An empty widget that only keeps a place of 20 by 20 in the layout; paintEvent reads its
        // geometry and draws the box and the arrow there.
        auto *chevron = new QWidget;
        chevron->setFixedSize(20, 20);
        layout->addWidget(chevron);
        m_chevron = chevron;
        // The tap is queued on qApp and not on this button, because a posted call is dropped when
        // its receiver is deleted. The call can therefore run after the popup is gone, so the
        // function passed in has to check that itself, as both toggles do with a QPointer.
        connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
            // Not in this button's own event: the tap deletes it.
            if (onTap)
                QMetaObject::invokeMethod(qApp, onTap, Qt::QueuedConnection);
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The chevron is a direct child, so its geometry is already in the coordinates this
        // painter uses.
        const QRectF box = QRectF(m_chevron->geometry());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(AppColors::lightBlue));
        painter.drawRoundedRect(box, 4, 4);
        // The origin moves to the middle of the box, the turn is made there, and the origin moves
        // back. The icon can then be drawn at its usual place and comes out upside down when open;
        // without the two moves it would turn about the widget's corner and land outside.
        painter.translate(box.center());
        if (m_open)
            painter.rotate(180);
        painter.translate(-box.center());
        // Two pixels off each side of the 20 pixel box leave 16 for the icon.
        KtpWidgets::named("expand_more")
            .paint(painter, box.adjusted(2, 2, -2, -2), AppColors::primary);
    }

private:
    bool m_open;
    QWidget *m_chevron = nullptr;
};

// A loaded photo at full size over the window, from memory.
class PhotoPreview : public QWidget
{
public:
    // The image is held by value, so the preview does not depend on the photo view, which a
    // rebuild may hide or move meanwhile.
    PhotoPreview(QImage image, const QString &title)
        : m_image(std::move(image))
    {
        setObjectName(QStringLiteral("ktpPhotoPreview"));
        setAccessibleName(title);
        auto *close = new CloseIconButton(30, QColor(AppColors::white), this);
        close->setObjectName(QStringLiteral("ktpPhotoPreviewClose"));
        connect(
            close, &QAbstractButton::clicked, this, [this] { ModalLayer::closeDialogOf(this); });
        m_close = close;
    }

protected:
    // A cross 30 wide placed at width minus 46 ends 16 from the right edge: in a width of 1000 it
    // spans 954 to 984.
    void resizeEvent(QResizeEvent *) override { m_close->move(width() - 46, 16); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The photo is scaled, up or down, into the window less 60 on each side, and centred. In a
        // window of 1120 by 720 the room is 1000 by 600; a photo of 1600 by 800 becomes 1000 by
        // 500 and is drawn at 60, 110.
        const QSizeF fitted =
            QSizeF(m_image.size()).scaled(QSizeF(size()) - QSizeF(120, 120), Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                   fitted),
            m_image);
    }

private:
    QImage m_image;
    QWidget *m_close;
};

} // namespace

AnalisaKtpDetailPopup::AnalisaKtpDetailPopup(QString verificationId,
                                             std::function<void()> onClose,
                                             QWidget *parent)
    : QWidget(parent)
    , m_verificationId(std::move(verificationId))
    , m_onClose(std::move(onClose))
    , m_vm(new AnalisaKtpDetailPopupVM(this))
{
    setObjectName(QStringLiteral("ktpDetailPopup"));
    m_content = new QWidget;
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // Both photo views start without a parent; the rebuild that ends this constructor makes them
    // children of the popup.
    m_ktpPhoto = new KtpPhotoView;
    m_ktpPhoto->setObjectName(QStringLiteral("ktpDetailKtpPhoto"));
    m_selfiePhoto = new KtpPhotoView;
    m_selfiePhoto->setObjectName(QStringLiteral("ktpDetailSelfiePhoto"));
    // A click needs a result here, and openPhoto further asks that the photo itself is loaded.
    connect(m_ktpPhoto, &KtpPhotoView::clicked, this, [this] {
        if (m_vm->data())
            openPhoto(m_ktpPhoto, QStringLiteral("KTP Image"));
    });
    connect(m_selfiePhoto, &KtpPhotoView::clicked, this, [this] {
        openPhoto(m_selfiePhoto, QStringLiteral("Selfie Image"));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The title with the cross, and the buttons, stay in place: in a low window
    // only the values scroll, and the scroll bar runs beside them, not over the cross.
    auto *card =
        new TinputContainer(std::nullopt, 500, std::nullopt, {m_content}, QMargins(24, 24, 24, 24));
    card->setObjectName(QStringLiteral("ktpDetailCard"));
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(
        new TtextBody(detailKey("title"), 18, 600, std::nullopt, AppColors::darkText), 1);
    auto *cross = new CloseIconButton(30, AppColors::hint);
    cross->setObjectName(QStringLiteral("ktpDetailCardClose"));
    // The cross closes through close(), so onClose runs.
    connect(cross, &QAbstractButton::clicked, this, &AnalisaKtpDetailPopup::close);
    headerRow->addWidget(cross, 0, Qt::AlignTop);
    card->setHeader(header);
    // This shell stays for the popup's life and is given to the card once; rebuild replaces only
    // the m_footerButtons inside it.
    m_footer = new QWidget;
    auto *footerColumn = new QVBoxLayout(m_footer);
    footerColumn->setContentsMargins(0, 0, 0, 0);
    footerColumn->setSpacing(16);
    card->setFooter(m_footer);
    layout->addWidget(card);
    connect(m_vm, &AnalisaKtpDetailPopupVM::changed, this, &AnalisaKtpDetailPopup::refresh);
    // The load waits for the first show, so this gives the popup its first content: as long as
    // there is neither a result nor a failure, that is the close button alone.
    rebuild();
}

void AnalisaKtpDetailPopup::refresh()
{
    // A loaded result does not change while the popup is open: a download
    // that starts or ends changes its button alone, in place. Built anew, the
    // button that the keys pressed would be gone, and the keys with it.
    if (!m_download || !m_vm->data()) {
        // m_download is null after a rebuild that had no result, so the first result to arrive,
        // and a failure before it, both come through here.
        rebuild();
        return;
    }
    const bool downloading = m_vm->isDownloading();
    // The busy button cannot hold the keys; they wait on the popup itself
    // (no control, so the save dialog gives them back here) rather than
    // passing on to the next control or the popup's first, and go back to
    // the button once it is free.
    if (downloading && m_download->hasFocus())
        setFocus(Qt::OtherFocusReason);
    // This has to follow the focus move above: Qt passes the focus on by itself as soon as the
    // widget that holds it is disabled.
    m_download->setIsDisabled(downloading);
    m_download->setIsLoading(downloading);
    if (!downloading)
        keysBackToDownload();
}

void AnalisaKtpDetailPopup::keysBackToDownload()
{
    // The focus is taken only from the popup itself. If the user has gone on to another control in
    // the meantime, hasFocus() is false and that control keeps the keys.
    if (m_download && m_download->isEnabled() && hasFocus())
        m_download->setFocus(Qt::ShortcutFocusReason);
}

void AnalisaKtpDetailPopup::focusInEvent(QFocusEvent *event)
{
    // refresh puts the focus here itself while a download runs, and that must not bounce straight
    // back, hence the check below. The hand-over is queued so that the focus does not move again
    // inside the event that reports its arrival, and keysBackToDownload tests its conditions anew
    // when it runs.
    QWidget::focusInEvent(event);
    // Given back to the popup after the save dialog, once the download that
    // held them here is over.
    if (!m_vm->isDownloading())
        QMetaObject::invokeMethod(
            this, &AnalisaKtpDetailPopup::keysBackToDownload, Qt::QueuedConnection);
}

void AnalisaKtpDetailPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown more than once, for example after being hidden; the flag keeps that
    // from loading again. The retry after a failure calls load() directly and is not held back by
    // it.
    if (!m_loadStarted) {
        m_loadStarted = true;
        load();
    }
}

void AnalisaKtpDetailPopup::load()
{
    QPointer<AnalisaKtpDetailPopup> self(this);
    FullScreenLoading::show(this);
    auto task = m_vm->getAnalisaKtpDetail(m_verificationId);
    // The end of the task only takes the veil down. The content follows from the view model's
    // changed signal, through refresh.
    QCoro::connect(std::move(task), this, [self] {
        if (self)
            FullScreenLoading::hide(self);
    });
}

void AnalisaKtpDetailPopup::close()
{
    // Copied before the dialog closes, because closing may delete this popup and its members must
    // not be read after that.
    std::function<void()> onClose = m_onClose;
    ModalLayer::closeDialogOf(this);
    if (onClose)
        onClose();
}

void AnalisaKtpDetailPopup::toggleKtp()
{
    // The open state is kept in the popup, since the pressed line is deleted by the rebuild and
    // its successor is made from this flag.
    m_showKtpImage = !m_showKtpImage;
    rebuildKeepingFocus();
}

void AnalisaKtpDetailPopup::toggleSelfie()
{
    m_showSelfieImage = !m_showSelfieImage;
    rebuildKeepingFocus();
}

// The rebuild makes every control anew: a control that had the keyboard (the
// line just pressed by Enter) has it again in its new form, with its ring.
void AnalisaKtpDetailPopup::rebuildKeepingFocus()
{
    QWidget *focused = QApplication::focusWidget();
    // A name is kept and not the pointer, which the rebuild would leave dangling. It stays empty
    // when the focus is outside the popup, on the popup itself or on a control without an object
    // name, and then nothing is restored.
    const QString name = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    rebuild();
    if (name.isEmpty())
        return;
    // Once the layout has shown the new controls.
    QPointer<AnalisaKtpDetailPopup> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, name] {
            // Looked up only when the queued call runs: by then the popup may be gone, or the
            // rebuilt page may have no control of that name.
            QWidget *again = self ? self->findChild<QWidget *>(name) : nullptr;
            if (!again || !again->isVisible())
                return;
            // The photo that the line opened shows whole under it, not as a
            // sliver at the popup's lower edge.
            KtpPhotoView *opened = nullptr;
            // The flag already has its new value, so a photo is revealed after unfolding and not
            // after folding away.
            if (name == QLatin1String("ktpDetailKtpToggle") && self->m_showKtpImage)
                opened = self->m_ktpPhoto;
            else if (name == QLatin1String("ktpDetailSelfieToggle") && self->m_showSelfieImage)
                opened = self->m_selfiePhoto;
            if (opened && opened->isVisible()) {
                // Where the rebuilt popup places it, before it is revealed.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                ReadingFocusOrder::reveal(opened);
            }
            again->setFocus(Qt::ShortcutFocusReason);
        },
        Qt::QueuedConnection);
}

void AnalisaKtpDetailPopup::openPhoto(KtpPhotoView *photo, const QString &title)
{
    ModalLayer *layer = ModalLayer::of(this);
    // In a state other than loaded there is no picture to show, and the click has no effect.
    if (!layer || photo->state() != KtpPhotoView::State::loaded)
        return;
    ModalOptions options;
    // An alpha of 0xCC is 204 of 255, so the window behind is covered with black at 80 percent.
    options.barrierColor = AppColors::withAlpha(AppColors::black, 0xCC);
    options.fill = true;
    layer->showDialog(new PhotoPreview(photo->image(), title), options);
}

void AnalisaKtpDetailPopup::rebuild()
{
    // The photo views live across rebuilds, so a loaded photo is fetched once.
    m_ktpPhoto->setParent(this);
    m_ktpPhoto->hide();
    m_selfiePhoto->setParent(this);
    m_selfiePhoto->hide();
    // Deleted at once and not later, so an old and a new control of the same name are not both
    // there when findChild searches. Qt takes a deleted widget out of its layout by itself.
    delete m_page;
    m_page = new QWidget;
    m_content->layout()->addWidget(m_page);
    m_body = new QVBoxLayout(m_page);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(16);

    const std::optional<AnalisaKtpDetailData> &shown = m_vm->data();
    delete m_footerButtons;
    m_footerButtons = new QWidget;
    auto *buttons = new QVBoxLayout(m_footerButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(16);
    m_footer->layout()->addWidget(m_footerButtons);

    // Both ways out of rebuild add this button last, so the popup can be closed with or without a
    // result.
    const auto addCloseButton = [this, buttons] {
        ButtonParams closeButton;
        closeButton.label = copyOf(QStringLiteral("close"));
        closeButton.size = ButtonSize::expanded;
        closeButton.height = 52;
        closeButton.borderRadius = CornerRadii::all(10);
        closeButton.onPressed = [this] { close(); };
        auto *closing = new Button(closeButton);
        closing->setObjectName(QStringLiteral("ktpDetailClose"));
        buttons->addWidget(closing);
    };
    // No verdict without a result: while it loads the veil is up, and a load
    // that failed says so and offers another try. A failed load must never
    // read as "not matching" for a person the list shows as matching.
    if (!shown) {
        // The old button went with the footer deleted above. The null also tells refresh that the
        // next change needs a full rebuild.
        m_download = nullptr;
        if (m_vm->loadFailed()) {
            auto *failed =
                new LoadFailureView(QStringLiteral("ktpDetail"), this, [this] { load(); });
            failed->setFailure(m_vm->failure());
            m_body->addWidget(failed);
            // An ended session is told as everywhere else: its popup signs out.
            if (m_vm->failure())
                LoadFailurePanel::tell(this, *m_vm->failure());
        }
        addCloseButton();
        return;
    }

    // Each call appends to m_body at once, so the order of the calls is the order on screen.
    const auto line =
        [this](const QString &label, const QString &value, int weight, const QString &name) {
            auto *row = new QHBoxLayout;
            row->addWidget(new TtextBody(label, 14, 400, std::nullopt, AppColors::secondaryText));
            row->addStretch();
            auto *valueLabel =
                new TtextBody(value, 14, weight, Qt::AlignRight, AppColors::darkText);
            valueLabel->setObjectName(name);
            row->addWidget(valueLabel);
            m_body->addLayout(row);
        };
    line(detailKey("submitted_by"),
         shown ? shown->submittedBy : QStringLiteral("-"),
         400,
         QStringLiteral("ktpDetailSubmittedBy"));
    line(detailKey("submitted_at"),
         shown ? shown->submittedAt : QStringLiteral("-"),
         500,
         QStringLiteral("ktpDetailSubmittedAt"));

    const bool verified = shown && shown->isVerified;
    // The verdict chooses between two sets of three texts: for a match, "part_one" is looked up as
    // "ktp_verifikasi_ktp.detail.response.success.part_one".
    const char *part = verified ? "success" : "failed";
    // The text is escaped after the lookup because it is joined into rich text: a "<" in the copy
    // is shown as a character and opens no tag. The bold around the second part is the only markup
    // and is added outside this function.
    const auto run = [part](const char *n) {
        return copyOf(QStringLiteral("ktp_verifikasi_ktp.detail.response.%1.%2")
                          .arg(QLatin1String(part), QLatin1String(n)))
            .toHtmlEscaped();
    };
    AlertNotificationParams notice;
    notice.type = AlertNotificationType::richtext;
    notice.richText = run("part_one") + QStringLiteral("<b>") + run("part_two") +
                      QStringLiteral("</b>") + run("part_three");
    notice.fontSize = 12;
    notice.textAlign = Qt::AlignCenter;
    notice.textColor = verified ? AppColors::green : AppColors::error;
    notice.backgroundColor = verified ? AppColors::greenBackground : AppColors::redBackground;
    notice.borderRadius = CornerRadii::all(8);
    notice.padding = QMargins(12, 8, 12, 8);
    auto *alert = new TalertNotification(notice);
    alert->setObjectName(verified ? QStringLiteral("ktpDetailVerified")
                                  : QStringLiteral("ktpDetailNotVerified"));
    m_body->addWidget(alert);

    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("ktpDetailItems"));
    // Lets a plain QWidget paint the border and background of its style sheet. The rule selects by
    // object name, which keeps it off the labels and badges inside, so the name above and the
    // selector must stay the same.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#ktpDetailItems { background: white; border: 1px solid %1; "
                                      "border-radius: 8px; }")
                           .arg(AppColors::css(AppColors::border)));
    auto *items = new QVBoxLayout(box);
    items->setContentsMargins(16, 16, 16, 16);
    items->setSpacing(12);
    const QString dash = QStringLiteral("-");
    // Each value's badge follows its own flag and is not derived from the overall verdict above.
    items->addWidget(item(detailKey("no_ktp"),
                          shown ? shown->nik : dash,
                          matchBadge(shown && shown->isNikVerified),
                          QStringLiteral("ktpDetailNik")));
    // The words name what a press will do, so an open photo has the "hide" text.
    auto *ktpToggle =
        new PhotoToggle(detailKey(m_showKtpImage ? "hide_ktp_image" : "show_ktp_image"),
                        m_showKtpImage,
                        [self = QPointer<AnalisaKtpDetailPopup>(this)] {
                            if (self)
                                self->toggleKtp();
                        });
    // The name is the same whether open or folded: rebuildKeepingFocus finds the new line by it
    // and compares it to know which photo was opened.
    ktpToggle->setObjectName(QStringLiteral("ktpDetailKtpToggle"));
    items->addWidget(ktpToggle, 0, Qt::AlignLeft);
    if (m_showKtpImage) {
        // The photo is requested when it is first unfolded, not with the result. Once the view has
        // left noData, later rebuilds show it without setting the address again.
        if (m_ktpPhoto->state() == KtpPhotoView::State::noData && shown)
            m_ktpPhoto->setUrl(shown->ktpImageUrl);
        // The layout makes the view a child of this box; the next rebuild takes it back before the
        // box is deleted.
        items->addWidget(m_ktpPhoto);
        // Needed because rebuild hid the view explicitly, and Qt does not show such a widget along
        // with its parent.
        m_ktpPhoto->show();
    }
    items->addWidget(KtpWidgets::line(AppColors::divider));
    items->addWidget(item(detailKey("full_name"),
                          shown ? shown->name : dash,
                          matchBadge(shown && shown->isNameVerified),
                          QStringLiteral("ktpDetailName")));
    items->addWidget(KtpWidgets::line(AppColors::divider));
    items->addWidget(item(detailKey("date_of_birth"),
                          shown ? shown->dateOfBirth : dash,
                          matchBadge(shown && shown->isBirthDateVerified),
                          QStringLiteral("ktpDetailDob")));
    items->addWidget(KtpWidgets::line(AppColors::divider));
    // The status has three cases: true gives the green badge, false the red one, and no value
    // leaves the row without a badge.
    QWidget *similarity = nullptr;
    if (shown && shown->similarityStatus)
        similarity = badge(*shown->similarityStatus,
                           detailKey(*shown->similarityStatus ? "match_with_ktp_image"
                                                              : "not_match_with_ktp_image"));
    items->addWidget(item(detailKey("selfie"),
                          shown && shown->selfieImageName ? *shown->selfieImageName : dash,
                          similarity,
                          QStringLiteral("ktpDetailSelfie")));
    // This tests whether there is a liveness verdict, not what it says: a value of false still
    // gives the line, with the red "detected_fake" badge, while no value leaves out the line and
    // its toggle.
    if (shown && shown->isLive) {
        auto *liveness = new QHBoxLayout;
        auto *toggle = new PhotoToggle(
            detailKey(m_showSelfieImage ? "hide_selfie_image" : "show_selfie_image"),
            m_showSelfieImage,
            [self = QPointer<AnalisaKtpDetailPopup>(this)] {
                if (self)
                    self->toggleSelfie();
            });
        toggle->setObjectName(QStringLiteral("ktpDetailSelfieToggle"));
        liveness->addWidget(toggle, 0, Qt::AlignLeft);
        liveness->addStretch(1);
        auto *live =
            badge(*shown->isLive, detailKey(*shown->isLive ? "detected_real" : "detected_fake"));
        live->setObjectName(QStringLiteral("ktpDetailLiveness"));
        liveness->addWidget(live);
        items->addLayout(liveness);
    }
    // The flag alone is not enough; without an address in the result no selfie is placed.
    if (shown && shown->selfieImageUrl && m_showSelfieImage) {
        if (m_selfiePhoto->state() == KtpPhotoView::State::noData)
            m_selfiePhoto->setUrl(shown->selfieImageUrl);
        items->addWidget(m_selfiePhoto);
        m_selfiePhoto->show();
    }
    m_body->addWidget(box);

    ButtonParams download;
    download.label = copyOf(QStringLiteral("ktp_verifikasi_ktp.popup.unduh_button"));
    download.type = ButtonType::secondary;
    download.size = ButtonSize::expanded;
    download.height = 52;
    download.fontSize = 16;
    download.borderRadius = CornerRadii::all(10);
    download.icon = IconLook{sharedIcon(AppIcon::download().resourcePath()), 20, std::nullopt};
    // Unfolding a photo during a download rebuilds the popup, so the new button starts from the
    // current state and not as idle.
    download.isDisabled = m_vm->isDownloading();
    download.isLoading = m_vm->isDownloading();
    download.onPressed = [this] {
        // The guarded pointer reads as null once the popup is deleted, which can happen while the
        // download is still going on.
        QPointer<QWidget> context(this);
        m_vm->downloadHasilVerifikasi(context, m_verificationId);
    };
    // Kept so that refresh can change this button in place when a download starts or ends.
    m_download = new Button(download);
    m_download->setObjectName(QStringLiteral("ktpDetailDownload"));
    buttons->addWidget(m_download);

    addCloseButton();
}
