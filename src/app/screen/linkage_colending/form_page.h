#pragma once

#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The body shared by the deposit and co-lending forms: a scrolling page with
// one white bordered card whose content is at most 670 wide and centred.
namespace FormPage {

struct Body
{
    QScrollArea *scroll = nullptr; // the frame's body
    QVBoxLayout *column = nullptr; // where the form's content goes
};

Body build(const QString &objectName);

// The card's heading (18, semibold) with its grey subtitle below.
QWidget *heading(const QString &title,
                 const QString &subtitle,
                 double subtitleSize,
                 const QString &subtitleFamily);

} // namespace FormPage
