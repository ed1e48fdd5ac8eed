#include "alert_dialog_view.h"

#include "app/components/shared/alert_dialog/alert_dialog_view_model.h"
#include "app/styles/elevation.h"
#include "app/styles/kit_seam.h"
#include "app/widgets/painted_button.h"
#include "app/widgets/text_style.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kShadowRoom = 8; // room around the surface for its elevation shadow
constexpr double kRadius = 10;

/*
 * SEAM: the kit's AppElevatedButton (shrink-wrapped, corner radius 10, 1-pixel
 * border, label style at size 14) takes this place when the kit lands.
 */
PaintedButton *actionButton(const QString &label, QColor fill, QColor text, QWidget *parent)
{
    auto *button = new PaintedButton(parent);
    button->setText(label);
    ButtonLook look;
    look.background = fill;
    look.foreground = text;
    look.border = QColor(0xFF1C3C6B);
    look.radii = CornerRadii::all(10);
    const int vertical = qRound(KitSeam::spacing(QStringLiteral("standard")));
    const int horizontal = qRound(KitSeam::spacing(QStringLiteral("sm")));
    look.padding = QMargins(horizontal, vertical, horizontal, vertical);
    look.font = TextStyle{QStringLiteral("Poppins"), 14, 500}.font();
    button->setLook(look);
    return button;
}

} // namespace

AlertDialogView::AlertDialogView(std::function<void()> onCancel,
                                 std::function<void()> onConfirm,
                                 QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new AlertDialogViewModel(std::move(onConfirm), std::move(onCancel), this))
{
    setObjectName(QStringLiteral("alertDialogView"));
    const AlertDialogModel &model = m_viewModel->model();

    auto *title =
        new TtextHeading(KitSeam::tr(model.title), 18, 500, Qt::AlignLeft, QColor(0xFF000000));
    title->setObjectName(QStringLiteral("alertDialogTitle"));

    auto *description = new TtextBody(KitSeam::tr(model.description),
                                      16,
                                      600,
                                      Qt::AlignLeft,
                                      QColor(0xFF707070),
                                      QStringLiteral("Mulish"));
    description->setObjectName(QStringLiteral("alertDialogDescription"));
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The content box is at most 500 by 500; the text wraps inside it.
    description->setMaximumSize(500, 500);
    description->setMinimumWidth(
        qMin(500, description->fontMetrics().horizontalAdvance(description->text()) + 1));

    auto *cancel =
        actionButton(KitSeam::tr(model.cancelLabel), QColor(0xFF1B658C), Qt::white, this);
    cancel->setObjectName(QStringLiteral("alertDialogCancelButton"));
    auto *confirm =
        actionButton(KitSeam::tr(model.confirmLabel), Qt::white, QColor(0xFF1B658C), this);
    confirm->setObjectName(QStringLiteral("alertDialogConfirmButton"));
    connect(cancel, &QAbstractButton::clicked, m_viewModel, &AlertDialogViewModel::onCancelPressed);
    connect(
        confirm, &QAbstractButton::clicked, m_viewModel, &AlertDialogViewModel::onConfirmPressed);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(cancel);
    actions->addWidget(confirm);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        kShadowRoom + 24, kShadowRoom + 24, kShadowRoom + 24, kShadowRoom + 24);
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(16);
    column->addWidget(description);
    column->addSpacing(24);
    column->addLayout(actions);
    column->setSizeConstraint(QLayout::SetMinimumSize);
}

QRect AlertDialogView::surfaceRect() const
{
    return rect().marginsRemoved(QMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom));
}

void AlertDialogView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath surface = CornerRadii::all(kRadius).path(surfaceRect());
    // Elevation 4: a soft shadow a little below the surface.
    Elevation::paintShadow(painter, surface, QColor(0, 0, 0, 60), QPointF(0, 2), 6);
    painter.fillPath(surface, Qt::white);
}
