#include "focus_return_path.h"

#include "reading_focus_order.h"

#include <algorithm>

namespace {

bool takes(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

} // namespace

FocusReturnPath::FocusReturnPath(QWidget *control, const QWidget *top)
{
    if (!control)
        return;
    m_path << control;
    m_places << QRect(QPoint(0, 0), control->size());
    for (QWidget *w = control->parentWidget(); w && w->parentWidget() && w->parentWidget() != top;
         w = w->parentWidget()) {
        m_path << w;
        m_places << QRect(control->mapTo(w, QPoint(0, 0)), control->size());
    }
    m_name = control->objectName();
}

QWidget *FocusReturnPath::controlNow() const
{
    if (m_path.isEmpty())
        return nullptr;
    QWidget *control = m_path.constFirst();
    if (takes(control))
        return control;
    if (m_name.isEmpty())
        return nullptr;
    // Gone, or put aside to go (hidden until it is deleted, with the row that
    // held it): its stand-in is the one shown control of its name in the
    // nearest box, still there, that holds one. Two of that name there leave
    // no way to tell which.
    for (qsizetype i = 1; i < m_path.size(); ++i) {
        QWidget *box = m_path.at(i);
        if (!takes(box))
            continue;
        QWidget *found = nullptr;
        for (QWidget *each : box->findChildren<QWidget *>(m_name)) {
            if (each == control || !takes(each) || each->focusPolicy() == Qt::NoFocus)
                continue;
            if (found)
                return nullptr;
            found = each;
        }
        if (found)
            return found;
    }
    return nullptr;
}

QWidget *FocusReturnPath::stopInItsPlace() const
{
    for (qsizetype i = 1; i < m_path.size(); ++i) {
        QWidget *box = m_path.at(i);
        if (!takes(box))
            continue;
        // Only on the control's own line: a stop further down the page is
        // somewhere else, and the box itself says more about where it was.
        const QRect place = m_places.at(i);
        QWidget *stop = ReadingFocusOrder::stopAtOrAfter(box, place);
        if (!stop || stop == m_path.constFirst())
            return nullptr;
        const QRect at(stop->mapTo(box, QPoint(0, 0)), stop->size());
        const int shared = std::min(at.bottom(), place.bottom()) - std::max(at.top(), place.top());
        return shared > std::min(at.height(), place.height()) / 2 ? stop : nullptr;
    }
    return nullptr;
}

QWidget *FocusReturnPath::standIn() const
{
    if (QWidget *control = controlNow())
        return control;
    return stopInItsPlace();
}

QWidget *FocusReturnPath::target() const
{
    if (QWidget *control = standIn())
        return control;
    for (qsizetype i = 1; i < m_path.size(); ++i) {
        if (takes(m_path.at(i)))
            return m_path.at(i);
    }
    return nullptr;
}
