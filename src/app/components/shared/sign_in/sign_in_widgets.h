#pragma once

#include "app/widgets/text_style.h"
#include "style_kit/app/components/image/app_picture.h"

#include <QAbstractButton>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

/*
 * An underlined text link of the sign-in pages. It takes keyboard focus with
 * Tab and fires with Space like a button; a disabled link is drawn in its
 * own disabled colour and takes no press.
 */
class SignInLink : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SignInLink(const QString &text, TextStyle style, QWidget *parent = nullptr);

    void setStyle(const TextStyle &style);
    const TextStyle &textStyle() const { return m_style; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle m_style;
};

/*
 * A picture of the assets drawn whole inside its box and centred. With a
 * box size it takes exactly that room; without one it grows into the room
 * its layout gives it.
 */
class SignInPicture : public QWidget
{
    Q_OBJECT

public:
    explicit SignInPicture(const QString &assetName, QWidget *parent = nullptr);

    void setBoxSize(const QSizeF &size);
    bool isNull() const { return m_picture.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppPicture m_picture;
    std::optional<QSizeF> m_box;
};

/*
 * The form half of the sign-in pages. Its upper area is cut across into
 * 1 + 8 + 1 and the middle down into 1 + 12 + 1; the middle cell holds a box
 * at most 400 wide, as high as the cell, that centres the form column and
 * scrolls it when it does not fit. An optional footer sits centred under the
 * upper area, with a gap below it.
 */
class SignInFormFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxBoxWidth = 400;

    explicit SignInFormFrame(QWidget *parent = nullptr);

    // Where the page puts its form, top to bottom.
    QVBoxLayout *column() const { return m_column; }
    QScrollArea *scrollArea() const { return m_scroll; }
    void setFooter(QWidget *footer);
    void setFooterBottomGap(int gap);
    // Places the box and the footer again (after the footer's text changed).
    void relayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    QWidget *m_footer = nullptr;
    int m_footerGap = 0;
};
