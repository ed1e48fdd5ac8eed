#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

/*
 * The body of one component gallery page: a column that scrolls vertically
 * (or, for pages that split their height themselves, a plain column), with
 * the pages' bold section headings and kit dividers. On the pages that ask
 * for it, a click on the background outside any control takes the keyboard
 * focus away, as a tap beside a field does on a touch screen.
 */
class GalleryPage : public QWidget
{
    Q_OBJECT

public:
    enum class Body { scrolling, fixed };

protected:
    explicit GalleryPage(Body body = Body::scrolling, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }
    QWidget *content() const;
    QScrollArea *scrollArea() const { return m_scroll; }

    // An AppText.b1 in weight 700.
    void addHeading(const QString &text);
    void addDivider();
    void addWidget(QWidget *widget, Qt::Alignment alignment = {});
    void addSpacing(double height);
    // Lets a sample sized by the window's width (a bar, a banner) take at most
    // the column's width, so the page never needs more than the window.
    static void fitToColumn(QWidget *sample);
    void finishColumn() const;
    void setUnfocusOnBackgroundTap(bool on);

private:
    class Column;

    Column *m_content;
    QVBoxLayout *m_column;
    QScrollArea *m_scroll = nullptr;
};
