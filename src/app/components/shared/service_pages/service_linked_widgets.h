#pragma once

#include "app/components/shared/consent_letter/safe_html_view.h"

#include <QHash>
#include <QLabel>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>

class DocumentLinkStops;
class NetworkImageView;
class QAbstractButton;
class QVariantAnimation;

// Pieces of the linked-services pages.
namespace ServiceLinkedWidgets {

// The white rounded box that holds a page's content.
class WhiteBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

QLabel *heading(const QString &text, int pixelSize = 20);
QLabel *secondaryText(const QString &text, int pixelSize = 16);

/*
 * Opens an address that came from the server: only http and https go to the
 * browser and mailto to the mail program; anything else (a file, a program's
 * own scheme) is dropped. True when something was opened.
 */
bool openServerLink(const QUrl &url);

/*
 * HTML from the server shown in place, as tall as its text: rendered by the
 * safe view (no script, nothing loaded from outside), with links handed to
 * openServerLink, by a click or by the keys on each link's own Tab stop. css
 * styles the text.
 */
class ServerHtmlView : public SafeHtmlView
{
    Q_OBJECT

public:
    explicit ServerHtmlView(const QString &css, QWidget *parent = nullptr);

    void setServerHtml(const QString &html);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Height for each width asked since the text or its font last changed.
    mutable QHash<int, int> m_heights;
    DocumentLinkStops *m_links;
};

/*
 * The preview pictures in a row that scrolls sideways: items 480 wide that
 * shrink to 200 at the viewport's edges, 24 px free after the last, at most 300 high with
 * corners of 8. The previous and next buttons show while the row can scroll
 * that way; each scrolls 350 px over 500 ms, clamped to the extents.
 */
class PreviewCarousel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kItemExtent = 480;
    static constexpr int kShrinkExtent = 200;
    static constexpr int kGap = 8; // between two items
    static constexpr int kTrailing = 24;
    static constexpr int kStep = 350;
    static constexpr int kDurationMs = 500;
    static constexpr int kHeight = 300;

    explicit PreviewCarousel(QWidget *parent = nullptr);
    ~PreviewCarousel() override;

    void setImages(const QStringList &urls);
    const QStringList &images() const { return m_urls; }

    double offset() const { return m_offset; }
    double maxExtent() const;
    void jumpTo(double offset);
    // Scroll by one step; the animation may be stepped by tests.
    void next();
    void previous();
    QVariantAnimation *animation() const { return m_animation; }

    // Shows the arrows for the current offset and extents.
    void refreshButtons();
    bool showPrev() const { return m_showPrev; }
    bool showNext() const { return m_showNext; }
    QAbstractButton *prevButton() const { return m_prev; }
    QAbstractButton *nextButton() const { return m_next; }
    QList<NetworkImageView *> items() const { return m_items; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void offsetChanged(double offset);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void scrollTo(double target);
    void placeItems();

    QStringList m_urls;
    QList<NetworkImageView *> m_items;
    QWidget *m_viewport;
    QAbstractButton *m_prev;
    QAbstractButton *m_next;
    QVariantAnimation *m_animation;
    double m_offset = 0;
    bool m_showPrev = false;
    bool m_showNext = false;
};

} // namespace ServiceLinkedWidgets
