#include "click_hold.h"

#include "style_kit/app/components/button/app_press_hold.h"
#include "utils/app_timer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>

namespace {

const char *const kName = "clickHold";

class Filter : public QObject
{
public:
    explicit Filter(QWidget *popup)
        : QObject(popup)
        , m_popup(popup)
    {
        setObjectName(QLatin1String(kName));
        QCoreApplication::instance()->installEventFilter(this);
        // Its buttons look as they do when they cannot be pressed, with the
        // plain pointer over them: a click that goes nowhere meanwhile is not
        // taken for a broken button.
        popup->setProperty(AppPressHold::kHeld, true);
        for (QAbstractButton *button : popup->findChildren<QAbstractButton *>()) {
            if (button->testAttribute(Qt::WA_SetCursor) &&
                button->cursor().shape() == Qt::PointingHandCursor) {
                m_pointing.append(button);
                button->setCursor(Qt::ArrowCursor);
            }
        }
    }

    void end()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        setObjectName(QString());
        if (m_popup) {
            m_popup->setProperty(AppPressHold::kHeld, false);
            m_popup->update();
        }
        for (const QPointer<QAbstractButton> &button : std::as_const(m_pointing)) {
            if (button)
                button->setCursor(Qt::PointingHandCursor);
        }
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
        }
        // Only the popup's window, and only while it is shown: a menu or
        // another window goes on as usual, and so does the page once the
        // popup has closed.
        return m_popup && m_popup->isVisible() && watched->isWidgetType() &&
               static_cast<QWidget *>(watched)->window() == m_popup->window();
    }

private:
    QPointer<QWidget> m_popup;
    QList<QPointer<QAbstractButton>> m_pointing;
};

} // namespace

void ClickHold::start(QWidget *popup)
{
    if (!popup)
        return;
    auto *filter = new Filter(popup);
    AppTimer::singleShot(holdMs(), filter, [filter] { filter->end(); });
}

int ClickHold::holdMs()
{
    // A platform may report a very short interval (or none): a user's slow
    // double-click is not that fast.
    constexpr int kShortestInterval = 400;
    return 2 *
           std::max(QGuiApplication::styleHints()->mouseDoubleClickInterval(), kShortestInterval);
}

bool ClickHold::isHolding(const QWidget *popup)
{
    return popup && popup->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
}
