#include "tutorial_floating_button.h"

#include "app/widgets/ttooltip.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/services/tutorial_service.h"

#include <QFocusEvent>
#include <QPainter>

#include <QVBoxLayout>
#include <utility>

namespace {

constexpr int kIconSize = 40;
// The button's gaps to the page's right and bottom edges.
constexpr int kRightGap = 24;
constexpr int kBottomGap = 8;

// The help glyph on a circular ink area.
class HelpButton : public QAbstractButton
{
public:
    HelpButton()
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }
    QSize sizeHint() const override { return {kIconSize, kIconSize}; }

protected:
    // The button floats over the page and comes last in its focus chain: a
    // user reaches it by Tab or a click, but focus that Qt moves on by itself
    // (a closed popup, a hidden field) belonged to the page and goes back to
    // the page's last control. Focus that comes back to it from the popup it
    // opened itself (the question before the tutorial leaves a form) stays.
    void focusInEvent(QFocusEvent *event) override
    {
        const Qt::FocusReason reason = event->reason();
        const bool backFromItsPopup =
            std::exchange(m_leftForPopup, false) &&
            (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason);
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
            backFromItsPopup) {
            QAbstractButton::focusInEvent(event);
            return;
        }
        for (QWidget *w = previousInFocusChain(); w && w != this; w = w->previousInFocusChain()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                w->window() == window() && !w->inherits("TutorialFloatingButton") &&
                !parentWidget()->isAncestorOf(w)) {
                w->setFocus(reason);
                return;
            }
        }
        QAbstractButton::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        const Qt::FocusReason reason = event->reason();
        m_leftForPopup = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        QAbstractButton::focusOutEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor brand(AppColors::primary);
        if (isDown() || underMouse() || FocusLook::shows(this)) {
            QColor ink = brand;
            ink.setAlphaF(isDown() ? 0.2 : 0.1);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(QRectF(rect()));
        }
        AppIcon::fromAsset(QStringLiteral("assets/icons/help_filled.svg"))
            .paint(painter, rect(), brand);
    }

private:
    // The focus went to a popup (or another window) from here.
    bool m_leftForPopup = false;
};

} // namespace

int TutorialFloatingButton::buttonSize()
{
    return kIconSize;
}

int TutorialFloatingButton::pageEndRoom()
{
    return kIconSize + 2 * kBottomGap;
}

void TutorialFloatingButton::placeIn(const QRect &area)
{
    adjustSize();
    const QSize size = sizeHint();
    move(area.right() + 1 - size.width() - kRightGap,
         area.bottom() + 1 - kBottomGap - size.height());
    raise();
}

TutorialFloatingButton::TutorialFloatingButton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tutorialFloatingButton"));
    m_button = new HelpButton;
    m_button->setObjectName(QStringLiteral("tutorialFloatingButtonHelp"));
    connect(m_button, &QAbstractButton::clicked, this, [] {
        // Not awaited: the service records the visit, then opens the page.
        TutorialService::instance().navigateToTutorial();
    });
    m_tooltip = new TTooltip(QStringLiteral("Tutorial"), m_button, false, 24);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tooltip);
}
