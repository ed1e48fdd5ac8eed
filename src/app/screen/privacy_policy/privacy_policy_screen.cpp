/*
 * Opens the shared HTML document page on the bundled policy file.
 */
#include "privacy_policy_screen.h"

PrivacyPolicyScreen::PrivacyPolicyScreen(QWidget *topBar, QWidget *parent)
    : HtmlDocumentPage(assetPath(), topBar, parent)
{
    setObjectName(QStringLiteral("privacyPolicyScreen"));
}
