/*
 * Builds an error page as one column of picture, title, message and Ok button. The constructor
 * does all the layout and reads the spacings once, while the size hint and the background colour
 * are looked up whenever they are needed.
 */
#include "error_view.h"

#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/popup/app_modal_host.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

ErrorView::ErrorView(const QString &imagePath,
                     const QString &title,
                     const QString &message,
                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("errorView"));
    const AppSpacer &spacer = AppSpacer::instance();
    const double width = AppQuery::instance().width();
    const int sm = qRound(spacer.sm());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(sm, sm, sm, sm);
    column->setSpacing(0);
    // This stretch, the picture and the stretch below the message share spare height as 1 : 4 : 1.
    // Without a picture the two stretches centre the text above the button.
    column->addStretch(1);

    // A square as wide as the window, shrunk to the room the page has; the
    // picture is fitted inside it. An empty path takes no room at all.
    auto *picture = new AppAssetImage(imagePath, width, width, AppBoxFit::contain, this);
    picture->setObjectName(QStringLiteral("errorViewImage"));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!picture->isBlank()) {
        // Ignored keeps the window-wide square from forcing the page's size, and the minimum of 1
        // lets it shrink almost to nothing.
        picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        picture->setMinimumSize(1, 1);
        column->addWidget(picture, 4);
    } else {
        // It is still a child of the page but in no layout, so it would otherwise appear along
        // with its parent.
        picture->hide();
    }
    // The layout takes ownership of each spacer item added to it.
    column->addItem(spacer.vHmd());

    auto *heading = AppText::h2(title);
    heading->setObjectName(QStringLiteral("errorViewTitle"));
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(heading);
    column->addItem(spacer.vHstandard());
    auto *body = AppText::paragraph(message, Qt::AlignHCenter);
    body->setObjectName(QStringLiteral("errorViewMessage"));
    column->addWidget(body);
    column->addItem(spacer.vHsm());
    column->addStretch(1);

    // The button becomes a child of this page through the layout, so the captured pointer stays
    // valid for as long as the button can be clicked.
    m_ok = new AppElevatedButton(QStringLiteral("Ok"), [this] { AppModalHost::popFrom(this); });
    m_ok->setObjectName(QStringLiteral("errorViewOkButton"));
    column->addWidget(m_ok);
    column->addItem(spacer.vHsm());
}

QSize ErrorView::sizeHint() const
{
    const AppQuery &query = AppQuery::instance();
    return {qRound(query.width()), qRound(query.height())};
}

void ErrorView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppTheme::active()->dynamicScaffoldBgColor());
}
