#pragma once

#include <QWidget>

#include <limits>
#include <optional>

class AppTextButton;

/*
 * The page footer's content: the product logo, the company block (name,
 * office address, support e-mail link) and the information links (terms,
 * privacy policy, contact), on a light grey band with a hairline on top. The
 * content stands centred, at most maxWidth wide, its three sections in a row;
 * a window too narrow for the row gets them one under the other.
 */
class FooterInformation : public QWidget
{
    Q_OBJECT

public:
    static constexpr double unbounded = std::numeric_limits<double>::infinity();

    explicit FooterInformation(double maxWidth = unbounded, QWidget *parent = nullptr);

    // The route a link opens: none for the terms, "privacy" or "contact".
    static QString routeFor(const std::optional<QString> &target);

    double maxWidth() const { return m_maxWidth; }

    // Where the centred content stands now, and whether its sections are stacked.
    QRect contentRect() const;
    bool isStacked() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *firstSection();
    QWidget *secondSection();
    QWidget *thirdSection();
    AppTextButton *link(const QString &key, const std::optional<QString> &target);

    struct Arrangement
    {
        QRect block;
        QList<QRect> sections;
        bool stacked = false;
    };
    Arrangement arrange(int width) const;
    int blockWidth(int width) const;
    int rowWidth() const;

    double m_maxWidth;
    QList<QWidget *> m_sections;
};
