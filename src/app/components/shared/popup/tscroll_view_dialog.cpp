/*
 * Builds a dialog card once from its Params: a column of title, scrolling body and action row,
 * painted with a shadow inside the widget's own bounds. The body's size hint gives the dialog its
 * natural size, while its small minimum lets the layout shrink it and leave the rest to scrolling.
 * The column's margins and cardRect both start from kShadowRoom, so the content stays on the
 * painted card.
 */
#include "tscroll_view_dialog.h"

#include "app/widgets/text_style.h"
#include "style_kit/app/components/container/app_shadow_painter.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A widget cannot paint beyond its own bounds, so this strip around the card is kept free for the
// shadow.
constexpr int kShadowRoom = 16;
constexpr int kPadding = 24; // the toolkit's alert dialog
constexpr double kRadius = 4;

// The body box: asks for its given size, and yields to a smaller window.
class BodyBox : public QScrollArea
{
public:
    explicit BodyBox(QSize size)
        : m_size(size)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setMaximumSize(size);
    }
    QSize sizeHint() const override { return m_size; }
    // The width never asks for more than the box's own: a 60 wide box has a minimum of 60, a 500
    // wide one has 80.
    QSize minimumSizeHint() const override { return {std::min(m_size.width(), 80), 40}; }

private:
    QSize m_size;
};

} // namespace

TscrollViewDialog::TscrollViewDialog(Params params, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tScrollViewDialog"));
    const AppQuery &query = AppQuery::instance();
    // The screen is asked only here, so a dialog that is already built keeps its body size when
    // the screen changes.
    m_bodySize = QSize(qRound(params.width.value_or(query.screenWidthThird())),
                       qRound(params.height.value_or(query.height())));
    m_insets = params.insets.value_or(QMargins(50, 50, 50, 50));

    auto *column = new QVBoxLayout(this);
    // The column starts 40 from the widget's edge, which is 24 inside the card.
    const int inset = kShadowRoom + kPadding;
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);
    if (params.title) {
        // Like the app's other dialog titles: the kit's scaled type would grow
        // the smallest style past the headings at desktop widths.
        auto *title = new QLabel(*params.title);
        title->setObjectName(QStringLiteral("tScrollViewDialogTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        TextStyle{FontFamily::poppins, 18, 600, QColor(AppColors::darkText)}.applyTo(title);
        column->addWidget(title);
        column->addSpacing(8);
    }

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("tScrollViewDialogBody"));
    auto *items = new QVBoxLayout(content);
    items->setContentsMargins(m_insets);
    items->setSpacing(0);
    // Adding the children to the layout hands them to content, which owns them from then on.
    for (QWidget *child : std::as_const(params.children))
        items->addWidget(child);
    // Takes the spare height, so that a few short children stay at the top instead of spreading
    // over the box.
    items->addStretch(1);

    m_scroll = new BodyBox(m_bodySize);
    m_scroll->setObjectName(QStringLiteral("tScrollViewDialogScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so texts wrap to it; this is needed because the
    // horizontal bar is switched off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves the viewport unfilled, so the white of the card shows through.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on

    // The stretch makes the body absorb changes in height, while the title and the actions keep
    // theirs.
    column->addWidget(m_scroll, 1);

    // Without actions there is no row at all, and so no 8 px gap under the body. The leading
    // stretch pushes the actions to the right.
    if (!params.actions.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 8, 0, 0);
        row->addStretch(1);
        for (QWidget *action : std::as_const(params.actions))
            row->addWidget(action);
        column->addLayout(row);
    }
}

QRect TscrollViewDialog::cardRect() const
{
    // A widget of 600 by 400 has its card at 16, 16 with a size of 568 by 368.
    return rect().marginsRemoved({kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom});
}

void TscrollViewDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    AppShadowPainter::paintCard(
        painter, cardRect(), kRadius, AppShadowPainter::elevation(8), Qt::white);
}
