/*
 * Each function turns a fixed file name into an AppIcon through named(), which puts that name into
 * the asset path and has AppIcon::fromAsset build the icon on every call. No state is kept here,
 * and the functions are inline so that several sources can include the header without duplicate
 * definitions.
 */
#pragma once

#include "style_kit/app/components/image/app_icon.h"

// The drawings the form controls use, from the app's icon assets.
namespace ControlIcons {

inline AppIcon named(const char *name)
{
    // The name goes in without folder or extension: "edit" gives "assets/icons/edit.svg".
    return AppIcon::fromAsset(QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name)));
}

inline AppIcon visibility()
{
    return named("visibility");
}
inline AppIcon visibilityOff()
{
    return named("visibility_off");
}
inline AppIcon edit()
{
    return named("edit");
}
inline AppIcon editOutlined()
{
    return named("edit_outlined");
}
inline AppIcon uploadFile()
{
    return named("upload_file");
}
inline AppIcon description()
{
    return named("description");
}
inline AppIcon cancelOutlined()
{
    return named("cancel_outlined");
}
inline AppIcon imageOutlined()
{
    return named("image_outlined");
}
inline AppIcon error()
{
    return named("error");
}
inline AppIcon errorOutlined()
{
    return named("error_outlined");
}
inline AppIcon keyboardArrowUp()
{
    return named("keyboard_arrow_up");
}
inline AppIcon keyboardArrowDown()
{
    return named("keyboard_arrow_down");
}
inline AppIcon chevronLeft()
{
    return named("chevron_left");
}
inline AppIcon chevronRight()
{
    return named("chevron_right");
}
// The one function whose asset is not its own name in snake case.
inline AppIcon calendarMonth()
{
    return named("calendar_outlined");
}
inline AppIcon search()
{
    return named("search");
}
inline AppIcon close()
{
    return named("close");
}
inline AppIcon download()
{
    return named("download");
}
inline AppIcon check()
{
    return named("check");
}

} // namespace ControlIcons
