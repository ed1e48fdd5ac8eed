// Every picture, font and document the code names is in the resources and
// reads: the asset paths written in the source (outside comments), the icon
// names handed to the helpers that turn a name into an icon asset, and the
// tables built at run time (the section menus, the guides' menu icons). A
// missing file would otherwise show as a blank mark or the kit's "no image"
// picture, with one log line nobody reads.
#include "app/components/global/app_drawer_model.h"
#include "style_kit/app/components/image/app_icon.h"
#include "support/component_env.h"
#include "system/services/tutorial_config.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

namespace {

// One asset the code names, and where.
struct Reference
{
    QString asset;
    QString where; // file:line
};

struct ScanResult
{
    QList<Reference> assets;    // complete asset paths
    QList<Reference> templates; // asset paths built with QString::arg ("%1")
};

// The helpers that take an icon's name and make "assets/icons/<name>.svg" of it
// (or its outlined drawing); a call with a literal name as its first argument
// names that icon. A new helper of this kind belongs in this table.
struct NameHelper
{
    const char *function;
    const char *pattern;
};

// clang-format off
const NameHelper kNameHelpers[] = {
    {"named",        "assets/icons/%1.svg"},          // ControlIcons, KtpWidgets
    {"icon",         "assets/icons/%1.svg"},          // context menu, demo gallery
    {"iconOf",       "assets/icons/%1.svg"},          // list and detail screens
    {"filledIcon",   "assets/icons/%1.svg"},          // section menus
    {"outlinedIcon", "assets/icons/%1_outlined.svg"}, // section menus
};

// The ways of building an asset path from a name that this test knows how to
// follow: the helpers above, the sidebar's group arrows (expand_less/more) and
// the guides' menu icons (checked from their table at run time).
const char *const kKnownTemplates[] = {
    "assets/icons/%1.svg",
    ":/assets/icons/%1.svg",
    "assets/icons/%1_outlined.svg",
    "assets/icons/%1%2.svg",
};
// clang-format on

const QStringList kWrappers{QStringLiteral("QStringLiteral"),
                            QStringLiteral("QLatin1String"),
                            QStringLiteral("QLatin1StringView"),
                            QStringLiteral("QString"),
                            QStringLiteral("fromLatin1"),
                            QStringLiteral("fromUtf8"),
                            QStringLiteral("u8"),
                            QStringLiteral("u"),
                            QStringLiteral("L")};

struct Token
{
    enum Kind { identifier, literal, punctuation } kind;
    QString text;
    int line;
};

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Splits C++ source into identifiers, string literals (their text, escapes
// kept as written) and punctuation; comments, character literals and numbers
// are dropped. Enough of the language to see which strings are code.
QList<Token> tokenize(const QString &source)
{
    QList<Token> tokens;
    int line = 1;
    const qsizetype n = source.size();
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return k < n ? source.at(k) : QChar(); };
    while (i < n) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) {
            while (i < n && source.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += int(QStringView(source).mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
        } else if (c == QLatin1Char('R') && at(i + 1) == QLatin1Char('"')) {
            // A raw string: R"delim( ... )delim".
            const qsizetype open = source.indexOf(QLatin1Char('('), i + 2);
            if (open < 0)
                break;
            const QString close =
                QLatin1Char(')') + source.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = source.indexOf(close, open + 1);
            const qsizetype stop = end < 0 ? n : end;
            tokens.append({Token::literal, source.mid(open + 1, stop - open - 1), line});
            line += int(QStringView(source).mid(i, stop - i).count(QLatin1Char('\n')));
            i = end < 0 ? n : end + close.size();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype k = i + 1;
            while (k < n && source.at(k) != c && source.at(k) != QLatin1Char('\n'))
                k += source.at(k) == QLatin1Char('\\') ? 2 : 1;
            if (c == QLatin1Char('"'))
                tokens.append({Token::literal, source.mid(i + 1, k - i - 1), line});
            i = k + 1;
        } else if (isIdentifierChar(c)) {
            qsizetype k = i;
            while (k < n && isIdentifierChar(source.at(k)))
                ++k;
            // A prefix of a literal (u"", u8"", L"") stays an identifier; the
            // scanner below steps over it as over a wrapper.
            if (!c.isDigit())
                tokens.append({Token::identifier, source.mid(i, k - i), line});
            i = k;
        } else {
            tokens.append({Token::punctuation, QString(c), line});
            ++i;
        }
    }
    return tokens;
}

bool isAssetPath(const QString &text)
{
    return text.startsWith(QLatin1String("assets/")) ||
           text.startsWith(QLatin1String(":/assets/")) ||
           text.startsWith(QLatin1String("qrc:/assets/"));
}

// The name of the function whose first argument the literal at index is,
// looking through wrappers such as QStringLiteral(...); empty when none.
QString calleeOf(const QList<Token> &tokens, qsizetype index)
{
    qsizetype k = index - 1;
    while (k >= 0) {
        if (tokens.at(k).kind == Token::identifier && kWrappers.contains(tokens.at(k).text)) {
            --k; // a literal prefix written against the quote
            continue;
        }
        if (k >= 1 && tokens.at(k).text == QLatin1String("(") &&
            tokens.at(k - 1).kind == Token::identifier) {
            const QString name = tokens.at(k - 1).text;
            if (!kWrappers.contains(name))
                return name;
            k -= 2;
            // QString::fromLatin1( and the like: step over "QString ::".
            while (k >= 0 && (tokens.at(k).text == QLatin1String(":") ||
                              tokens.at(k).text == QLatin1String("QString")))
                --k;
            continue;
        }
        return {};
    }
    return {};
}

ScanResult scan(const QString &source, const QString &file)
{
    static const QRegularExpression iconName(QStringLiteral("^[a-z0-9_]+$"));
    ScanResult result;
    const QList<Token> tokens = tokenize(source);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.kind != Token::literal)
            continue;
        const QString where = file + QLatin1Char(':') + QString::number(token.line);
        if (isAssetPath(token.text)) {
            (token.text.contains(QLatin1Char('%')) ? result.templates : result.assets)
                .append({token.text, where});
            continue;
        }
        if (!iconName.match(token.text).hasMatch())
            continue;
        const QString callee = calleeOf(tokens, i);
        for (const NameHelper &helper : kNameHelpers) {
            if (callee == QLatin1String(helper.function))
                result.assets.append({QString::fromLatin1(helper.pattern).arg(token.text), where});
        }
    }
    return result;
}

QString resourcePathOf(const QString &asset)
{
    QString path = asset;
    if (path.startsWith(QLatin1String("qrc:")))
        path.remove(0, 3);
    return appResourcePath(path);
}

// Why the asset cannot serve, or an empty text when it can.
QString faultOf(const QString &asset)
{
    const QString path = resourcePathOf(asset);
    const QFileInfo info(path);
    // A folder named with a closing slash or without an extension.
    if (asset.endsWith(QLatin1Char('/')) || info.suffix().isEmpty())
        return QDir(path).exists() ? QString() : QStringLiteral("folder missing");
    if (!info.exists())
        return QStringLiteral("missing");
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return QSvgRenderer(path).isValid() ? QString() : QStringLiteral("not a readable SVG");
    if (QImageReader::supportedImageFormats().contains(suffix.toLatin1())) {
        QImageReader reader(path);
        return reader.read().isNull() ? QStringLiteral("unreadable: ") + reader.errorString()
                                      : QString();
    }
    if (suffix == QLatin1String("webp"))
        return QStringLiteral("no WebP reader (qt6-image-formats-plugins)");
    return {};
}

QString report(const QList<Reference> &faults, const QHash<QString, QString> &reasons)
{
    QStringList lines;
    for (const Reference &fault : faults)
        lines << fault.where + QLatin1String(": ") + fault.asset + QLatin1String(" (") +
                     reasons.value(fault.asset) + QLatin1Char(')');
    return lines.join(QLatin1Char('\n'));
}

QList<Reference> faultsAmong(const QList<Reference> &references, QHash<QString, QString> &reasons)
{
    QList<Reference> faults;
    for (const Reference &reference : references) {
        const QString fault = faultOf(reference.asset);
        if (!fault.isEmpty()) {
            reasons.insert(reference.asset, fault);
            faults.append(reference);
        }
    }
    return faults;
}

void collectDrawer(const QList<DrawerItem> &items, const QString &where, QList<Reference> &out)
{
    for (const DrawerItem &item : items) {
        const QString here = where + QLatin1Char('/') + item.key;
        for (const std::optional<QString> &asset : {item.icon, item.activeIcon, item.image}) {
            if (asset && !asset->isEmpty())
                out.append({*asset, here});
        }
        collectDrawer(item.children, here, out);
    }
}

} // namespace

class TestResourcePaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The section menus read their translated titles while they are built.
    void initTestCase() { ComponentEnv::init(); }

    // The scanner itself: what counts as a named asset and what does not.
    void scanner_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("assets");
        QTest::addColumn<QStringList>("templates");

        // clang-format off
        QTest::newRow("plain literal")
            << R"(f(QStringLiteral("assets/images/a.svg"));)" << QStringList{"assets/images/a.svg"} << QStringList{};
        QTest::newRow("resource path")
            << R"(QIcon(":/assets/icons/b.svg");)" << QStringList{":/assets/icons/b.svg"} << QStringList{};
        QTest::newRow("line comment")
            << "// \"assets/images/gone.png\"\nint x;" << QStringList{} << QStringList{};
        QTest::newRow("block comment over lines")
            << "/* an asset (\"assets/images/x.png\")\n \"assets/icons/y.svg\" */ g(\"assets/c.svg\");"
            << QStringList{"assets/c.svg"} << QStringList{};
        QTest::newRow("comment marks inside a string")
            << R"(s("// not a comment"); t("assets/d.svg");)" << QStringList{"assets/d.svg"} << QStringList{};
        QTest::newRow("quote as a character")
            << "c('\"'); d(\"assets/e.svg\");" << QStringList{"assets/e.svg"} << QStringList{};
        QTest::newRow("escaped quote")
            << "s(\"a\\\"b\"); t(\"assets/f.svg\");" << QStringList{"assets/f.svg"} << QStringList{};
        QTest::newRow("raw string")
            << "s(R\"x(assets/images/raw.svg)x\");" << QStringList{"assets/images/raw.svg"} << QStringList{};
        QTest::newRow("template")
            << R"(QStringLiteral("assets/icons/%1.svg").arg(n);)" << QStringList{} << QStringList{"assets/icons/%1.svg"};
        QTest::newRow("named icon, wrapped")
            << R"(ControlIcons::named(QStringLiteral("history"));)" << QStringList{"assets/icons/history.svg"} << QStringList{};
        QTest::newRow("named icon, bare")
            << R"(iconOf("copy_all_outlined", 16, c);)" << QStringList{"assets/icons/copy_all_outlined.svg"} << QStringList{};
        QTest::newRow("outlined icon")
            << R"(outlinedIcon(QStringLiteral("logout"));)" << QStringList{"assets/icons/logout_outlined.svg"} << QStringList{};
        QTest::newRow("a name as a second argument is no icon")
            << R"(iconOf(size, "history");)" << QStringList{} << QStringList{};
        QTest::newRow("a name given to another function is no icon")
            << R"(setObjectName(QStringLiteral("history"));)" << QStringList{} << QStringList{};
        QTest::newRow("an icon helper named in a comment")
            << R"(// named("ghost"))" << QStringList{} << QStringList{};
        // clang-format on
    }

    void scanner()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, assets);
        QFETCH(QStringList, templates);
        const ScanResult result = scan(source, QStringLiteral("f.cpp"));
        QStringList found;
        for (const Reference &reference : result.assets)
            found << reference.asset;
        QCOMPARE(found, assets);
        found.clear();
        for (const Reference &reference : result.templates)
            found << reference.asset;
        QCOMPARE(found, templates);
    }

    void scannerKeepsLineNumbers()
    {
        const ScanResult result =
            scan(QStringLiteral("/* one\n two */\nf(\"a\",\n  \"assets/x.svg\");"),
                 QStringLiteral("f.cpp"));
        QCOMPARE(result.assets.size(), 1);
        QCOMPARE(result.assets.first().where, QStringLiteral("f.cpp:4"));
    }

    // Every asset path and icon name written in the product's source.
    void everyAssetInTheSourceIsInTheResources()
    {
        const QDir sources(QStringLiteral(TALVYN_SOURCE_DIR "/src"));
        QVERIFY2(sources.exists(QStringLiteral("main.cpp")), qPrintable(sources.path()));
        QList<Reference> references;
        QList<Reference> templates;
        QDirIterator files(sources.path(),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const ScanResult result =
                scan(QString::fromUtf8(file.readAll()), sources.relativeFilePath(path));
            references += result.assets;
            templates += result.templates;
        }
        // The scan reaches the code that names pictures.
        QVERIFY(references.size() > 100);

        QHash<QString, QString> reasons;
        const QList<Reference> faults = faultsAmong(references, reasons);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + report(faults, reasons)));

        QStringList unknown;
        for (const Reference &path : templates) {
            if (std::none_of(std::begin(kKnownTemplates),
                             std::end(kKnownTemplates),
                             [&](const char *known) { return path.asset == QLatin1String(known); }))
                unknown << path.where + QLatin1String(": ") + path.asset;
        }
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(QStringLiteral("asset paths built in a way this test does not "
                                           "follow (teach it):\n") +
                            unknown.join(QLatin1Char('\n'))));
    }

    // The tables that build asset paths from names when the app runs.
    void everyAssetOfTheTablesIsInTheResources()
    {
        QList<Reference> references;
        // clang-format off
        const std::pair<const char *, AppDrawerModel (*)()> menus[] = {
            {"defaultDrawer", &AppDrawerModel::defaultDrawer},
            {"setting", &AppDrawerModel::setting},
            {"dashboardAndDataLbbpr", &AppDrawerModel::dashboardAndDataLbbpr},
            {"analisaKtp", &AppDrawerModel::analisaKtp},
            {"analisaNpwp", &AppDrawerModel::analisaNpwp},
            {"analisaPefindo", &AppDrawerModel::analisaPefindo},
            {"analisaSlik", &AppDrawerModel::analisaSlik},
            {"analisaMutasiRekening", &AppDrawerModel::analisaMutasiRekening},
            {"linkage", &AppDrawerModel::linkage},
            {"colending", &AppDrawerModel::colending},
            {"orvanep2p", &AppDrawerModel::orvanep2p},
            {"orvaneTessaro", &AppDrawerModel::orvaneTessaro},
            {"orvaneDadezedar", &AppDrawerModel::orvaneDadezedar},
            {"orvanePortalDadezedar", &AppDrawerModel::orvanePortalDadezedar},
        };
        // clang-format on
        for (const auto &[name, factory] : menus)
            collectDrawer(factory().items, QLatin1String(name), references);
        for (const auto *map :
             {&TutorialGuides::tutorialIconMap(), &TutorialGuides::tutorialIconActiveMap()}) {
            for (auto it = map->cbegin(); it != map->cend(); ++it)
                references.append({it->assetPath(), QLatin1String("guide ") + it.key()});
        }
        QVERIFY(references.size() > 50);

        QHash<QString, QString> reasons;
        const QList<Reference> faults = faultsAmong(references, reasons);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + report(faults, reasons)));
    }

    // A picture that is missing is reported, a folder too: the check can fail.
    void faultsAreSeen_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<bool>("serves");
        QTest::newRow("svg") << "assets/images/logo_pefindo.svg" << true;
        QTest::newRow("webp") << "assets/images/ktp-correct.webp" << true;
        QTest::newRow("resource path") << ":/assets/icons/history.svg" << true;
        QTest::newRow("qrc address") << "qrc:/assets/icon/legend.svg" << true;
        QTest::newRow("folder") << ":/assets/i18n" << true;
        QTest::newRow("missing svg") << "assets/images/not_drawn.svg" << false;
        QTest::newRow("missing webp") << "assets/images/not_drawn.webp" << false;
        QTest::newRow("missing folder") << "assets/nowhere/" << false;
    }

    void faultsAreSeen()
    {
        QFETCH(QString, asset);
        QFETCH(bool, serves);
        QCOMPARE(faultOf(asset).isEmpty(), serves);
    }
};

QTEST_MAIN(TestResourcePaths)
#include "tst_resource_paths.moc"
