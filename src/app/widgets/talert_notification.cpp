/*
 * Builds a banner from its parameters once, in the constructor: an outer layout holds the margin,
 * and an inner box holds the padding, icon, text and close button. The background is painted by
 * the outer widget beneath that box, following the box's geometry. A click on the close button
 * either goes to the owner's callback or collapses the banner in place.
 */
#include "talert_notification.h"

#include "app/widgets/close_icon_button.h"
#include "app/widgets/text_style.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

TalertNotification::TalertNotification(AlertNotificationParams params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("alertNotification"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(m_params.margin);
    m_box = new QWidget(this);
    outer->addWidget(m_box);

    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(m_params.padding);
    row->setSpacing(8);
    if (m_params.icon) {
        auto *icon = new QLabel(m_box);
        // The pixmap is made for the current device pixel ratio, while the label keeps the logical
        // size.
        icon->setPixmap(m_params.icon->pixmap(devicePixelRatioF(), m_params.icon->color));
        icon->setFixedSize(m_params.icon->size, m_params.icon->size);
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }

    const bool rich = m_params.type == AlertNotificationType::richtext;
    // Only the field matching the type is read; if it is absent the label is empty, even when the
    // other one is set.
    const std::optional<QString> shown = rich ? m_params.richText : m_params.text;
    auto *label = new QLabel(shown.value_or(QString()), m_box);
    label->setObjectName(QStringLiteral("alertNotificationText"));
    label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(m_params.textAlign | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TextStyle{m_params.fontFamily.value_or(FontFamily::poppins),
              m_params.fontSize,
              m_params.fontWeight,
              m_params.textColor}
        .applyTo(label);
    // The label takes all the spare width, which pushes the close button to the far edge.
    row->addWidget(label, 1);

    if (m_params.onClose || m_params.isClosable.has_value()) {
        m_closeButton = new CloseIconButton(16, m_params.textColor, m_box);
        m_closeButton->setObjectName(QStringLiteral("alertNotificationClose"));
        connect(m_closeButton, &QAbstractButton::clicked, this, &TalertNotification::onCloseTapped);
        row->addWidget(m_closeButton, 0, Qt::AlignVCenter);
    }
}

void TalertNotification::onCloseTapped()
{
    // With a callback the banner changes nothing itself: m_closed stays false and the box stays
    // shown until the owner acts.
    if (m_params.onClose) {
        m_params.onClose();
        return;
    }
    m_closed = true;
    m_box->hide();
    // Hiding the box leaves the outer margins still taking room, so they are zeroed, and
    // updateGeometry lets the parent layout reclaim the space.
    layout()->setContentsMargins(0, 0, 0, 0);
    updateGeometry();
    update();
}

void TalertNotification::paintEvent(QPaintEvent *)
{
    if (m_closed)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box's geometry is in this widget's coordinates and excludes the margin, which therefore
    // stays unpainted.
    painter.fillPath(m_params.borderRadius.path(m_box->geometry()), m_params.backgroundColor);
}
