#pragma once

#include "style_kit/system/style/text_style/app_text_style_data.h"

#include <QLabel>

#include <optional>

/*
 * A text in one of the kit's named styles: at most three lines (the third
 * ends in an ellipsis when text is cut), line height 1.2. The colour is the
 * one given, else the active theme's large body text colour, else the
 * style's; bold means weight 600 and wins over an explicit weight. The named
 * factories are the kit's text kinds; the ones without a text argument show
 * their own name (the component gallery's samples).
 */
class AppText : public QLabel
{
    Q_OBJECT

public:
    // Paragraph style, start-aligned, until told otherwise.
    explicit AppText(const QString &text, QWidget *parent = nullptr);

    static AppText *label(const QString &text, std::optional<QColor> color = std::nullopt);
    static AppText *labelCenter();
    static AppText *paragraph(const QString &text,
                              Qt::Alignment align = Qt::AlignLeading,
                              std::optional<QColor> color = std::nullopt,
                              bool isBold = false);
    static AppText *b1(const QString &text,
                       std::optional<QColor> color = std::nullopt,
                       std::optional<int> fontWeight = std::nullopt,
                       bool isBold = false);
    static AppText *b1Center(const QString &text, bool isBold = false);
    static AppText *b2();
    static AppText *caption(const QString &text,
                            Qt::Alignment align = Qt::AlignLeading,
                            std::optional<QColor> color = std::nullopt);
    static AppText *badge(const QString &text);
    static AppText *smallest(const QString &text, std::optional<QColor> color = std::nullopt);
    static AppText *
    headline(const QString &text, std::optional<QColor> color = std::nullopt, bool isBold = false);
    static AppText *sectionHeader();
    static AppText *h1();
    static AppText *h2(const QString &text);
    static AppText *h3();
    static AppText *h4();
    static AppText *h5(const QString &text);
    static AppText *hero();
    static AppText *title();
    static AppText *formInput();

    // Nothing gives the paragraph style.
    void setTextStyle(std::optional<AppTextStyleData> style);
    void setColor(std::optional<QColor> color);
    void setFontWeight(std::optional<int> weight);
    void setBold(bool bold);

    int maxLines() const { return m_maxLines; }
    // The style the text is painted in, colour and weight resolved.
    AppTextStyleData effectiveStyle() const;
    // True when the text does not fit in maxLines at the current width.
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    AppText(const QString &text, int maxLines, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    static AppText *make(const QString &text,
                         const AppTextStyleData &style,
                         Qt::Alignment align,
                         std::optional<int> weight = std::nullopt);
    void styleChanged();

    std::optional<AppTextStyleData> m_style;
    std::optional<QColor> m_color;
    std::optional<int> m_fontWeight;
    bool m_bold = false;
    int m_maxLines = 3;
};
