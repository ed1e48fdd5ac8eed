/*
 * Shows the bundled terms document by handing its asset path to HtmlDocumentPage.
 */
#include "terms_and_conditions_screen.h"

TermsAndConditionsScreen::TermsAndConditionsScreen(QWidget *topBar, QWidget *parent)
    : HtmlDocumentPage(assetPath(), topBar, parent)
{
    setObjectName(QStringLiteral("termsAndConditionsScreen"));
}
