#pragma once

#include <QList>

#include <utility>

/*
 * What a widget or layout measured for the last few widths it was asked
 * (lines, a height). One layout pass asks several widths in turn (the least,
 * the hinted, the given), again and again while a page is built; keeping one
 * width made each ask measure anew. The owner clears it when what was
 * measured changes (text, font, items).
 */
template<typename T>
class WidthMemo
{
public:
    // The value kept for that width, or nullptr; a found one is kept longest.
    const T *find(int width)
    {
        for (qsizetype i = 0; i < m_kept.size(); ++i) {
            if (m_kept.at(i).first == width) {
                m_kept.move(i, 0);
                return &m_kept.constFirst().second;
            }
        }
        return nullptr;
    }

    // Keeps the value for that width in place of the one asked longest ago.
    const T &keep(int width, T value)
    {
        if (m_kept.size() >= kKept)
            m_kept.removeLast();
        m_kept.prepend({width, std::move(value)});
        return m_kept.constFirst().second;
    }

    void clear() { m_kept.clear(); }

private:
    static constexpr qsizetype kKept = 4;
    QList<std::pair<int, T>> m_kept; // the latest asked first
};
