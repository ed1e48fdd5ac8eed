/*
 * Paints a sign-in page white, splits it into two equal panes, and tells which size the page's
 * scale should be read from.
 */
#include "sign_in_page.h"

#include <QHBoxLayout>
#include <QWidget>

void SignInPage::layOutHalves(QWidget *page, QWidget *copyPane, QWidget *formPane)
{
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);

    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Ignored size hints: the halves stay equal whatever their content asks.
    for (QWidget *pane : {copyPane, formPane}) {
        pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        row->addWidget(pane, 1);
    }
}

QSizeF SignInPage::windowSize(const QWidget *page)
{
    // A widget without a parent is its own window(), so the comparison detects a page that is not
    // placed yet.
    const QWidget *window = page->window();
    return window && window != page ? QSizeF(window->size()) : QSizeF(page->size());
}
