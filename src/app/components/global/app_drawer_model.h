#pragma once

#include "system/route/drawer_item.h"

#include <QList>
#include <QString>

class PageRouteInfo;

/*
 * The sidebar menu of one section of the app: its items and the section's key.
 * A page builds a fresh model from its section's factory on every build and
 * hands it to the frame; the key tells the frame whether the user has moved
 * into another section (the sidebar then opens again). Translated titles and
 * portal addresses are read when a factory runs; nothing is cached.
 */
struct AppDrawerModel
{
    QList<DrawerItem> items;
    QString key;

    // The fallback menu of a sidebar given no items.
    static AppDrawerModel defaultDrawer();
    static AppDrawerModel setting();
    static AppDrawerModel dashboardAndDataLbbpr();
    static AppDrawerModel analisaKtp();
    static AppDrawerModel analisaNpwp();
    static AppDrawerModel analisaPefindo();
    static AppDrawerModel analisaSlik();
    static AppDrawerModel analisaMutasiRekening();
    static AppDrawerModel linkage();
    static AppDrawerModel colending();
    static AppDrawerModel orvanep2p();
    static AppDrawerModel orvaneTessaro();
    static AppDrawerModel orvaneDadezedar();
    static AppDrawerModel orvanePortalDadezedar();

    // The key of the model that holds a portal page's own menu.
    static inline const QString kIframeDrawerModelKey = QStringLiteral("iframeDrawerModel");

    // The asset of an icon of the app's icon set in its outlined and its
    // filled (or rounded) drawing.
    static QString outlinedIcon(const QString &name);
    static QString filledIcon(const QString &name);
};
