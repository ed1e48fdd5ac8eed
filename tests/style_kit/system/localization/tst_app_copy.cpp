/*
 * Checks text lookup and language choice against small fixture tables, then checks the shipped
 * translation files themselves. One loader, made in initTestCase, is handed to the process-wide
 * AppCopy and stays in use until the end of the lookups. Log lines pass through a capture function
 * into a global list, so a test can compare both the text returned and the message written. The
 * language left behind by one function is the starting point of the next: the lookup rows expect
 * "id", which the init test sets as its last step.
 */
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/localization/translation_loader.h"
#include "support/test_support.h"
#include "system/services/app_local_logger.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Lives at file scope because the sink is a plain function pointer and captureLine has no object
// to write to. init() empties it before each test function and data row, so a comparison sees that
// row's lines alone.
QStringList g_lines;

void captureLine(const QString &line)
{
    g_lines.append(line);
}

// Dotted key -> text of every entry of a translation file.
void flatten(const QJsonObject &object, const QString &prefix, QMap<QString, QJsonValue> *out)
{
    // A nested object adds its children and no entry of its own, so an empty section leaves no
    // trace in the map. Arrays and numbers are stored as they are, which lets productionFiles
    // report them as values that are not strings.
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The prefix is empty at the top level, which avoids a leading dot: "menu" holding "home"
        // gives "menu.home", and one level further down gives "menu.deep.leaf".
        const QString key = prefix.isEmpty() ? it.key() : prefix + u'.' + it.key();
        if (it.value().isObject())
            flatten(it.value().toObject(), key, out);
        else
            out->insert(key, it.value());
    }
}

// A file that cannot be opened and a file that is not a JSON object both give an empty map, as
// fromJson then yields a document whose object() is empty. The caller therefore has to check for
// emptiness.
QMap<QString, QJsonValue> entriesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QJsonValue> entries;
    flatten(QJsonDocument::fromJson(file.readAll()).object(), QString(), &entries);
    return entries;
}

} // namespace

/*
 * AppCopy is one instance for the whole process and init acts once, so the
 * functions run in the order written: first before init, then init, then the
 * lookups against the fixture tables.
 */
class TestAppCopy : public QObject
{
    Q_OBJECT

private:
    // AppCopy::init receives this as a raw pointer and later functions go on using AppCopy, so the
    // loader belongs to the test object and not to a single function.
    std::unique_ptr<TranslationLoader> m_loader;

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalLogger::setCaptureSink(&captureLine);
        // Start-up chose the device's language, here English.
        m_loader = std::make_unique<TranslationLoader>();
        m_loader->setDirectory(TestSupport::fixturesDir() + QStringLiteral("/i18n"));
        QVERIFY(m_loader->changeLanguage(QStringLiteral("en_US")));
    }
    void cleanupTestCase() { AppLocalLogger::setCaptureSink(nullptr); }
    // Qt Test calls this slot by its name before each function and data row. It has nothing to do
    // with AppCopy::init.
    void init() { g_lines.clear(); }

    void beforeInit()
    {
        AppCopy &copy = AppCopy::instance();
        QVERIFY(!copy.isInitialised());
        QCOMPARE(copy.currentLocale(), std::nullopt);
        // Texts come from start-up's table already.
        QCOMPARE(copy.tr("only_en"), QStringLiteral("english only"));
        // A miss names the loader's language, as no language is kept yet.
        QCOMPARE(copy.tr("only_id"), QStringLiteral("only_id"));
        // Comparing the whole list also proves that the successful lookup of "only_en" above
        // logged nothing.
        QCOMPARE(g_lines,
                 QStringList{"Translation not found for key \"only_id\" in the locale \"en_US\""});
        copy.changeLanguage(QStringLiteral("id"));
        QCOMPARE(m_loader->currentLanguage(), QStringLiteral("en_US"));
    }

    void initSwitchesToIndonesianOnce()
    {
        AppCopy &copy = AppCopy::instance();
        // The spy starts after initTestCase has loaded en_US, so that first load is not counted.
        QSignalSpy switched(m_loader.get(), &TranslationLoader::languageChanged);
        copy.init(m_loader.get());
        QVERIFY(copy.isInitialised());
        QCOMPARE(copy.currentLocale(), QStringLiteral("id"));
        QCOMPARE(copy.tr("only_id"), QStringLiteral("hanya id"));

        // The gallery's switch from "id" asks for "en", which selects en_US
        // (read from en.json, the file of its language part).
        copy.changeLanguage(QStringLiteral("en"));
        QCOMPARE(copy.currentLocale(), QStringLiteral("en_US"));
        QCOMPARE(copy.tr("only_en"), QStringLiteral("english only"));

        // A later rebuild of the root view calls init again: nothing changes, not
        // even for another loader.
        TranslationLoader other;
        copy.init(&other);
        copy.init(m_loader.get());
        QCOMPARE(copy.currentLocale(), QStringLiteral("en_US"));
        // An empty language shows that init did not even load a table into the second loader.
        QCOMPARE(other.currentLanguage(), QString());
        // The two signals are init's switch to "id" and the change to en_US. The repeated init
        // calls added none; the switch back to "id" comes after this count.
        QCOMPARE(switched.size(), 2);
        QCOMPARE(switched.at(1).at(0).toString(), QStringLiteral("en_US"));

        copy.changeLanguage(QStringLiteral("id"));
        QCOMPARE(copy.currentLocale(), QStringLiteral("id"));
    }

    void tr_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("logged");

        // Two messages are told apart. "Not found" covers a missing entry, a blank text and a text
        // equal to its key; "error" covers a key that stops at a section or number, or tries to go
        // on inside a number. The key is returned in both cases.
        const QString notFound =
            QStringLiteral("Translation not found for key \"%1\" in the locale \"id\"");
        const QString error = QStringLiteral("Translation error for %1 in the locale id");
        QTest::newRow("placeholders kept") << "greeting"
                                           << "Halo {full_name}, kode dikirim ke {email}"
                                           << "";
        QTest::newRow("no entry") << "missing"
                                  << "missing" << notFound.arg("missing");
        QTest::newRow("empty text") << "blank"
                                    << "blank" << notFound.arg("blank");
        QTest::newRow("spaces only") << "spaces"
                                     << "spaces" << notFound.arg("spaces");
        // The returned text is the same whether this counts as a hit or a miss, so the logged line
        // is what decides the row.
        QTest::newRow("text equal to key") << "same"
                                           << "same" << notFound.arg("same");
        QTest::newRow("section named") << "menu"
                                       << "menu" << error.arg("menu");
        QTest::newRow("number value") << "count"
                                      << "count" << error.arg("count");
        QTest::newRow("inside a number") << "count.x"
                                         << "count.x" << error.arg("count.x");
        QTest::newRow("nested") << "menu.home"
                                << "Beranda"
                                << "";
        QTest::newRow("nested two levels") << "menu.deep.leaf"
                                           << "Daun"
                                           << "";
        QTest::newRow("missing inside a section") << "menu.none"
                                                  << "menu.none" << notFound.arg("menu.none");
        QTest::newRow("flat dotted key") << "flat.dotted.key"
                                         << "Datar"
                                         << "";
        QTest::newRow("section wins over flat key") << "nested.sub.key"
                                                    << "Bersarang"
                                                    << "";
    }
    void tr()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(QString, logged);
        QCOMPARE(AppCopy::instance().tr(key), expected);
        // An empty "logged" column means that no line at all may be written, not that an empty
        // line is expected.
        QCOMPARE(g_lines, logged.isEmpty() ? QStringList() : QStringList{logged});
    }

    void getNotFundTranslation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<AppCopy::Placeholders>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same placeholder twice")
            << "{name} and {name}" << AppCopy::Placeholders{{"name", "Ayu"}} << "Ayu and Ayu";
        QTest::newRow("number") << "{n} files" << AppCopy::Placeholders{{"n", 42}} << "42 files";
        QTest::newRow("null value")
            << "x={v}" << AppCopy::Placeholders{{"v", QVariant()}} << "x=null";
        QTest::newRow("unknown name stays")
            << "{email} {other}" << AppCopy::Placeholders{{"email", "a@b.id"}} << "a@b.id {other}";
        QTest::newRow("no values") << "{email}" << AppCopy::Placeholders{} << "{email}";
        // Values are applied in the order given.
        QTest::newRow("value naming a later placeholder")
            << "{a}" << AppCopy::Placeholders{{"a", "{b}"}, {"b", "done"}} << "done";
    }
    void getNotFundTranslation()
    {
        QFETCH(QString, text);
        QFETCH(AppCopy::Placeholders, values);
        QFETCH(QString, expected);
        // The function is static and needs neither a loader nor init. In the last row "{a}" first
        // becomes "{b}" and then "done"; with the two values swapped, "{b}" would be left in the
        // text.
        QCOMPARE(AppCopy::getNotFundTranslation(text, values), expected);
    }

    void selectLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact id") << "id"
                                  << "id";
        QTest::newRow("exact en_US") << "en_US"
                                     << "en_US";
        QTest::newRow("language part en") << "en"
                                          << "en_US";
        QTest::newRow("other country") << "en_GB"
                                       << "en_US";
        QTest::newRow("old code in") << "in"
                                     << "id";
        QTest::newRow("old code with country") << "in_ID"
                                               << "id";
        QTest::newRow("id with country") << "id_ID"
                                         << "id";
        QTest::newRow("unsupported") << "fr_FR"
                                     << "id";
        QTest::newRow("empty") << ""
                               << "id";
    }
    void selectLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        // A fresh loader with no directory set is enough, because the choice depends on the code
        // alone. An exact match is kept, otherwise the part before the underscore decides ("en_GB"
        // gives en_US, "in_ID" gives "id"), and anything else falls back to "id".
        QCOMPARE(TranslationLoader().selectLanguage(code), expected);
    }

    void unreadableFileKeepsLanguage()
    {
        QTemporaryDir dir;
        QFile broken(dir.filePath("en.json"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The object is cut off after its first key, so the file opens and reads but does not
        // parse.
        broken.write("{\"ok\": ");
        broken.close();

        TranslationLoader loader;
        loader.setDirectory(TestSupport::fixturesDir() + QStringLiteral("/i18n"));
        QVERIFY(loader.changeLanguage("id"));
        // Changing the directory does not reload anything: the Indonesian table read from the
        // fixtures has to survive both failed changes below.
        loader.setDirectory(dir.path());
        // Created after the successful change to "id", so the expected count of zero speaks for
        // the two failures alone.
        QSignalSpy switched(&loader, &TranslationLoader::languageChanged);
        QVERIFY(!loader.changeLanguage("en")); // not a JSON object
        QVERIFY(broken.remove());
        QVERIFY(!loader.changeLanguage("en")); // no file at all
        QCOMPARE(loader.currentLanguage(), QStringLiteral("id"));
        QCOMPARE(loader.value("only_id").toString(), QStringLiteral("hanya id"));
        QCOMPARE(switched.size(), 0);
    }

    // The shipped files: valid, the same keys in both languages, every text usable.
    void productionFiles()
    {
        const auto id = entriesOf(QStringLiteral(":/assets/i18n/id.json"));
        const auto en = entriesOf(QStringLiteral(":/assets/i18n/en_US.json"));
        QVERIFY(!id.isEmpty());
        // QMap keeps its keys sorted, so the order of entries in the two files does not matter.
        // This also fails if the English file could not be read, as its key list would be empty.
        QCOMPARE(id.keys(), en.keys());
        for (const auto *entries : {&id, &en}) {
            for (auto it = entries->begin(); it != entries->end(); ++it) {
                QVERIFY2(it.value().isString(), qPrintable(it.key()));
                const QString text = it.value().toString();
                // These are the texts that AppCopy::tr treats as not found, as the "blank",
                // "spaces" and "same" rows show; a shipped text like that would put its key on the
                // screen.
                QVERIFY2(!text.trimmed().isEmpty() && text != it.key(), qPrintable(it.key()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestAppCopy)
#include "tst_app_copy.moc"
