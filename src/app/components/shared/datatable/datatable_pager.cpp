/*
 * Draws a pagination bar from a list of items and reports clicks on it as page numbers.
 * DatatablePager::setPages gets the list from DatatablePaging::items, compares it with the one
 * shown and, if it differs, replaces the whole row of arrows, page buttons and gap texts. The
 * buttons paint themselves and know nothing of the pager, which connects to their clicked signal
 * and passes on the item's page. A click does not move the bar by itself: it changes when setPages
 * is called with the new page.
 */
#include "datatable_pager.h"

#include "app/widgets/styled_text.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kPageColor(AppColors::primary);
constexpr double kPageRadius = 8;
constexpr int kPageMargin = 4;
constexpr double kChevronSize = 24;

AppTextStyleData pageStyle()
{
    return fixedTextStyle(FontFamily::poppins, 12, 500, kPageColor, 1.5);
}
} // namespace

DatatablePageButton::DatatablePageButton(int page, bool highlighted, QWidget *parent)
    : QAbstractButton(parent)
    , m_page(page)
    , m_highlighted(highlighted)
{
    setText(QString::number(page));
    setObjectName(QStringLiteral("datatablePage%1").arg(page));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(30, 30);
}

void DatatablePageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 wide outline on pixel centres, so that it stays sharp and
    // none of it is clipped: a 30 by 30 button gives a box from 0.5 to 29.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_highlighted) {
        painter.setPen(QPen(kPageColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, kPageRadius, kPageRadius);
    }
    if (underMouse() || FocusLook::shows(this)) {
        QPainterPath path;
        path.addRoundedRect(box, kPageRadius, kPageRadius);
        painter.fillPath(path, AppColors::withAlpha(AppColors::primary, 20));
    }
    // The layout is centred across by the alignment flag but down by hand: a label 18 high in the
    // 30 high button starts at 6.
    const AppTextLayout label(text(), pageStyle());
    const QSizeF size = label.size();
    label.paint(painter,
                QRectF(0, (height() - size.height()) / 2, width(), size.height()),
                Qt::AlignHCenter);
}

DatatableArrowButton::DatatableArrowButton(bool next, bool enabled, QWidget *parent)
    : QAbstractButton(parent)
    , m_next(next)
{
    setObjectName(next ? QStringLiteral("datatableNext") : QStringLiteral("datatablePrevious"));
    setEnabled(enabled);
    if (enabled)
        setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(40, 40);
}

QColor DatatableArrowButton::iconColor() const
{
    // The two arrows have their own colours in each state.
    if (m_next)
        return isEnabled() ? QColor(AppColors::darkText) : QColor(AppColors::outline);
    return isEnabled() ? QColor(AppColors::black) : QColor(AppColors::grey500);
}

void DatatableArrowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (underMouse() || FocusLook::shows(this))) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 15));
        painter.drawEllipse(QRectF(rect()));
    }
    // Centres the chevron: (40 - 24) / 2 leaves 8 free on each side.
    const QRectF box(
        (width() - kChevronSize) / 2, (height() - kChevronSize) / 2, kChevronSize, kChevronSize);
    AppIcon::fromAsset(m_next ? QStringLiteral("assets/icons/chevron_right.svg")
                              : QStringLiteral("assets/icons/chevron_left.svg"))
        .paint(painter, box, iconColor());
}

DatatablePager::DatatablePager(std::function<void(int)> onPage, QWidget *parent)
    : QWidget(parent)
    , m_onPage(std::move(onPage))
    , m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("datatablePager"));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // Maximum keeps the bar from growing wider than its row needs when the surrounding layout has
    // room to spare.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void DatatablePager::setPages(int currentPage, int totalPages)
{
    QList<DatatablePageItem> items = DatatablePaging::items(currentPage, totalPages);
    // With equal items the widgets stay as they are, so a refresh that changes neither page nor
    // count does not take the focus from a button.
    if (m_built && items == m_items)
        return;
    m_built = true;
    m_items = std::move(items);
    // A tap on one of these buttons may be what led here: they go later.
    while (QLayoutItem *old = m_row->takeAt(0)) {
        if (QWidget *w = old->widget()) {
            // deleteLater leaves the widget a child of the pager until control returns to the
            // event loop; unless hidden now, it could still be seen beside the new row.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over the layout item, which has to be deleted here; that does not delete
        // its widget. The spacings around page buttons are items without a widget.
        delete old;
    }
    m_widgets.clear();

    using Kind = DatatablePageItem::Kind;
    for (const DatatablePageItem &item : std::as_const(m_items)) {
        QWidget *w = nullptr;
        switch (item.kind) {
        case Kind::previous:
        case Kind::next: {
            auto *arrow = new DatatableArrowButton(item.kind == Kind::next, item.enabled, this);
            w = arrow;
            break;
        }
        case Kind::page:
            w = new DatatablePageButton(item.page, item.highlighted, this);
            break;
        case Kind::gap:
            w = new StyledText(
                QStringLiteral("..."),
                fixedTextStyle(FontFamily::poppins, 14, 400, QColor(AppColors::darkText), 1.5),
                1,
                Qt::AlignCenter,
                this);
            w->setObjectName(QStringLiteral("datatableGap"));
            break;
        }
        // A disabled arrow is connected too, but Qt emits no clicked for a disabled button, so the
        // page 0 of the previous arrow on page 1 is not reported.
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Copied for the lambda, because item refers into m_items, which a later setPages
            // replaces.
            const int page = item.page;
            connect(button, &QAbstractButton::clicked, this, [this, page] {
                if (m_onPage)
                    m_onPage(page);
            });
        }
        // Two neighbouring pages stand 4 + 4 = 8 apart, a page and an arrow or gap 4.
        const int margin = item.kind == Kind::page ? kPageMargin : 0;
        if (margin)
            m_row->addSpacing(margin);
        m_row->addWidget(w, 0, Qt::AlignVCenter);
        if (margin)
            m_row->addSpacing(margin);
        m_widgets.append(w);
    }
}
