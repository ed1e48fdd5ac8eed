#pragma once

#include "app/screen/information/html_document_page.h"

// The privacy policy, shipped with the app as an HTML document.
class PrivacyPolicyScreen : public HtmlDocumentPage
{
    Q_OBJECT

public:
    static QString assetPath() { return QStringLiteral(":/assets/docs/privacy_and_policy.html"); }

    explicit PrivacyPolicyScreen(QWidget *topBar = nullptr, QWidget *parent = nullptr);
};
