#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class Footer;

/*
 * The frame of the signed-out information pages (terms, privacy, contact and
 * the BPR registration form): a white page with the given top bar across the
 * top and one column below it that scrolls vertically as a whole. With a
 * footer, the column ends with the page footer at full width. The page owns
 * the top bar; without one the column starts at the top.
 */
class InformationPage : public QWidget
{
    Q_OBJECT

public:
    InformationPage(QWidget *topBar, bool withFooter, QWidget *parent = nullptr);

    // The column's own content goes here, above the footer.
    QVBoxLayout *body() const { return m_body; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *topBar() const { return m_topBar; }
    Footer *footer() const { return m_footer; }

private:
    QWidget *m_topBar;
    QScrollArea *m_scroll;
    QVBoxLayout *m_body;
    Footer *m_footer = nullptr;
};
