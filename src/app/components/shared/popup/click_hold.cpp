#include "click_hold.h"

#include "utils/app_timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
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
    }

    void end()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        setObjectName(QString());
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
