#pragma once

#include <QColor>
#include <QWidget>

// A solid bar of the given size and colour, with the spacing step "s" above and
// below it when `withSpacing`.
class TspaceWithDashDivider : public QWidget
{
    Q_OBJECT

public:
    TspaceWithDashDivider(double width,
                          double height,
                          const QColor &color,
                          bool withSpacing,
                          QWidget *parent = nullptr);
};
