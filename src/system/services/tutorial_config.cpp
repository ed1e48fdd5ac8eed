/*
 * Ties the app's route paths to guides of the getting-started page, and guides to their menu
 * icons. Routes are listed only in tutorialConfigs(); routeToGuideKeyMap() flattens those rows
 * into a hash, and getTutorialConfig() looks one path up in it. Both icon maps come from the same
 * builder, called once with outlined glyphs and once without. Each table is a function-local
 * static, filled on the first call and handed out by const reference.
 */
#include "tutorial_config.h"

QString TutorialIcon::assetPath() const
{
    // A set imagePath wins, whatever glyph and outlined say. Otherwise the name is assembled:
    // "hub" gives assets/icons/hub_outlined.svg when outlined is set and assets/icons/hub.svg when
    // it is not.
    if (!imagePath.isEmpty())
        return imagePath;
    return QStringLiteral("assets/icons/%1%2.svg")
        .arg(glyph, outlined ? QStringLiteral("_outlined") : QString());
}

namespace TutorialGuides {

const QList<TutorialConfigRow> &tutorialConfigs()
{
    static const QList<TutorialConfigRow> rows{
        {{QStringLiteral("/dashboard")}, {kAllTutorials, true}},
        {{QStringLiteral("/user-access-management")},
         {QStringLiteral("main-manajemen-pengguna"), true}},
        {{QStringLiteral("/service-management"),
          QStringLiteral("/service-linked-management-detail")},
         {QStringLiteral("main-menghubungkan-layanan"), true}},
        {{QStringLiteral("/analisa-mutasi-rekening-activity-list"),
          QStringLiteral("/analisa-mutasi-rekening-activity-detail"),
          QStringLiteral("/analisa-mutasi-rekening-upload-mutation")},
         {QStringLiteral("main-amr"), true}},
        {{QStringLiteral("/analisa-slik-activity-list"),
          QStringLiteral("/analisa-slik-activity-detail"),
          QStringLiteral("/analisa-slik-upload")},
         {QStringLiteral("main-slik"), true}},
        {{QStringLiteral("/analisa-pefindo-activity-list"),
          QStringLiteral("/analisa-pefindo-activity-detail"),
          QStringLiteral("/analisa-pefindo-upload")},
         {QStringLiteral("main-pefindo"), true}},
        {{QStringLiteral("/id-verification-activity-list"), QStringLiteral("/analisa-ktp-ajukan")},
         {QStringLiteral("main-ktp"), true}},
        {{QStringLiteral("/npwp-verification-activity-list"),
          QStringLiteral("/ajukan-verifikasi-npwp")},
         {QStringLiteral("main-npwp"), true}},
        {{QStringLiteral("/service-bill")}, {QStringLiteral("main-penggunaan-layanan"), true}},
    };
    return rows;
}

const QHash<QString, TutorialConfig> &routeToGuideKeyMap()
{
    static const QHash<QString, TutorialConfig> map = [] {
        QHash<QString, TutorialConfig> flat;
        for (const TutorialConfigRow &row : tutorialConfigs()) {
            // Each path of a row gets its own copy of the row's config, so the first three rows,
            // with one, one and two paths, give four entries. insert() replaces an existing entry:
            // a path listed in two rows would take the guide of the later row.
            for (const QString &path : row.routePaths)
                flat.insert(path, row.config);
        }
        return flat;
    }();
    return map;
}

std::optional<TutorialConfig> getTutorialConfig(const QString &routePath)
{
    // The whole path must match, case included: "/dashboard" is found, "/dashboard/" is not.
    const auto it = routeToGuideKeyMap().constFind(routePath);
    if (it == routeToGuideKeyMap().cend())
        return std::nullopt;
    return *it;
}

namespace {

QHash<QString, TutorialIcon> iconMap(bool outlined)
{
    // Shared by main-ktp and main-npwp. Their icon is a fixed image, so the outlined argument does
    // not reach them and they look the same in both maps.
    const QString idCard = QStringLiteral("assets/images/id_card_icons.svg");
    auto glyph = [outlined](const char *name) {
        return TutorialIcon{QString::fromLatin1(name), outlined, {}};
    };
    // The keys here must equal the guide keys in tutorialConfigs(); a guide added there has no
    // icon until it gets an entry here too.
    return {
        {kAllTutorials, glyph("grid_view")},
        {QStringLiteral("main-manajemen-pengguna"), glyph("groups")},
        {QStringLiteral("main-menghubungkan-layanan"), glyph("hub")},
        {QStringLiteral("main-amr"), glyph("manage_search")},
        {QStringLiteral("main-slik"), glyph("manage_search")},
        {QStringLiteral("main-pefindo"), glyph("manage_search")},
        {QStringLiteral("main-ktp"), TutorialIcon{{}, false, idCard}},
        {QStringLiteral("main-npwp"), TutorialIcon{{}, false, idCard}},
        {QStringLiteral("main-penggunaan-layanan"), glyph("data_usage")},
    };
}

} // namespace

const QHash<QString, TutorialIcon> &tutorialIconMap()
{
    static const QHash<QString, TutorialIcon> map = iconMap(true);
    return map;
}

const QHash<QString, TutorialIcon> &tutorialIconActiveMap()
{
    static const QHash<QString, TutorialIcon> map = iconMap(false);
    return map;
}

} // namespace TutorialGuides
