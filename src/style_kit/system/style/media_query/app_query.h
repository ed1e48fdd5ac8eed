#pragma once

#include <QSizeF>

/*
 * The screen metrics the kit's scales are computed from. The first screen (the
 * splash) hands in its window's logical size once; every later call of init is
 * ignored, so a window resize changes no measure for the rest of the run.
 * Reading width or height before init is a programming error: the start-up
 * order rules it out, and debug builds stop on it.
 */
class AppQuery
{
public:
    static constexpr double narrowWidth = 350.0; // below this the screen counts as narrow
    static constexpr double tallHeight = 700.0;  // above this the screen counts as tall

    static AppQuery &instance();

    // Takes the metrics on the first call only.
    void init(const QSizeF &logicalSize);
    bool isInitialized() const { return m_initialized; }

    double width() const;
    double height() const;
    double screenWidthHalf() const { return width() / 2; }
    double screenWidthThird() const { return width() / 3; }
    double screenWidthFourth() const { return width() / 4; }
    double responsiveHeight() const { return height() * 0.65; }

    // Tests only: forget the metrics so that the next init takes new ones.
    static void resetForTests();

private:
    AppQuery() = default;
    void checkInitialized() const;

    bool m_initialized = false;
    QSizeF m_size;
};
