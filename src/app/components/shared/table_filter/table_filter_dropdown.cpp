#include "table_filter_dropdown.h"

#include "app/components/shared/popup/popup_placement.h"
#include "app/widgets/popup_surface.h"
#include "app/widgets/reading_focus_order.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include "table_filter.h"

#include "app/widgets/slim_scroll_bar.h"
#include "app/widgets/styled_text.h"
#include "style_kit/app/components/button/app_text_button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/text_style/app_text_layout.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kContentPadding = 16;
constexpr int kHeadingGap = 12;
constexpr int kActionsGap = 20;
constexpr int kBelowChip = 4;
constexpr double kIndicator = 20;
constexpr double kIndicatorGap = 8;
const QColor kDark(AppColors::darkText);
const QColor kGrey(AppColors::secondaryText);
const QColor kSurface(AppColors::offWhite);

AppTextStyleData rowStyle(int weight, const QColor &color)
{
    return fixedTextStyle(FontFamily::poppins, 12, weight, color, 1.5);
}

QMarginsF rowPadding(TableFilterRow::Kind kind)
{
    return kind == TableFilterRow::Kind::plain ? QMarginsF(16, 12, 16, 12)
                                               : QMarginsF(12, 8, 12, 8);
}

// Enter takes a choice or applies, as Space does: the panel is worked by the
// keys that a user tries first.
bool pressesByEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !event->isAutoRepeat();
}

// The raised apply button: filled with the filter's colour, light text.
class ApplyButton : public QAbstractButton
{
public:
    ApplyButton(const QString &text, QColor fill, QWidget *parent)
        : QAbstractButton(parent)
        , m_fill(std::move(fill))
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("tableFilterApply"));
    }

    QSize sizeHint() const override
    {
        const QSizeF label = AppTextLayout(text(), style(), 1).size();
        return {int(std::ceil(label.width() + 24)), int(std::ceil(label.height() + 12))};
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (pressesByEnter(event))
            click();
        else
            QAbstractButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(shape, m_fill);
        if (isDown() || underMouse())
            painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 40 : 20));
        const AppTextLayout label(text(), style(), 1);
        const QSizeF size = label.size();
        label.paint(painter,
                    QRectF(0, (height() - size.height()) / 2, width(), size.height()),
                    Qt::AlignHCenter);
    }

private:
    static AppTextStyleData style()
    {
        return fixedTextStyle(FontFamily::poppins, 14, 500, kSurface, 1.5);
    }

    QColor m_fill;
};
} // namespace

TableFilterRow::TableFilterRow(Kind kind,
                               TableFilterOption option,
                               TableFilter *filter,
                               QWidget *parent)
    : QAbstractButton(parent)
    , m_kind(kind)
    , m_option(std::move(option))
    , m_filter(filter)
{
    setText(m_option.label);
    setObjectName(QStringLiteral("tableFilterRow_") +
                  (m_option.value.isEmpty() ? QStringLiteral("all") : m_option.value));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSizePolicy(policy);
}

bool TableFilterRow::isChosen() const
{
    if (!m_filter)
        return false;
    if (m_kind == Kind::checkbox)
        return m_filter->workingSelection().contains(m_option.value);
    const std::optional<QStringList> &selected = m_filter->params().selectedValues;
    // The row for all stands for "nothing chosen".
    if (m_kind == Kind::radio && m_option.value.isEmpty())
        return !selected || selected->isEmpty();
    return selected && selected->contains(m_option.value);
}

void TableFilterRow::keyPressEvent(QKeyEvent *event)
{
    if (pressesByEnter(event)) {
        click();
        return;
    }
    // The arrows go from row to row, as in any list; they stop at its ends.
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0 || !parentWidget()) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    const QList<TableFilterRow *> rows =
        parentWidget()->findChildren<TableFilterRow *>(Qt::FindDirectChildrenOnly);
    const qsizetype next = rows.indexOf(this) + step;
    if (next >= 0 && next < rows.size())
        rows.at(next)->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TableFilterRow::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // The row under the keys is in view, whatever brought them (an arrow,
    // Tab, the panel's opening): a list scrolled past it hides where Enter goes.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *dropdown = qobject_cast<TableFilterDropdown *>(up)) {
            dropdown->revealRow(this);
            break;
        }
    }
}

QSize TableFilterRow::sizeHint() const
{
    const QMarginsF pad = rowPadding(m_kind);
    const double indicator = m_kind == Kind::plain ? 0 : kIndicator + kIndicatorGap;
    const int available =
        m_filter ? TableFilterRules::dropdownWidth(m_filter->params().type) - 2 * kContentPadding
                 : 200;
    const double textWidth = available - pad.left() - pad.right() - indicator;
    const double label =
        AppTextLayout(text(), rowStyle(600, kDark)).size(std::max(1.0, textWidth)).height();
    const double content = std::max(label, indicator > 0 ? kIndicator : 0.0);
    return {available, int(std::ceil(pad.top() + pad.bottom() + content))};
}

void TableFilterRow::paintEvent(QPaintEvent *)
{
    if (!m_filter)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor active = m_filter->params().activeColor;
    const bool chosen = isChosen();
    const QMarginsF pad = rowPadding(m_kind);
    const QRectF inner = QRectF(rect()).marginsRemoved(pad);
    const double cy = height() / 2.0;

    if (m_kind == Kind::radio && chosen) {
        QPainterPath back;
        back.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(back, QColor(AppColors::grey50));
    }
    if (underMouse() || FocusLook::shows(this))
        painter.fillRect(rect(), QColor(0, 0, 0, 10));

    double textLeft = inner.left();
    AppTextStyleData style = rowStyle(400, kDark);
    const QRectF indicator(inner.left(), cy - kIndicator / 2, kIndicator, kIndicator);
    switch (m_kind) {
    case Kind::radio: {
        const QColor ring = chosen ? active : kGrey;
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(indicator.adjusted(2, 2, -2, -2));
        if (chosen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ring);
            painter.drawEllipse(indicator.adjusted(6, 6, -6, -6));
        }
        textLeft += kIndicator + kIndicatorGap;
        break;
    }
    case Kind::checkbox: {
        const QRectF box = indicator.adjusted(1, 1, -1, -1);
        painter.setPen(QPen(chosen ? active : kGrey, 2));
        painter.setBrush(chosen ? QBrush(active) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(box, 2, 2);
        if (chosen) {
            // A tick of about 12 in the light colour.
            const QPointF c = box.center();
            QPainterPath tick;
            tick.moveTo(c + QPointF(-4.5, 0.2));
            tick.lineTo(c + QPointF(-1.5, 3.2));
            tick.lineTo(c + QPointF(4.5, -3.2));
            painter.setPen(QPen(kSurface, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        }
        if (chosen)
            style = rowStyle(700, active);
        textLeft += kIndicator + kIndicatorGap;
        break;
    }
    case Kind::plain:
        if (chosen)
            style = rowStyle(600, active);
        break;
    }
    const AppTextLayout label(text(), style);
    const double textWidth = inner.right() - textLeft;
    const QSizeF size = label.size(textWidth);
    label.paint(
        painter, QRectF(textLeft, cy - size.height() / 2, textWidth, size.height()), Qt::AlignLeft);
}

// A panel of the chip's window, so that the window's keyboard rules (the
// ring, Enter on a button) reach it; not of the chip itself, which a callback
// may delete while the panel is still working on the press.
TableFilterDropdown::TableFilterDropdown(TableFilter *filter)
    : QFrame(filter->window(), Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_filter(filter)
{
    setObjectName(QStringLiteral("tableFilterDropdown"));
    setAttribute(Qt::WA_DeleteOnClose);
    PopupSurface::setUp(this, 8);
    const TableFilterParams &params = filter->params();
    const TableFilterType type = params.type;
    const int width = TableFilterRules::dropdownWidth(type);
    setFixedWidth(width);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    column->setSpacing(0);
    auto *heading =
        new StyledText(params.label, fixedTextStyle(FontFamily::poppins, 12, 700, kDark, 1.5));
    heading->setObjectName(QStringLiteral("tableFilterHeading"));
    column->addWidget(heading);
    column->addSpacing(kHeadingGap);

    // The body: a scrolling list of rows.
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("tableFilterList"));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const auto addRow = [&](TableFilterRow::Kind kind, const TableFilterOption &option) {
        auto *row = new TableFilterRow(kind, option, filter, list);
        const QString value = option.value;
        if (kind == TableFilterRow::Kind::checkbox) {
            connect(row, &QAbstractButton::clicked, this, [this, value] {
                if (m_filter)
                    m_filter->toggleWorking(value);
            });
        } else {
            connect(row, &QAbstractButton::clicked, this, [this, value] {
                if (m_filter)
                    m_filter->select(value);
            });
        }
        rows->addWidget(row);
    };
    switch (type) {
    case TableFilterType::singleChoice:
        if (params.onClear)
            addRow(TableFilterRow::Kind::radio,
                   {QString(), AppCopy::instance().tr(QStringLiteral("filter_semua"))});
        for (const TableFilterOption &option : params.options)
            addRow(TableFilterRow::Kind::radio, option);
        break;
    case TableFilterType::multipleChoice:
        for (const TableFilterOption &option : params.options)
            addRow(TableFilterRow::Kind::checkbox, option);
        break;
    case TableFilterType::yearPicker:
        for (const TableFilterOption &option : TableFilterRules::yearRows())
            addRow(TableFilterRow::Kind::plain, option);
        break;
    case TableFilterType::monthPicker:
        for (const TableFilterOption &option : TableFilterRules::monthRows())
            addRow(TableFilterRow::Kind::plain, option);
        break;
    }
    rows->addStretch(1);
    auto *body = new QScrollArea;
    body->setObjectName(QStringLiteral("tableFilterBody"));
    body->setFrameShape(QFrame::NoFrame);
    // The rows are the stops; the list around them shows none of its own.
    body->setFocusPolicy(Qt::NoFocus);
    body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->setWidgetResizable(true);
    body->setWidget(list);
    body->viewport()->setAutoFillBackground(false);
    makeSlimScrollBar(body->verticalScrollBar(), 6);
    list->setAutoFillBackground(false);
    column->addWidget(body);
    column->addSpacing(kActionsGap);

    // The actions, right-aligned; the clear action only while a committed selection stands.
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    actions->addStretch(1);
    if (type != TableFilterType::singleChoice && params.onClear && filter->isActive()) {
        AppTextButtonOptions look;
        look.color = kGrey;
        look.fontWeight = 500;
        look.style = fixedTextStyle(FontFamily::poppins, 14, 500, kGrey, 1.5);
        auto *clear = new AppTextButton(
            AppCopy::instance().tr(QStringLiteral("filter_clear")),
            [this] {
                if (m_filter)
                    m_filter->clear();
            },
            look,
            this);
        clear->setObjectName(QStringLiteral("tableFilterClear"));
        clear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        actions->addWidget(clear, 0, Qt::AlignVCenter);
    }
    if (type == TableFilterType::multipleChoice) {
        actions->addSpacing(8);
        auto *apply = new ApplyButton(
            AppCopy::instance().tr(QStringLiteral("filter_apply")), params.activeColor, this);
        connect(apply, &QAbstractButton::clicked, this, [this] {
            if (m_filter)
                m_filter->apply();
        });
        actions->addWidget(apply, 0, Qt::AlignVCenter);
    }
    column->addLayout(actions);

    // The body gives way when everything would not fit the dropdown's height.
    const int contentWidth = width - 2 * kContentPadding;
    const int actionsHeight = actions->count() > 1 ? actions->sizeHint().height() : 0;
    const int others = 2 * kContentPadding + heading->heightForWidth(contentWidth) + kHeadingGap +
                       kActionsGap + actionsHeight;
    const int bodyHeight = std::min(TableFilterRules::bodyHeight(type),
                                    TableFilterRules::dropdownHeight(type) - others);
    m_body = body;
    m_bodyHeight = std::max(0, bodyHeight);
    m_rowHeight = rows->count() > 1 ? rows->itemAt(0)->sizeHint().height() : 0;
    body->setFixedHeight(m_bodyHeight);
    adjustSize();

    // Opened by the keys, they start on the chosen row (the first ticked
    // one), else on the first row: the arrows and Enter work at once. Opened
    // by a click, the panel holds them unmarked: the first Tab goes to the
    // first row and an arrow to the chosen one, where the mark then shows,
    // rather than to the row after one that was never shown.
    setFocusPolicy(Qt::NoFocus);
    if (TableFilterRow *start = startRow(); start && FocusLook::keysInUse())
        start->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

TableFilterRow *TableFilterDropdown::startRow() const
{
    const QList<TableFilterRow *> all = rows();
    for (TableFilterRow *row : all) {
        if (row->isChosen())
            return row;
    }
    return all.isEmpty() ? nullptr : all.constFirst();
}

void TableFilterDropdown::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The list opens scrolled to the chosen row, not at its top with the
    // choice out of sight.
    if (TableFilterRow *start = startRow())
        revealRow(start);
}

void TableFilterDropdown::keyPressEvent(QKeyEvent *event)
{
    // The panel holds the keys itself after a click: an arrow goes to the
    // chosen row, as the keys would have started there.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        if (TableFilterRow *start = startRow()) {
            start->setFocus(event->key() == Qt::Key_Down ? Qt::TabFocusReason
                                                         : Qt::BacktabFocusReason);
            return;
        }
    }
    QFrame::keyPressEvent(event);
}

void TableFilterDropdown::revealRow(TableFilterRow *row)
{
    if (!m_body || !m_body->widget() || !m_body->widget()->isAncestorOf(row))
        return;
    // Laid out first: a row's place is known only then.
    layout()->activate();
    m_body->widget()->layout()->activate();
    // With room for the keys' ring around it.
    ReadingFocusOrder::reveal(row);
}

QList<TableFilterRow *> TableFilterDropdown::rows() const
{
    return findChildren<TableFilterRow *>();
}

void TableFilterDropdown::placeUnder(QWidget *chip)
{
    const QRect field(chip->mapToGlobal(QPoint(0, 0)), chip->size());
    // Measured at its full height; a low window takes from the body, which
    // scrolls, rather than lay the dropdown over its chip. It keeps two rows.
    m_body->setFixedHeight(m_bodyHeight);
    layout()->activate();
    adjustSize();
    const QSize full = size();
    const int least = full.height() - m_bodyHeight + std::min(m_bodyHeight, 2 * m_rowHeight);
    const QRect at = PopupPlacement::nextTo(
        field, full, PopupPlacement::windowArea(chip), kBelowChip, true, least);
    m_body->setFixedHeight(std::max(0, m_bodyHeight - (full.height() - at.height())));
    // The window's least height follows the body's now, not at the next turn.
    layout()->activate();
    // The placement is the dropdown's own area: move() would place a frame there.
    setGeometry(at);
    PopupPlacement::follow(this, chip, [this, guard = QPointer<QWidget>(chip)] {
        if (guard)
            placeUnder(guard);
    });
}

void TableFilterDropdown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 8, 8);
    painter.fillPath(shape, kSurface);
    painter.setPen(QPen(QColor(AppColors::border), 1));
    painter.drawPath(shape);
}
