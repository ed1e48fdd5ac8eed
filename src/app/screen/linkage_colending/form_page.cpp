#include "form_page.h"

#include "app/widgets/panel_box.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// What the scroll area fills. Its least height is the height for the width
// it is given (its layout answers that): the default least size is the height
// at the narrowest width, where the fields wrap most, and the scroll area
// would keep that much room with a blank below the card.
class FormContent : public QWidget
{
public:
    QSize minimumSizeHint() const override { return {QWidget::minimumSizeHint().width(), 0}; }
};

} // namespace

FormPage::Body FormPage::build(const QString &objectName)
{
    auto *content = new FormContent;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 24, 24);
    auto *card = new PanelBox(Qt::white, QColor(AppColors::border), 12);
    card->setObjectName(objectName + QStringLiteral("Card"));
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(32, 40, 32, 40);
    auto *column = new QWidget;
    column->setObjectName(objectName + QStringLiteral("Column"));
    column->setMaximumWidth(670);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    auto *centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(column, 1, Qt::AlignTop);
    centred->addStretch(0);
    cardLayout->addLayout(centred);
    contentLayout->addWidget(card);
    contentLayout->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setObjectName(objectName + QStringLiteral("Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The card is centred in what the scroll bar leaves, and keeps its place
    // between a step that needs the bar and one that does not.
    ScrollGutter::keepBarRoom(scroll, contentLayout);
    return {scroll, columnLayout};
}

QWidget *FormPage::heading(const QString &title,
                           const QString &subtitle,
                           double subtitleSize,
                           const QString &subtitleFamily)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *head = new TtextHeading(title, 18, 600, Qt::AlignLeft, QColor(AppColors::darkText));
    head->setObjectName(QStringLiteral("formPageTitle"));
    head->setWordWrap(true);
    column->addWidget(head);
    auto *text = new TtextBody(subtitle,
                               subtitleSize,
                               400,
                               std::nullopt,
                               QColor(AppColors::secondaryText),
                               subtitleFamily);
    text->setWordWrap(true);
    column->addWidget(text);
    return box;
}
