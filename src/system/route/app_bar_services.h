#pragma once

#include <QString>

/*
 * One service logo of the top bar: an asset path (SVG when it ends in ".svg",
 * else a bitmap) drawn at the given height.
 */
struct AppBarServices
{
    QString imagePath;
    double height = 0;
};
