#include "kept_height_label.h"

KeptHeightLabel::KeptHeightLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{}

KeptHeightLabel::Measured KeptHeightLabel::now() const
{
    return {text(), font(), wordWrap(), textFormat(), contentsMargins(), margin(), indent()};
}

int KeptHeightLabel::heightForWidth(int width) const
{
    Measured current = now();
    if (!(current == m_measured)) {
        m_measured = std::move(current);
        m_heights.clear();
    }
    if (const int *kept = m_heights.find(width))
        return *kept;
    return m_heights.keep(width, QLabel::heightForWidth(width));
}
