/*
 * Builds a parentless dialog widget that lays a close cross over a card in one grid cell; the
 * caller must give it a parent or delete it.
 */
#include "closable_card.h"

#include "app/components/shared/modal_layer.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/tinput_container.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QWidget>

QWidget *closableCard(QWidget *content, int width, QMargins padding, const QString &objectName)
{
    auto *dialog = new QWidget;
    dialog->setObjectName(objectName);
    auto *grid = new QGridLayout(dialog);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *card = new TinputContainer(std::nullopt, width, std::nullopt, {content}, padding);
    grid->addWidget(card, 0, 0);
    auto *close = new CloseIconButton(30, AppColors::hint);
    close->setObjectName(objectName + QStringLiteral("Close"));
    QObject::connect(
        close, &QAbstractButton::clicked, dialog, [dialog] { ModalLayer::closeDialogOf(dialog); });
    // Added after the card, so it stacks above it. The alignment keeps it at its own small size;
    // stretched over the cell, it would cover the content and take its clicks.
    auto *corner = new QWidget;
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 20, 20, 0);
    cornerLayout->addWidget(close);
    grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return dialog;
}
