#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "app/components/global/global_layout.h"

#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

/*
 * The small pieces the usage and invoice pages share: texts looked up by key,
 * the page's white card, and the table cells of a value above a grey caption.
 */
namespace BillingLook {

QString tr(const QString &key);
QFont font(const QString &family, int pixelSize, int weight);
QLabel *label(const QString &text, const QFont &font, const QColor &colour);
// A pixmap label of one of the app's icons.
QLabel *icon(const char *name, int size, const QColor &colour);
// The value above a small grey caption, aligned to the right for numbers.
QWidget *
stackedCell(const QString &value, const QString &caption, bool alignRight, int weight = 400);
// A plain text cell of at most two lines ending in an ellipsis.
QWidget *textCell(const QString &text, int width, Qt::Alignment alignment = Qt::AlignLeft);

// The frame of a page of the setting menu: its title, the active menu key,
// the body and what the frame's refresh runs.
GlobalLayout::Params settingFrame(const QString &title,
                                  const QString &activeKey,
                                  QWidget *body,
                                  std::function<void()> onRefresh);

// A page's scroll area, named scrollName, with the white card at its top;
// the page's content goes into column.
struct ScrolledCard
{
    QScrollArea *scroll;
    QVBoxLayout *column;
};
ScrolledCard scrolledCard(const QString &scrollName);

// The white rounded card that holds a page's content.
class Card : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace BillingLook
