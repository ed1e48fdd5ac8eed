#pragma once

#include <QWidget>

class QBoxLayout;

/*
 * The hero banner of the linkage and co-lending landing pages: a soft blue
 * gradient box with two decorative rings, the texts (with "Powered by" and
 * the partner logos when there are any) and the banner picture. The two
 * halves stand side by side, or one above the other while the window is in
 * the mobile or tablet range (up to 800 wide).
 */
class LinkageColendingBanner : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumBannerHeight = 450;
    static constexpr int stackedImageHeight = 300;

    LinkageColendingBanner(const QString &title,
                           const QString &subtitle,
                           const QString &description,
                           QList<QWidget *> partnerLogos, // the banner takes ownership
                           QWidget *parent = nullptr);

    // True for window widths of the "MOBILE" and "TABLET" ranges.
    static bool stacksAt(int windowWidth);
    // Lays the halves out for this window width (the banner follows its window by itself).
    void applyWindowWidth(int windowWidth);
    bool isStacked() const { return m_stacked; }
    bool showsPoweredBy() const { return m_poweredBy != nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QBoxLayout *m_halves;
    QBoxLayout *m_firstRow;
    QWidget *m_title;
    QWidget *m_image;
    QWidget *m_credit = nullptr;
    QWidget *m_poweredBy = nullptr;
    QObject *m_watchedWindow = nullptr;
    bool m_stacked = false;
};
