#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

/*
 * The kit's list row, as wide as the window: an optional leading view, the
 * title with an optional subtitle under it (taking the free width), and an
 * optional trailing view, with gaps only between views that are there. It
 * reacts to no tap. The named constructors are the kit's layouts, labelled
 * with their own names.
 */
class AppListTile : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        QWidget *title = nullptr;
        QWidget *subtitle = nullptr;
        QWidget *leading = nullptr;
        QWidget *trailing = nullptr;
        std::optional<QMargins> padding;                 // none: step "sm" on every side
        std::optional<Qt::Alignment> crossAxisAlignment; // none: centred
    };

    explicit AppListTile(Params params, QWidget *parent = nullptr);

    static AppListTile *header();
    static AppListTile *sectionHeader();
    static AppListTile *titleSubtitle();
    static AppListTile *titleLeading(QWidget *leading);
    static AppListTile *titleTrailing(QWidget *trailing);
    static AppListTile *imageLabel(QWidget *image);
    static AppListTile *widgetTopLabel(QWidget *view);
    static AppListTile *buttonNavigation();

    const Params &params() const { return m_params; }
    QMargins padding() const;

    QSize sizeHint() const override;

private:
    Params m_params;
};
