/*
 * Lays out a white rounded card with a title, a description and a right-aligned pair of buttons,
 * and paints the card with its shadow by hand. The view model is made in the initialiser list
 * because the constructor body reads all its texts from the model held there. A button press goes
 * to the view model, which runs the callbacks; nothing here closes or hides the widget. Layout
 * margins and painting both build on the same shadow room, so the content stays aligned with the
 * painted card.
 */
#include "alert_dialog_view.h"

#include "app/components/shared/alert_dialog/alert_dialog_view_model.h"
#include "app/styles/elevation.h"
#include "app/widgets/painted_button.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kShadowRoom = 8; // room around the surface for its elevation shadow
constexpr double kRadius = 10;

// Sized to its label, with the label style at size 14 and a dark blue border.
AppElevatedButton *actionButton(const QString &label,
                                QColor fill,
                                QColor text,
                                std::function<void()> onPressed,
                                QWidget *parent)
{
    const AppSpacer &spacer = AppSpacer::instance();
    AppElevatedButton::Options options;
    // Left, top, right, bottom: sm at the sides, standard above and below.
    options.padding = QMarginsF(spacer.sm(), spacer.standard(), spacer.sm(), spacer.standard());
    options.backgroundColor = fill;
    options.textColor = text;
    options.borderColor = QColor(AppColors::themePrimary);
    AppTextStyleData style = AppTextStyle::instance().label().withSize(14);
    style.family = FontFamily::poppins;
    options.textStyle = style;
    options.shrinkWrap = true;
    return new AppElevatedButton(label, std::move(onPressed), options, parent);
}

} // namespace

// Cancel comes first here but confirm comes first in defaultAlert, so the two callbacks change
// places on the way. Both have the same type, so the compiler would not notice a mix-up.
AlertDialogView::AlertDialogView(std::function<void()> onCancel,
                                 std::function<void()> onConfirm,
                                 QWidget *parent)
    : AlertDialogView(AlertDialogModel::defaultAlert(std::move(onConfirm), std::move(onCancel)),
                      parent)
{}

AlertDialogView::AlertDialogView(AlertDialogModel wording, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new AlertDialogViewModel(std::move(wording), this))
{
    setObjectName(QStringLiteral("alertDialogView"));
    // A reference into the view model, which is a child of this widget and keeps the wording for
    // as long as the dialog lives.
    const AlertDialogModel &model = m_viewModel->model();
    const AppCopy &copy = AppCopy::instance();

    auto *title =
        new TtextHeading(copy.tr(model.title), 18, 500, Qt::AlignLeft, QColor(AppColors::black));
    title->setObjectName(QStringLiteral("alertDialogTitle"));

    QString descriptionText = copy.tr(model.description);
    // The marks are replaced one after the other in the translated text, so translations must keep
    // them. With the pairs (A, 3) and (B, 10), "A of B" becomes "3 of 10".
    for (const auto &[mark, value] : model.descriptionValues)
        descriptionText.replace(mark, value);
    auto *description = m_description = new TtextBody(
        descriptionText, 16, 600, Qt::AlignLeft, QColor(AppColors::dimGrey), FontFamily::mulish);
    description->setObjectName(QStringLiteral("alertDialogDescription"));
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The content box is at most 500 by 500; the text wraps inside it.
    description->setMaximumSize(500, 500);
    // As wide as the text on one line plus a pixel, up to the 500 limit: a text of 320 gives 321
    // and stays on one line, one of 900 gives 500 and wraps.
    description->setMinimumWidth(
        qMin(500, description->fontMetrics().horizontalAdvance(description->text()) + 1));

    // The buttons and the view model are children of the same dialog, so the lambdas can hold a
    // plain pointer. The extra actions are looked up at the press, so ones added after
    // construction run too.
    AlertDialogViewModel *vm = m_viewModel;
    auto *cancel = actionButton(
        copy.tr(model.cancelLabel),
        QColor(AppColors::primary),
        Qt::white,
        [vm] { vm->onCancelPressed(); },
        this);
    cancel->setObjectName(QStringLiteral("alertDialogCancelButton"));
    auto *confirm = actionButton(
        copy.tr(model.confirmLabel),
        Qt::white,
        QColor(AppColors::primary),
        [vm] { vm->onConfirmPressed(); },
        this);
    confirm->setObjectName(QStringLiteral("alertDialogConfirmButton"));

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    // The stretch takes the spare width and pushes both buttons to the right edge.
    actions->addStretch(1);
    actions->addWidget(cancel);
    actions->addWidget(confirm);

    auto *column = new QVBoxLayout(this);
    // 8 + 24 = 32 from the widget's edge, which leaves 24 between the painted card and its
    // content.
    column->setContentsMargins(
        kShadowRoom + 24, kShadowRoom + 24, kShadowRoom + 24, kShadowRoom + 24);
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(16);
    column->addWidget(description);
    column->addSpacing(24);
    column->addLayout(actions);
    // Keeps the widget from being made smaller than its content needs.
    column->setSizeConstraint(QLayout::SetMinimumSize);
}

// Starts again from the translated text, since the one on screen has already lost its marks. The
// values given replace the model's own, so pass a pair for each mark; one left out shows as it is.
void AlertDialogView::setDescriptionValues(const QList<QPair<QString, QString>> &values)
{
    QString text = AppCopy::instance().tr(m_viewModel->model().description);
    for (const auto &[mark, value] : values)
        text.replace(mark, value);
    m_description->setText(text);
}

QRect AlertDialogView::surfaceRect() const
{
    // A widget of 400 by 200 gives a surface of 384 by 184 at (8, 8).
    return rect().marginsRemoved(QMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom));
}

void AlertDialogView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath surface = CornerRadii::all(kRadius).path(surfaceRect());
    // Elevation 4: a soft shadow a little below the surface.
    Elevation::paintShadow(painter, surface, QColor(0, 0, 0, 60), QPointF(0, 2), 6);
    // Filled after the shadow, so the white covers the part that falls under the card.
    painter.fillPath(surface, Qt::white);
}
