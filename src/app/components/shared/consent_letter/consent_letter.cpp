/*
 * Paints and wires the widgets of a letter that is agreed to document by document. The constructor
 * turns the content list into parallel lists of pages, agreement values, checkboxes and, for two
 * or more documents, tabs, so that one index means the same document in each. Clicks and ticks do
 * not change the other widgets directly: setCurrentIndex() and agreementChanged() update
 * m_current, m_agreements and m_submitDisabled, and refresh() then carries that state to the tabs,
 * the stack, the download link and the submit button.
 */
#include "consent_letter.h"

#include "safe_html_view.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/reading_focus_order.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/focus_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QColor kBlue(AppColors::primary);

// One tab of the strip: its title, and the marked box while current.
class ConsentTab : public QAbstractButton
{
public:
    ConsentTab(const QString &title, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(45);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setCurrent(bool current)
    {
        m_current = current;
        update();
    }
    bool isCurrent() const { return m_current; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_current) {
            QPainterPath box;
            // The 1 px pen is centred on the path, so the half-pixel inset keeps the outline on
            // whole pixels inside the tab: at a width of 100 it runs from 0.5 to 99.5.
            box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            p.fillPath(box, QColor(AppColors::lightBlue));
            p.setPen(QPen(QColor(AppColors::lightBlueBorder), 1));
            p.drawPath(box);
        }
        p.setFont(ControlFonts::poppins(14, m_current ? 600 : 500));
        p.setPen(kBlue);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_current = false;
};

// The download link: an icon and an underlined caption in blue.
class DownloadLink : public QAbstractButton
{
public:
    explicit DownloadLink(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("consentLetterDownload"));
        QFont f = ControlFonts::poppins(14, 500);
        f.setUnderline(true);
        // Set on the widget, not only on the painter, because sizeHint() measures the caption with
        // the widget's font.
        setFont(f);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override
    {
        // Edge, icon, gap, caption, edge: a caption 100 px wide gives 138. The first three add up
        // to the 34 at which paintEvent() starts the text, so the two must change together.
        return {4 + 24 + 6 + fontMetrics().horizontalAdvance(text()) + 4,
                8 + std::max(24, fontMetrics().height()) + 8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || FocusLook::shows(this)) {
            QPainterPath box;
            box.addRoundedRect(QRectF(rect()), 4, 4);
            p.fillPath(box, QColor::fromRgba(AppColors::primaryTint));
        }
        ControlIcons::download().paint(p, QRectF(4, (height() - 24) / 2.0, 24, 24), kBlue);
        p.setFont(font());
        p.setPen(kBlue);
        p.drawText(QRect(34, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    // The tint depends on underMouse(), so entering and leaving each ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

// A box filled in one colour with rounded corners: the card (white, 16) and
// the area behind the documents (grey, 8).
class RoundedBox : public QWidget
{
public:
    RoundedBox(QColor fill, double radius, QWidget *parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_radius(radius)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.fillPath(box, m_fill);
    }

private:
    QColor m_fill;
    double m_radius;
};

// The documents' area is 320 px high where the window has room. In a short
// window it gives way first, down to a few lines of text (the pages scroll),
// so that the agreements and buttons below it are never drawn over it.
class DocumentArea : public RoundedBox
{
public:
    using RoundedBox::RoundedBox;
    QSize sizeHint() const override { return {570, 320}; }
    // Without this the minimum would come from the area's own layout, and so from the pages inside
    // it.
    QSize minimumSizeHint() const override { return {570, 120}; }
};

// The ring over the documents' area while the letter has the keyboard
// focus (the arrows and PageUp/PageDown then scroll it). It lies above the
// page, whose scroll bar would hide a ring painted by the area itself.
class LetterFocusRing : public QWidget
{
public:
    // The ring is a child of the area but in no layout, so it sizes itself: it filters the area's
    // events for resizes, and those of the followed pages for focus. Mouse events pass through it
    // to the page below.
    explicit LetterFocusRing(QWidget *area)
        : QWidget(area)
    {
        setObjectName(QStringLiteral("consentLetterFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        area->installEventFilter(this);
    }

    // Shown while `page` has the focus.
    void follow(QWidget *page) { page->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        if (event->type() == QEvent::FocusIn) {
            setGeometry(parentWidget()->rect());
            show();
            raise();
        } else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
            // A page also hides when another tab is chosen, and the ring must not stay behind over
            // the new one. Only a page's events count here, not the area's own.
            if (watched != parent())
                hide();
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kBlue, 2));
        p.setBrush(Qt::NoBrush);
        // Half of the 2 px pen falls on each side of the path, so an inset of 1 keeps the whole
        // stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
};

// The button is returned without a parent; it gets one when the row of buttons joins the card's
// layout. Two widths of 277 and the row's spacing of 16 make 570, the width of the documents'
// area.
Button *actionButton(const QString &label,
                     ButtonType type,
                     Qt::Alignment alignment,
                     std::function<void()> onPressed)
{
    ButtonParams p;
    p.label = label;
    p.onPressed = std::move(onPressed);
    p.size = ButtonSize::medium;
    p.fontWeight = 400;
    p.radiusType = BorderRadiusType::small;
    p.type = type;
    p.alignment = alignment;
    p.width = 277;
    p.height = 52;
    return new Button(p);
}

} // namespace

// m_agreements takes its size from m_contents, which is declared before it and so is already
// filled. The body must read m_contents too, since the parameter has been moved from.
ConsentLetter::ConsentLetter(const QString &title,
                             QList<ConsentLetterContent> contents,
                             const QString &submitText,
                             std::function<void()> onSubmit,
                             QWidget *parent)
    : QWidget(parent)
    , m_contents(std::move(contents))
    , m_onSubmit(std::move(onSubmit))
    , m_agreements(m_contents.size(), false)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("consentLetter"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedBox(Qt::white, 16, this);
    card->setObjectName(QStringLiteral("consentLetterCard"));
    card->setFixedWidth(650);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(0);

    auto *heading = new QLabel(title, card);
    heading->setObjectName(QStringLiteral("consentLetterTitle"));
    heading->setFont(ControlFonts::poppins(18, 500));
    heading->setWordWrap(true);
    ControlFonts::setTextColor(heading, QColor(AppColors::darkText));
    column->addWidget(heading);
    column->addSpacing(10);

    // With fewer than two documents m_tabBar stays null and m_tabs empty, so callers of tabBar()
    // must expect null.
    if (m_contents.size() >= 2) {
        m_tabBar = new QWidget(card);
        m_tabBar->setObjectName(QStringLiteral("consentLetterTabs"));
        m_tabBar->setStyleSheet(QStringLiteral("#consentLetterTabs { background: white; border: "
                                               "1px solid %1; border-radius: 8px; }")
                                    .arg(AppColors::css(AppColors::border)));
        m_tabBar->setAttribute(Qt::WA_StyledBackground);
        auto *strip = new QHBoxLayout(m_tabBar);
        strip->setContentsMargins(1, 6, 1, 6);
        strip->setSpacing(0);
        for (int i = 0; i < m_contents.size(); ++i) {
            auto *tab = new ConsentTab(m_contents.at(i).tabTitle, m_tabBar);
            tab->setObjectName(QStringLiteral("consentLetterTab_%1").arg(i));
            // The index is captured by value, so each tab keeps its own number after the loop has
            // moved on.
            connect(tab, &QAbstractButton::clicked, this, [this, i] { setCurrentIndex(i); });
            strip->addWidget(tab, 1);
            m_tabs.append(tab);
        }
        column->addWidget(m_tabBar);
        column->addSpacing(1);
    }

    auto *downloadRow = new QHBoxLayout;
    if (!m_contents.isEmpty()) {
        m_download = new DownloadLink(card);
        connect(m_download, &QAbstractButton::clicked, this, [this] {
            // m_current is read at the click, so one link serves whichever document is on screen.
            // A document may come without a callback, and calling an empty std::function would
            // throw.
            if (m_current >= 0 && m_current < m_contents.size() &&
                m_contents.at(m_current).onDownload)
                m_contents.at(m_current).onDownload();
        });
        downloadRow->addWidget(m_download);
    }
    downloadRow->addStretch(1);
    column->addLayout(downloadRow);
    column->addSpacing(5);

    auto *area = new DocumentArea(QColor(AppColors::grey50), 8, card);
    area->setFixedWidth(570);
    area->setMaximumHeight(320);
    // Preferred lets the layout shrink the area below its hint of 320, down to the minimum hint of
    // 120; a Fixed height would push the squeeze onto the rows below.
    area->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    area->setObjectName(QStringLiteral("consentLetterDocuments"));
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(m_stack);
    auto *ring = new LetterFocusRing(area);
    for (int i = 0; i < m_contents.size(); ++i) {
        auto *page = new SafeHtmlView;
        page->setObjectName(QStringLiteral("consentLetterPage_%1").arg(i));
        // A stop of its own, so that a keyboard user can read the whole letter.
        page->setFocusPolicy(Qt::StrongFocus);
        page->setProperty(ReadingFocusOrder::kScrollStop, true);
        ring->follow(page);
        page->setFrameShape(QFrame::NoFrame);
        page->setPadding({16, 24, 16, 24});
        page->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
        QFont body(FontFamily::mulish);
        body.setPixelSize(14);
        page->document()->setDefaultFont(body);
        QPalette text = page->palette();
        text.setColor(QPalette::Text, QColor(AppColors::secondaryText));
        page->setPalette(text);
        page->setDocumentHtml(m_contents.at(i).htmlContent);
        // Pages are added in the order of the contents, because refresh() uses m_current as the
        // stack's index as well.
        m_stack->addWidget(page);
        m_pages.append(page);
    }
    column->addWidget(area, 1, Qt::AlignHCenter);
    column->addSpacing(10);

    for (int i = 0; i < m_contents.size(); ++i) {
        CustomCheckbox::Params p;
        p.size = CustomCheckbox::Size::medium;
        p.textType = CustomCheckboxTextType::richtext;
        p.richText = m_contents.at(i).checkboxText;
        p.onChanged = [this, i](bool v) { agreementChanged(i, v); };
        auto *box = new CustomCheckbox(p, card);
        box->setObjectName(QStringLiteral("consentLetterAgreement_%1").arg(i));
        column->addWidget(box);
        column->addSpacing(8);
        m_checkboxes.append(box);
    }
    column->addSpacing(5);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    m_back = actionButton(AppCopy::instance().tr(QStringLiteral("back")),
                          ButtonType::secondary,
                          Qt::AlignCenter,
                          [this] { ModalLayer::closeDialogOf(this); });
    m_back->setObjectName(QStringLiteral("consentLetterBack"));
    m_submit =
        actionButton(submitText, ButtonType::primary, Qt::AlignVCenter | Qt::AlignRight, [this] {
            // The flag is tested here as well as shown on the button, so the callback does not run
            // while an agreement is open, however the press arrives.
            if (!m_submitDisabled && m_onSubmit)
                m_onSubmit();
        });
    m_submit->setObjectName(QStringLiteral("consentLetterSubmit"));
    buttons->addWidget(m_back, 1);
    buttons->addWidget(m_submit, 1);
    column->addLayout(buttons);
    // Comes last because refresh() uses m_submit without a check. It also gives the download link
    // its first caption and marks the first tab.
    refresh();
}

// The width is the card's fixed 650; only the height follows from the layout.
QSize ConsentLetter::sizeHint() const
{
    return {650, QWidget::sizeHint().height()};
}

// An index outside the list is ignored and the current document stays: with two documents 0 and 1
// are accepted, 2 and -1 are not. With no documents every index is refused.
void ConsentLetter::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_contents.size())
        return;
    m_current = index;
    refresh();
}

// Called by the checkbox of the document at index, which must lie within m_agreements. With no
// documents there are no boxes to call it, and m_submitDisabled keeps its initial true.
void ConsentLetter::agreementChanged(int index, bool value)
{
    m_agreements[index] = value;
    // Worked out afresh from all the values, so unticking locks submit again. For two documents,
    // true and false leaves it disabled but already counts as unsent input below; true and true
    // enables it; false and false clears the unsent mark.
    m_submitDisabled = m_agreements.isEmpty() || m_agreements.contains(false);
    // A tick is the user's consent in the making: closing the window asks.
    UnsentInput::reportDialog(this, m_agreements.contains(true));
    refresh();
}

// Brings the widgets in line with the state and changes none of that state itself, so it can be
// called again at no cost. Any new way of changing the state has to end here.
void ConsentLetter::refresh()
{
    // The cast holds because the constructor puts nothing but ConsentTab objects into m_tabs; the
    // header knows them only as QAbstractButton, as the class is local to this file.
    for (int i = 0; i < m_tabs.size(); ++i)
        static_cast<ConsentTab *>(m_tabs.at(i))->setCurrent(i == m_current);
    // With no documents m_current is still 0, and 0 < 0 skips both this step and the next.
    if (m_current < m_pages.size())
        m_stack->setCurrentIndex(m_current);
    if (m_download && m_current < m_contents.size()) {
        m_download->setText(m_contents.at(m_current).downloadText);
        // The link's size hint is measured from its caption, so a caption of another length needs
        // the row laid out again.
        m_download->updateGeometry();
    }
    m_submit->setIsDisabled(m_submitDisabled);
}
