/*
 * Fills a gallery page with one AppText per text style, in the order of the list, and gives each
 * an object name made from its own text.
 */
#include "text_list_screen.h"

#include "style_kit/app/components/text/app_text.h"

TextListScreen::TextListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("textListScreen"));
    const QList<AppText *> samples{
        AppText::b1(QStringLiteral("b1")),
        AppText::b1Center(QStringLiteral("b1Center")),
        AppText::b2(),
        AppText::badge(QStringLiteral("badge")),
        AppText::caption(QStringLiteral("caption")),
        AppText::formInput(),
        AppText::h1(),
        AppText::h2(QStringLiteral("h2")),
        AppText::h3(),
        AppText::h4(),
        AppText::h5(QStringLiteral("h5")),
        AppText::headline(QStringLiteral("headline")),
        AppText::hero(),
        AppText::label(QStringLiteral("label")),
        AppText::labelCenter(),
        AppText::paragraph(QStringLiteral("paragraph")),
        AppText::sectionHeader(),
        AppText::smallest(QStringLiteral("smallest")),
        AppText::title(),
    };
    for (AppText *sample : samples) {
        // The name follows the text the sample really shows, so b1 becomes textSample_b1. Samples
        // created without an argument are named after whatever text() returns, which keeps name
        // and display in step.
        sample->setObjectName(QStringLiteral("textSample_") + sample->text());
        addWidget(sample);
    }
    finishColumn();
}
