/*
 * Shows the outcome of a bulk check in a modal popup: a short summary above a scrolling list whose
 * rows are painted, not made of widgets. A base class builds the card with its three pages, and a
 * subclass supplies the load, the download and the mapping of its payload to entries. The first
 * show starts the load; rebuild() then turns the view model's state into entries, and showResult()
 * picks the page and fills it. Row height and gap are constants, so scroll range, visible rows and
 * row positions follow by arithmetic. The close icon and the list button both leave through
 * exit().
 */
#include "hasil_kolektif_ktp_popup.h"

#include "hasil_kolektif_ktp_popup_vm.h"

#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/load_failure_view.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/slim_scroll_bar.h"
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

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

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

// Absent and empty text both give the dash.
QString orDash(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("-");
}

// The bordered box around the result entries.
class ListBox : public QWidget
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
        // A 1-px pen is centred on its path, so the half-pixel inset puts the border on whole
        // pixels: a box 100 wide is outlined from 0.5 to 99.5. Without it the line would be
        // smeared and partly cut off at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// The label starts empty; showResult() writes its text once a summary is there.
QLabel *infoValue(QWidget *parent, const QString &name)
{
    auto *value = new TtextBody(
        QString(), 14, 500, Qt::AlignRight, QColor(AppColors::darkText), FontFamily::poppins);
    value->setParent(parent);
    value->setObjectName(name);
    return value;
}

} // namespace

// ---------------------------------------------------------------------------

BulkResultList::BulkResultList(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("bulkResultList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makeSlimScrollBar(verticalScrollBar(), 6);
    // Neither the viewport nor the list paints a background, so the white of the surrounding box
    // shows between the rows.
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

void BulkResultList::setResults(QList<Entry> results)
{
    m_results = std::move(results);
    // The range comes first: a shorter list can pull the scroll value back, and painting reads
    // that value.
    updateScrollBar();
    viewport()->update();
}

// Between two entries lie a gap, a 1-px line and another gap, and nothing follows the last entry.
// With an entry height of 40 and a gap of 12, say, three entries take 3 * 40 + 2 * 25 = 170. Zero
// entries are handled apart, as the formula would go negative.
int BulkResultList::contentHeight() const
{
    const int n = int(m_results.size());
    return n == 0 ? 0 : n * kEntryHeight + (n - 1) * (2 * kGap + 1);
}

// Gives viewport coordinates, so the top is negative for an entry that has been scrolled partly or
// wholly out. With the same sample sizes the pitch is 65, and entry 2 at scroll value 100 starts
// at 130 - 100 = 30.
QRect BulkResultList::entryRect(int index) const
{
    const int top = index * (kEntryHeight + 2 * kGap + 1) - verticalScrollBar()->value();
    return QRect(0, top, viewport()->width(), kEntryHeight);
}

void BulkResultList::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // When everything fits, the difference is zero or less and the range becomes 0 to 0, so the
    // list cannot scroll.
    bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
    bar->setPageStep(viewport()->height());
    // One step is one full pitch, so a single step moves the list by exactly one entry.
    bar->setSingleStep(kEntryHeight + 2 * kGap + 1);
}

void BulkResultList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range and the page step both depend on the viewport's height, so a new size makes them
    // stale.
    updateScrollBar();
}

// Draws a badge widget once and keeps the picture, so painting a row costs no widget. The cache is
// keyed by the text alone: one text has to stand for one set of colours and one icon.
QPixmap BulkResultList::badgePixmap(const Badge &look)
{
    const auto cached = m_badges.constFind(look.text);
    if (cached != m_badges.constEnd())
        return *cached;
    BadgeParams params;
    params.text = look.text;
    params.height = 26;
    params.fontSize = 12;
    params.lineHeight = 1.25;
    params.fontWeight = 700;
    params.colors = look.colors;
    params.icon = IconLook{
        sharedIcon(KtpWidgets::named(look.icon).resourcePath()), 16, QColor(look.iconColor)};
    tBadge badge(params);
    // The badge has no parent to inherit from, so it is given the list's font by hand.
    badge.setFont(font());
    // Keeps the area around the badge's shape transparent in the picture, so the box shows through
    // there.
    badge.setAttribute(Qt::WA_TranslucentBackground);
    // No layout sizes this widget, so it takes its preferred size before grab() renders it off
    // screen.
    badge.resize(badge.sizeHint());
    const QPixmap pixmap = badge.grab();
    m_badges.insert(look.text, pixmap);
    return pixmap;
}

void BulkResultList::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int pitch = kEntryHeight + 2 * kGap + 1;
    const int scrolled = verticalScrollBar()->value();
    // Just the rows that meet the exposed area are painted. With a pitch of 65, a scroll value of
    // 100 and an exposed area from 0 to 199, first is 100 / 65 = 1 and last is 299 / 65 = 4. An
    // empty list makes last -1, so the loop does not run.
    const int first = std::max(0, (event->rect().top() + scrolled) / pitch);
    const int last =
        std::min(int(m_results.size()) - 1, (event->rect().bottom() + scrolled) / pitch);
    const QFont numberFont = fontOf(FontFamily::poppins, 14, 600);
    const QFont nameFont = fontOf(FontFamily::mulish, 12, 400);
    const QFontMetrics numberMetrics(numberFont);
    const QFontMetrics nameMetrics(nameFont);
    const int width = viewport()->width();
    // Every number checked starts at one place, after room for the longest
    // position in the widest digits ("10." is wider than "9.", and the
    // font's digits differ in width), so the numbers line up between rows.
    int widestDigit = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widestDigit = std::max(widestDigit, numberMetrics.horizontalAdvance(QLatin1Char(digit)));
    // For 120 results, a widest digit of 9 px and a dot of 4 px, the column is 3 * 9 + 4 = 31 px
    // wide.
    const int numberColumn = widestDigit * int(QString::number(m_results.size()).size()) +
                             numberMetrics.horizontalAdvance(QLatin1Char('.'));
    for (int i = first; i <= last; ++i) {
        const Entry &entry = m_results.at(i);
        const QRect box = entryRect(i);
        const QString number = QString::number(i + 1) + QLatin1Char('.');
        p.setFont(numberFont);
        p.setPen(QColor(AppColors::darkText));
        const int numberWidth = numberMetrics.horizontalAdvance(number);
        p.drawText(QRect(box.left(), box.top(), numberWidth + 1, numberMetrics.height()),
                   Qt::AlignLeft | Qt::AlignTop,
                   number);
        // Fetched before the title is drawn, because the badge's width limits the room for the
        // text.
        const QPixmap badge = badgePixmap(entry.badge);
        // On a scaled display the picture holds more pixels than it covers: at a ratio of 2, a
        // badge of 100 by 26 is stored as 200 by 52. The layout below needs the 100 by 26.
        const QSizeF badgeSize = badge.deviceIndependentSize();
        const int textLeft = box.left() + numberColumn + 8;
        // Leaves 12 px clear before the badge. In a viewport 400 wide, with text starting at 39
        // and a badge of 100, the text gets 249 px. The floor of zero covers a list too narrow for
        // any text.
        const int textWidth = std::max(0, width - textLeft - int(badgeSize.width()) - 12);
        p.drawText(QRect(textLeft, box.top(), textWidth, numberMetrics.height()),
                   Qt::AlignLeft | Qt::AlignTop,
                   numberMetrics.elidedText(entry.title, Qt::ElideRight, textWidth));
        p.setFont(nameFont);
        p.setPen(QColor(AppColors::secondaryText));
        // An entry without a name reads "(-)", so the second line is never blank.
        const QString name = QStringLiteral("(") +
                             (entry.name.isEmpty() ? QStringLiteral("-") : entry.name) +
                             QStringLiteral(")");
        p.drawText(
            QRect(
                textLeft, box.top() + numberMetrics.height() + 2, textWidth, nameMetrics.height()),
            Qt::AlignLeft | Qt::AlignTop,
            nameMetrics.elidedText(name, Qt::ElideRight, textWidth));
        // Flush with the right edge and centred in the entry's height: a badge 26 high in an entry
        // of 40 starts 7 px down.
        p.drawPixmap(
            QPointF(width - badgeSize.width(), box.top() + (kEntryHeight - badgeSize.height()) / 2),
            badge);
        // The line under an entry belongs to that entry's pitch, so a partial repaint reaching it
        // includes this row. The last entry has none.
        if (i + 1 < m_results.size()) {
            p.setPen(QPen(QColor(AppColors::border), 1));
            // QRect::bottom() is the last row inside the rectangle, hence the 1. An entry over
            // rows 0 to 39 with a gap of 12 gets its line at 52, and the next entry starts at 65.
            const int y = box.bottom() + 1 + kGap;
            p.drawLine(QPointF(0, y + 0.5), QPointF(width, y + 0.5));
        }
    }
}

// ---------------------------------------------------------------------------

BulkResultPopup::BulkResultPopup(const BulkResultPopupVariant &variant,
                                 std::function<void()> onExit,
                                 QWidget *parent)
    : QWidget(parent)
    , m_onExit(std::move(onExit))
{
    const QString prefix = variant.objectPrefix;
    // Holds the variant by reference, which does for the calls made during construction; it must
    // not be stored in a callback that runs later.
    const auto formText = [&variant](const char *key) {
        return copyText(variant.formKeyPrefix + QLatin1String(key));
    };
    setObjectName(prefix + QStringLiteral("Popup"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new TtextHeading(
        formText("title_popup_kolektif"), 18, 600, Qt::AlignLeft, QColor(AppColors::darkText));
    title->setObjectName(prefix + QStringLiteral("Title"));
    column->addWidget(title);
    column->addSpacing(24);

    // The order of the pages is fixed: 0 is the spinner, 1 the result and 2 the load failure.
    // showResult() selects them by these numbers.
    m_state = new QStackedWidget;
    auto *loading = new QWidget;
    auto *loadingRow = new QHBoxLayout(loading);
    loadingRow->setContentsMargins(0, 16, 0, 16);
    auto *spinner = new TcircularProgressIndicator;
    spinner->setObjectName(prefix + QStringLiteral("Spinner"));
    loadingRow->addWidget(spinner, 0, Qt::AlignCenter);
    m_state->addWidget(loading);

    auto *result = new QWidget;
    auto *resultColumn = new QVBoxLayout(result);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->setSpacing(12);
    // Adds one line, label left and value right, and returns the value's label so that
    // showResult() can fill it later.
    const auto infoRow = [result, resultColumn, &formText](const char *labelKey,
                                                           const QString &name) {
        auto *row = new QHBoxLayout;
        auto *label = new TtextBody(formText(labelKey),
                                    14,
                                    400,
                                    Qt::AlignLeft,
                                    QColor(AppColors::secondaryText),
                                    FontFamily::poppins);
        row->addWidget(label);
        row->addStretch(1);
        QLabel *value = infoValue(result, name);
        row->addWidget(value);
        resultColumn->addLayout(row);
        return value;
    };
    m_submittedBy = infoRow("title_diajukan_oleh", prefix + QStringLiteral("SubmittedBy"));
    m_submittedAt = infoRow("title_waktu_pengajuan", prefix + QStringLiteral("SubmittedAt"));
    m_total = infoRow("title_waktu_diajukan", prefix + QStringLiteral("Total"));
    resultColumn->addSpacing(4);
    auto *box = new ListBox;
    auto *boxLayout = new QVBoxLayout(box);
    // The 16 px above and below the list are the 32 that fitList() takes off its limit.
    boxLayout->setContentsMargins(16, 16, 16, 16);
    m_list = new BulkResultList;
    m_list->setObjectName(prefix + QStringLiteral("List"));
    boxLayout->addWidget(m_list);
    resultColumn->addWidget(box);
    resultColumn->addSpacing(12);

    // The callbacks below hold this guarded pointer, so one that runs after the popup is gone does
    // nothing.
    QPointer<BulkResultPopup> self(this);
    ButtonParams download;
    download.label = copyText(variant.formKeyPrefix + variant.downloadKey);
    download.type = ButtonType::secondary;
    download.size = ButtonSize::expanded;
    download.mainAxisSize = MainAxisSize::max;
    download.height = 52;
    download.icon = IconLook{
        sharedIcon(KtpWidgets::named("download").resourcePath()), 20, QColor(AppColors::primary)};
    download.onPressed = [self] {
        if (self)
            self->startDownload();
    };
    m_download = new Button(download);
    m_download->setObjectName(prefix + QStringLiteral("Download"));
    resultColumn->addWidget(m_download);
    ButtonParams toList;
    toList.label = formText("daftar_hasil_verifikasi");
    toList.type = ButtonType::primary;
    toList.size = ButtonSize::expanded;
    toList.mainAxisSize = MainAxisSize::max;
    toList.height = 52;
    toList.onPressed = [self] {
        if (self)
            self->exit();
    };
    auto *toListButton = new Button(toList);
    toListButton->setObjectName(prefix + QStringLiteral("ToList"));
    resultColumn->addWidget(toListButton);
    m_state->addWidget(result);
    // The callback calls startLoad() directly, past the check in showEvent() that lets through a
    // single automatic load.
    m_state->addWidget(new LoadFailureView(prefix, this, [this] { startLoad(); }));
    column->addWidget(m_state);

    // The card and the close icon's corner share one grid cell. The corner is added second, so it
    // lies above the card and receives the clicks.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *card = new TinputContainer(
        std::nullopt, variant.width, std::nullopt, {content}, QMargins(32, 32, 32, 32));
    card->setObjectName(prefix + QStringLiteral("Card"));
    grid->addWidget(card, 0, 0);
    auto *close = new CloseIconButton(24, QColor(AppColors::hint));
    close->setObjectName(prefix + QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->exit();
    });
    auto *corner = new QWidget;
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 16, 16, 0);
    cornerLayout->addWidget(close);
    grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
}

void BulkResultPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The filter watches the window's size for fitList(). When the popup turns up in another
    // window, the old filter is removed first, so a resize of that one no longer counts.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    fitList();
    // A view model handed over with its result loaded needs no load.
    if (m_loadStarted || hasResult())
        return;
    // Set before the load starts, so being hidden and shown again does not load twice. Loading
    // waits for the show because startLoad() belongs to the subclass, which does not exist yet
    // while the base constructor runs.
    m_loadStarted = true;
    startLoad();
}

bool BulkResultPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        fitList();
    // The base class returns false here, so the window still gets its own resize event.
    return QWidget::eventFilter(watched, event);
}

void BulkResultPopup::fitList()
{
    // At most 30 % of the window's height; longer lists scroll.
    const int windowHeight = window() ? window()->height() : 768;
    // The 32 are the box's margins. In a window 800 high the limit is 240 - 32 = 208: content of
    // 300 is cut to 208 and scrolls, content of 105 keeps its height. In a very low window the
    // limit is still one entry's height.
    const int limit = std::max(BulkResultList::kEntryHeight, int(windowHeight * 0.3) - 32);
    m_list->setFixedHeight(std::min(m_list->contentHeight(), limit));
}

void BulkResultPopup::showResult(const std::optional<QStringList> &summary,
                                 const QList<BulkResultList::Entry> &entries,
                                 bool downloading)
{
    // A summary wins over a failed load; without one, the failure page shows if the load failed
    // and the spinner otherwise.
    m_state->setCurrentIndex(summary ? 1 : (loadFailed() ? 2 : 0));
    if (summary) {
        // The summary's order is sender, time, total. value() gives an empty string for a missing
        // position, where at() would assert.
        m_submittedBy->setText(summary->value(0));
        m_submittedAt->setText(summary->value(1));
        m_total->setText(summary->value(2));
        m_list->setResults(entries);
        // Comes after setResults(), since the height is worked out from the new entries.
        fitList();
    }
    // Set on every call, with or without a summary, so the button also leaves its busy state when
    // a download ends.
    m_download->setIsLoading(downloading);
    m_download->setIsDisabled(downloading);
}

BulkResultPopup *BulkResultPopup::showOver(QWidget *context,
                                           const std::function<BulkResultPopup *()> &make)
{
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        return nullptr;
    // The popup is made once a layer is found, so a context without one leaves no popup behind
    // that nothing would own. Callers have to expect null then.
    BulkResultPopup *popup = make();
    ModalOptions options;
    options.outcome = true;
    layer->showDialog(popup, options);
    return popup;
}

void BulkResultPopup::exit()
{
    // Copied first, because closing may destroy this popup and m_onExit with it. The callback runs
    // after the close, so a page it opens does not come up beneath the dialog.
    std::function<void()> onExit = m_onExit;
    ModalLayer::closeDialogOf(this);
    if (onExit)
        onExit();
}

// ---------------------------------------------------------------------------

namespace {

BulkResultPopupVariant ktpVariant()
{
    // The values give names such as "ktpBulkResultPopup" and the download label's key
    // "ktp_verifikasi_ktp.form.unduh_hasil_ktp"; the last is the card's width in pixels.
    return {QStringLiteral("ktpBulkResult"),
            QStringLiteral("ktp_verifikasi_ktp.form."),
            QStringLiteral("unduh_hasil_ktp"),
            550};
}

} // namespace

HasilKolektifKtpPopup::HasilKolektifKtpPopup(HasilKolektifKtpPopupVM *vm,
                                             std::function<void()> onExit,
                                             QWidget *parent)
    : BulkResultPopup(ktpVariant(), std::move(onExit), parent)
    , m_vm(vm)
{
    // m_vm has to be set by now, since rebuild(), hasResult() and loadFailed() all read it.
    follow(m_vm);
}

HasilKolektifKtpPopup *HasilKolektifKtpPopup::open(QWidget *context,
                                                   const QStringList &verificationIds)
{
    // The cast holds because the factory makes this very type, and a null from showOver() stays
    // null. The ids are captured by value. Both ways out of the popup run the callback, so the
    // close icon leads to the activity list as well.
    return static_cast<HasilKolektifKtpPopup *>(showOver(context, [verificationIds] {
        return new HasilKolektifKtpPopup(new HasilKolektifKtpPopupVM(verificationIds), [] {
            AppNavigator::instance().push(IdVerificationActivityListRoute());
        });
    }));
}

void HasilKolektifKtpPopup::startLoad()
{
    m_vm->fetchResult();
}

bool HasilKolektifKtpPopup::hasResult() const
{
    // The test is spelled out because an optional does not convert to bool by itself in a return
    // statement.
    return bool(m_vm->result());
}

bool HasilKolektifKtpPopup::loadFailed() const
{
    return m_vm->loadFailed();
}

void HasilKolektifKtpPopup::startDownload()
{
    m_vm->downloadHasilVerifikasi(this);
}

void HasilKolektifKtpPopup::rebuild()
{
    const std::optional<IdVerificationBulkDetailPayload> &result = m_vm->result();
    const auto timeOf = [](const IdVerificationBulkDetailPayload &loaded) {
        return HasilKolektifKtpPopupVM::submissionTimeText(loaded.submissionTime);
    };
    // A missing number becomes a dash here. A missing name is passed on as empty text, and the
    // list paints it as "(-)".
    const auto entryOf = [](const IdVerificationDetailPayloadData &entry) {
        const HasilKolektifKtpPopupVM::Badge look =
            HasilKolektifKtpPopupVM::badgeFor(entry.verificationResult);
        const BulkResultList::Badge badge{
            copyText(look.textKey), look.colors, look.icon, look.iconColor};
        return BulkResultList::Entry{orDash(entry.nik), entry.name.value_or(QString()), badge};
    };
    // A result still held during a new load is not shown; the null pointer stands for nothing to
    // show.
    const bool shown = !m_vm->isLoading() && result;
    // The pointer leads into the view model's own result, so it is good just while that result
    // stays unchanged.
    showPayload(shown ? &*result : nullptr, m_vm->isDownloading(), timeOf, entryOf);
}
