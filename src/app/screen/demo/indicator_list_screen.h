#pragma once

#include "gallery_page.h"

#include <functional>

class AppDotIndicatorView;
class PinCodeIndicator;
class QVBoxLayout;

// Gallery page: the count badge and the PIN dots, each with minus and plus buttons.
class IndicatorListScreen : public GalleryPage
{
    Q_OBJECT

public:
    static constexpr int pinLength = 6;

    explicit IndicatorListScreen(QWidget *parent = nullptr);

    int dotCount() const { return m_dotCount; }
    int pinFilled() const { return m_pinFilled; }

private:
    QWidget *indicatorItemView(std::function<void()> onDecrease,
                               std::function<void()> onIncrease,
                               QWidget *indicator,
                               const QString &title,
                               const QString &name);
    void refresh();

    int m_dotCount = 0;
    int m_pinFilled = 0;
    QVBoxLayout *m_dotSlot = nullptr;
    AppDotIndicatorView *m_dot = nullptr;
    PinCodeIndicator *m_pin;
};
