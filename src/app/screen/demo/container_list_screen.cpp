#include "container_list_screen.h"

#include "style_kit/app/components/loading/app_loading_container.h"
#include "style_kit/app/components/text/app_text.h"

ContainerListScreen::ContainerListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("containerListScreen"));
    const QList<std::pair<QString, AppLoadingContainer *>> samples{
        {QStringLiteral("AppLoadingContainer Label Text"), AppLoadingContainer::labelText()},
        {QStringLiteral("AppLoadingContainer Caption Text"), AppLoadingContainer::captionText()},
        {QStringLiteral("AppLoadingContainer Badge Text"), AppLoadingContainer::badgeText()},
        {QStringLiteral("AppLoadingContainer Smallest Text"), AppLoadingContainer::smallestText()},
    };
    for (qsizetype i = 0; i < samples.size(); ++i) {
        if (i > 0)
            addDivider();
        addWidget(AppText::paragraph(samples[i].first));
        addWidget(samples[i].second);
    }
    finishColumn();
}
