/*
 * Lays out up to four given views as a row: leading, a column of title over subtitle, and
 * trailing. The constructor does all the arranging from Params, and a null view is left out. The
 * named constructors only fill a Params and hand it on, so a change to the layout rules reaches
 * each of them. The tiles they return have no parent, and the caller must place them.
 */
#include "app_list_tile.h"

#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A fixed-size icon painted in one colour.
class IconView : public QWidget
{
public:
    // The size is rounded to whole pixels and fixed, so a layout cannot stretch the icon.
    IconView(AppIcon icon, double size, QColor colour)
        : m_icon(std::move(icon))
        , m_colour(colour)
    {
        setFixedSize(qRound(size), qRound(size));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_icon.paint(painter, rect(), m_colour);
    }

private:
    AppIcon m_icon;
    QColor m_colour;
};

} // namespace

AppListTile::AppListTile(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("appListTile"));
    const AppSpacer &spacer = AppSpacer::instance();
    // One alignment serves both parts: it places the leading and trailing views directly, and the
    // column through its stretches.
    const Qt::Alignment cross = m_params.crossAxisAlignment.value_or(Qt::AlignVCenter);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding());
    row->setSpacing(0);
    if (m_params.leading) {
        row->addWidget(m_params.leading, 0, cross);
        row->addItem(spacer.vWsm());
    }
    // The column takes the free width; stretches place it vertically (an
    // alignment on the column itself would shrink it to its narrowest).
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    // Centred puts a stretch on both sides, top only the one below, and bottom only the one above,
    // which pushes the texts to the wanted edge.
    if (cross & (Qt::AlignVCenter | Qt::AlignBottom))
        column->addStretch(1);
    // Texts and views that grow take the column's width; other views keep
    // their own size at the start (a fixed-size view added plainly would
    // narrow the whole column).
    auto place = [column](QWidget *view) {
        // Labels count as filling whatever their size policy says, so that their own text
        // alignment works across the whole column.
        const bool fills = qobject_cast<QLabel *>(view) != nullptr ||
                           (view->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
        // An empty alignment lets the view fill the column's width; the leading one holds it at
        // its own size at the start.
        column->addWidget(view, 0, fills ? Qt::Alignment() : Qt::AlignLeading);
    };
    if (m_params.title)
        place(m_params.title);
    if (m_params.subtitle) {
        column->addItem(spacer.vHxxs());
        place(m_params.subtitle);
    }
    if (cross & (Qt::AlignVCenter | Qt::AlignTop))
        column->addStretch(1);
    // The column has no parent until now; adding it to the row makes its views children of the
    // tile, which then deletes them with itself. The stretch of 1 gives it the width left by the
    // side views, which have 0.
    row->addLayout(column, 1);
    if (m_params.trailing) {
        row->addItem(spacer.vWsm());
        row->addWidget(m_params.trailing, 0, cross);
    }
}

// A padding given in Params replaces the default on all four sides, even when it is zero.
QMargins AppListTile::padding() const
{
    const int sm = qRound(AppSpacer::instance().sm());
    return m_params.padding.value_or(QMargins(sm, sm, sm, sm));
}

// The hint asks for the window's width whatever the views need, and takes only the height from the
// layout.
QSize AppListTile::sizeHint() const
{
    return {qRound(AppQuery::instance().width()), QWidget::sizeHint().height()};
}

// The close button has an empty callback, so a press does nothing by itself; its object name lets
// a caller find it in the tile.
AppListTile *AppListTile::header()
{
    Params params;
    params.title = AppText::h5(QStringLiteral("header"));
    auto *close = AppIconButton::transparent(AppIcon::close(), [] {});
    close->setObjectName(QStringLiteral("appListTileCloseButton"));
    params.trailing = close;
    return new AppListTile(params);
}

AppListTile *AppListTile::sectionHeader()
{
    Params params;
    params.title = AppText::sectionHeader();
    params.crossAxisAlignment = Qt::AlignVCenter;
    return new AppListTile(params);
}

AppListTile *AppListTile::titleSubtitle()
{
    Params params;
    params.title = AppText::caption(QStringLiteral("titleSubtitle"), Qt::AlignLeading, Qt::black);
    params.subtitle = AppText::paragraph(QStringLiteral("subtitle"), Qt::AlignLeading, Qt::black);
    return new AppListTile(params);
}

// The view passed in becomes the tile's child; with null the row simply starts with the title.
AppListTile *AppListTile::titleLeading(QWidget *leading)
{
    Params params;
    params.title = AppText::paragraph(QStringLiteral("titleLeading"));
    params.leading = leading;
    return new AppListTile(params);
}

AppListTile *AppListTile::titleTrailing(QWidget *trailing)
{
    Params params;
    params.title = AppText::paragraph(QStringLiteral("titleTrailing"));
    params.trailing = trailing;
    return new AppListTile(params);
}

AppListTile *AppListTile::imageLabel(QWidget *image)
{
    // The wrapper's expanding policy makes the constructor give it the full column width, and the
    // image is centred inside. Passed as the title directly, an image of fixed size would sit at
    // the start, out of line with its centred label.
    auto *centred = new QWidget;
    centred->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *box = new QHBoxLayout(centred);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(image, 0, Qt::AlignCenter);
    Params params;
    params.title = centred;
    params.subtitle = AppText::caption(QStringLiteral("imageLabel"), Qt::AlignHCenter);
    return new AppListTile(params);
}

// The view takes the subtitle's place, so it fills the width if it is a label or its policy can
// expand; otherwise it keeps its size at the start, under the centred label.
AppListTile *AppListTile::widgetTopLabel(QWidget *view)
{
    Params params;
    params.title = AppText::caption(QStringLiteral("widgetTopLabel"), Qt::AlignHCenter);
    params.subtitle = view;
    return new AppListTile(params);
}

AppListTile *AppListTile::buttonNavigation()
{
    Params params;
    params.title = AppText::paragraph(QStringLiteral("buttonNavigation"));
    // The arrow measures 6 % of the window width taken now, for example 24 px at 400, and keeps
    // that size and its dark colour afterwards.
    params.trailing = new IconView(
        AppIcon::fromAsset(QStringLiteral("assets/icons/arrow_forward_ios_rounded.svg")),
        AppQuery::instance().width() * 0.06,
        QColor(AppColors::darkText));
    const int sm = qRound(AppSpacer::instance().sm());
    params.padding = QMargins(sm, sm, sm, sm);
    return new AppListTile(params);
}
