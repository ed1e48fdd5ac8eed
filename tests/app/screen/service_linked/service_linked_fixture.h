#pragma once

#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/screen/service_linked/service_linked_management_vm.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>

// Answers the save dialog at once with a path, or as a cancel.
class FakeSaveChooser : public SaveFileChooser
{
public:
    std::optional<QString> answer;
    QStringList suggested;
    QStringList titles;
    QStringList extensions; // of each typed dialog, joined by commas

    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString title, QString name) override
    {
        titles << title;
        suggested << name;
        // A copy: co_return of a member would move it away.
        const std::optional<QString> chosen = answer;
        co_return chosen;
    }
    QCoro::Task<std::optional<QString>>
    saveFileOfTypes(QWidget *, QString title, QString name, QStringList types) override
    {
        titles << title;
        suggested << name;
        extensions << types.join(QLatin1Char(','));
        const std::optional<QString> chosen = answer;
        co_return chosen;
    }
};

/*
 * The signed-in sample administrator (or another role) with a fresh
 * marketplace, for the linked-services tests.
 */
class ServiceLinkedTestCase : public BackendTestCase
{
protected:
    static inline const QString kLinkage = QStringLiteral("app-linkage"); // sign-in, 2 documents
    static inline const QString kCoLending = QStringLiteral("app-co-lending"); // 1 document
    static inline const QString kDadezedar = QStringLiteral("app-dadezedar");  // no documents
    static inline const QString kKtp = QStringLiteral("app-verifikasi-ktp");   // connected

    FakeSaveChooser m_chooser;

    void prepare() override
    {
        backend().withData([](SampleData &data) {
            data.marketplace = SampleData::standard(QString()).marketplace;
        });
        signInAs(QStringLiteral("BPR_ADMIN"));
        m_chooser.answer.reset();
        m_chooser.suggested.clear();
        m_chooser.titles.clear();
        m_chooser.extensions.clear();
        SaveFileChooser::install(&m_chooser);
    }

    // The sample administrator's session with the given role code stored ("" = none).
    void signInAs(const QString &roleCode)
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        AppLocalStorage &s = store();
        const QString bizId =
            backend().withData([](const SampleData &data) { return data.bank.bizId; });
        QCoro::waitFor(s.saveBizId(bizId));
        QCoro::waitFor(s.saveUserId(admin.userId));
        QCoro::waitFor(s.saveUserName(admin.userName));
        if (!roleCode.isEmpty())
            QCoro::waitFor(s.saveRoleCode(roleCode));
    }

    MarketplaceApp app(const QString &appId)
    {
        return backend().withData(
            [&](SampleData &data) { return *data.marketplace.appById(appId); });
    }

    QList<QPair<QString, QString>> acceptances()
    {
        return backend().withData(
            [](const SampleData &data) { return data.marketplace.acceptances; });
    }
};
