#include "analisa_status_legend.h"

#include "app/components/shared/modal_layer.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/text_style.h"
#include "app/widgets/tinput_container.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr double kBadgeWidth = 127;
// The room the card keeps between its header, its rows and its footer.
constexpr int kPartsGap = 16;

QString copy(const QString &key)
{
    return AppCopy::instance().tr(key);
}

} // namespace

QLabel *AnalisaStatusLegend::statusDescription(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("statusDescription"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TextStyle{FontFamily::mulish, 14, 400, QColor(AppColors::secondaryText)}.applyTo(label);
    return label;
}

AnalisaStatusLegend::AnalisaStatusLegend(const Texts &texts,
                                         const QList<AnalisaStatus::LegendRow> &rows,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("analisaStatusLegend"));
    // The heading and "Oke" stay in place; only the rows between them scroll
    // when the window is too low for all of them.
    auto *top = new QWidget;
    auto *topColumn = new QVBoxLayout(top);
    // The card keeps 16 between its parts; the heading asks for 24.
    topColumn->setContentsMargins(0, 0, 0, 24 - kPartsGap);
    topColumn->setSpacing(0);
    auto *heading = new TtextHeading(
        copy(texts.headerKey), 18, texts.headerWeight, Qt::AlignLeft, QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("analisaLegendHeader"));
    topColumn->addWidget(heading);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *subheading = new TtextBody(copy(texts.subheaderKey),
                                     16,
                                     400,
                                     Qt::AlignLeft,
                                     QColor(AppColors::secondaryText),
                                     FontFamily::mulish);
    subheading->setObjectName(QStringLiteral("analisaLegendSubheader"));
    column->addWidget(subheading);
    column->addSpacing(24);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AnalisaStatus::LegendRow &row = rows.at(i);
        auto *line = new QHBoxLayout;
        line->setSpacing(0);
        tBadge *badge = AnalisaStatus::makeBadge({row.titleKey(), {}, row.look}, kBadgeWidth);
        badge->setObjectName(QStringLiteral("analisaLegendBadge_") + row.name);
        line->addWidget(badge, 0, Qt::AlignVCenter);
        line->addSpacing(16);
        QLabel *description = statusDescription(copy(row.descriptionKey()));
        description->setObjectName(QStringLiteral("analisaLegendDescription_") + row.name);
        line->addWidget(description, 1);
        column->addLayout(line);
        if (i + 1 < rows.size())
            column->addSpacing(24);
    }
    ButtonParams params;
    params.label = copy(QStringLiteral("ok"));
    params.size = ButtonSize::expanded;
    params.type = ButtonType::primary;
    params.radiusType = BorderRadiusType::small;
    params.fontWeight = 500;
    params.fontSize = 16;
    params.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    params.padding = QMargins(32, 14, 32, 14);
    params.height = 52;
    params.onPressed = [this] { close(); };
    m_ok = new Button(params);
    m_ok->setObjectName(QStringLiteral("analisaLegendOkButton"));
    auto *bottom = new QWidget;
    auto *bottomColumn = new QVBoxLayout(bottom);
    // 32 between the last row and "Oke", the card's 16 included.
    bottomColumn->setContentsMargins(0, 32 - kPartsGap, 0, 0);
    bottomColumn->addWidget(m_ok);

    constexpr int kWidth = 500;
    // The rows are as tall as they need wrapped at their width, measured as
    // if a scroll bar (and the card's gutter beside it) took its share: the
    // card's scroll area decides on its bar at that narrower width. The
    // card's column would give them only their preferred height.
    constexpr int kPadding = 40;
    constexpr int kGutter = 12;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    content->setMinimumHeight(
        column->totalHeightForWidth(kWidth - 2 * kPadding - scrollBar - kGutter));
    // Inset 40 on every side, the parts inside.
    auto *card = new TinputContainer(
        std::nullopt, kWidth, std::nullopt, {content}, {kPadding, kPadding, kPadding, kPadding});
    card->setHeader(top);
    card->setFooter(bottom);
    m_card = card;
    // In a window shorter than the legend the dialog gets less room: the card
    // then gives way and its rows scroll, rather than going past the window.
    m_card->setMinimumHeight(0);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    m_close = new CloseIconButton(30, QColor(AppColors::hint), m_card);
    m_close->setObjectName(QStringLiteral("analisaLegendCloseButton"));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QAbstractButton::clicked, this, [this] { close(); });
    m_card->installEventFilter(this);
}

void AnalisaStatusLegend::close()
{
    ModalLayer::closeDialogOf(this);
}

bool AnalisaStatusLegend::eventFilter(QObject *watched, QEvent *event)
{
    // The close icon stays 20 from the card's top and right edges.
    if (watched == m_card && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        m_close->setGeometry(m_card->width() - 20 - 30, 20, 30, 30);
        m_close->raise();
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

QList<AnalisaStatus::LegendRow> legendRows(QList<AnalisaStatus::LegendRow> rows, bool withWaiting)
{
    if (!withWaiting)
        rows.removeIf([](const AnalisaStatus::LegendRow &row) {
            return row.name == QLatin1String("menunggu_dianalisa");
        });
    return rows;
}

} // namespace

AnalisaPopupActivityStatus::AnalisaPopupActivityStatus(QWidget *parent, bool withWaitingRow)
    : AnalisaStatusLegend({QStringLiteral("amr_daftar_aktivitas.activity_status_popup.header"),
                           500,
                           QStringLiteral("amr_daftar_aktivitas.activity_status_popup.subheader")},
                          legendRows(AnalisaStatus::listLegendRows(), withWaitingRow),
                          parent)
{
    setObjectName(QStringLiteral("analisaPopupActivityStatus"));
}

AnalisaPopupActivityDetailStatus::AnalisaPopupActivityDetailStatus(QWidget *parent,
                                                                   bool withWaitingRow)
    : AnalisaStatusLegend({QStringLiteral("amr_detail_aktivitas.activity_status_popup.header"),
                           600,
                           QStringLiteral("amr_detail_aktivitas.activity_status_popup.subheader")},
                          legendRows(AnalisaStatus::detailLegendRows(), withWaitingRow),
                          parent)
{
    setObjectName(QStringLiteral("analisaPopupActivityDetailStatus"));
}
