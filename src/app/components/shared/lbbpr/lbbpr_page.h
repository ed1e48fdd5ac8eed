#pragma once

#include <QString>

#include <functional>

class GlobalLayout;
class QWidget;

namespace LbbprPage {

// The frame of a page of the dashboard and LBBPR data section: the section's
// logo and menu with activeKey marked, the title, and the frame's refresh.
GlobalLayout *frame(QWidget *body,
                    const QString &title,
                    const QString &activeKey,
                    std::function<void()> onRefresh);

} // namespace LbbprPage
