/*
 * Stacks one tile from each factory in list order, with a divider between neighbours.
 */
#include "list_item_screen.h"

#include "style_kit/app/components/list_item/app_list_tile.h"

namespace {

// The stand-in view the tiles are shown with.
QWidget *redSquare()
{
    // Made anew on each call, because a widget can sit under only one parent at a time.
    auto *square = new QWidget;
    square->setFixedSize(20, 20);
    // A plain child widget does not paint its palette's window colour unless this is set.
    square->setAutoFillBackground(true);
    QPalette palette = square->palette();
    palette.setColor(QPalette::Window, Qt::red);
    square->setPalette(palette);
    return square;
}

} // namespace

ListItemScreen::ListItemScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("listItemScreen"));
    const QList<AppListTile *> tiles{
        AppListTile::buttonNavigation(),
        AppListTile::header(),
        AppListTile::imageLabel(redSquare()),
        AppListTile::sectionHeader(),
        AppListTile::titleLeading(redSquare()),
        AppListTile::titleSubtitle(),
        AppListTile::titleTrailing(redSquare()),
        AppListTile::widgetTopLabel(redSquare()),
    };
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        // Skipping the first tile gives eight tiles seven dividers, with none on top.
        if (i > 0)
            addDivider();
        addWidget(tiles[i]);
    }
    finishColumn();
}
