/*
 * Builds the sample services of the marketplace and supplies the documents and pictures they refer
 * to. standard() turns a catalogue of code and id pairs into services with texts, cards, previews
 * and consent documents, varying a few codes to cover special cases. The services hold file names
 * only; content() later turns such a name into bytes and a content type. It tries the fixed texts
 * first, then drawn pictures, and last a generated box. The names are thus the link between the
 * two halves and must be changed on both sides together.
 */
#include "marketplace_samples.h"

#include "demo_pictures.h"
#include "id_verification_samples.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace {

// Gives the part of a file name or address that stands for a service: "CO_LENDING" becomes
// "co-lending" and its logo "logo-co-lending.svg". The keys in drawnMark are spelled this way, so
// a change here would make those lookups miss.
QString slugOf(const QString &code)
{
    return code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// A service's logo as the app's own pictures draw its mark, so the demo's
// cards look as they will; empty for any other file (drawn as a labelled box).
QByteArray drawnMark(const QString &file)
{
    // Built once, on the first call. The picture names follow no common pattern, which is why they
    // are listed one by one and not derived from the key.
    static const QHash<QString, QString> marks{
        {"logo-verifikasi-ktp.svg", "logo_verifikasiktp.svg"},
        {"logo-verifikasi-npwp.svg", "verifikasinpwp_appbar_logo.svg"},
        {"logo-analisa-skor-kredit-pefindo.svg", "logo_pefindo.svg"},
        {"logo-slik.svg", "logo_slik.svg"},
        {"logo-analisa-mutasi-rekening.svg", "logo_amr.svg"},
        {"logo-lbbpr.svg", "dashboard_and_data_lbbpr.svg"},
        {"logo-linkage.svg", "logo_linkage.svg"},
        {"logo-co-lending.svg", "logo_colending.svg"},
        {"logo-orvane-p2p.svg", "logo_orvanep2p.svg"},
        {"logo-tessaro.svg", "logo_tessaro.svg"},
        {"logo-dadezedar.svg", "logo_dadezedar.svg"},
    };
    const auto mark = marks.constFind(file);
    if (mark == marks.cend())
        return {};
    // The folder is fixed when the program is built, and the macro must be a string literal to be
    // joined with "/" here. A file that cannot be opened gives empty bytes, the same as an
    // unlisted name, so content() falls back to the labelled box.
    QFile drawn(QStringLiteral(TALVYN_PICTURES_DIR "/") + *mark);
    return drawn.open(QIODevice::ReadOnly) ? drawn.readAll() : QByteArray();
}

QString nameOf(const QString &code)
{
    static const QHash<QString, QString> names{
        {"VERIFIKASI_KTP", "Verifikasi KTP"},
        {"VERIFIKASI_NPWP", "Verifikasi NPWP"},
        {"ANALISA_SKOR_KREDIT_PEFINDO", "Analisa Skor Kredit Pefindo"},
        {"SLIK", "Analisa SLIK"},
        {"ANALISA_MUTASI_REKENING", "Analisa Mutasi Rekening"},
        {"LBBPR", "Dashboard LBBPR"},
        {"LINKAGE", "Kredit Linkage"},
        {"CO_LENDING", "Co-Lending"},
        {"ORVANE_P2P", "Orvane P2P"},
        {"TESSARO", "Tessaro"},
        {"DADEZEDAR", "Dadezedar"},
    };
    // A code without an entry is used as its own name, so a new catalogue entry still shows a
    // title before it is added to the table.
    return names.value(code, code);
}

// The same three cards for each service, with its name worked into the first. The icon names begin
// with "benefit-", which content() also uses to size its fallback picture.
QList<MarketplaceCard> benefitsOf(const QString &name)
{
    return {{"Proses cepat", "Hasil " + name + " tersedia dalam hitungan menit.", "benefit-1.svg"},
            {"Data aman",
             "Data nasabah dienkripsi dan hanya dapat diakses oleh bank Anda.",
             "benefit-2.svg"},
            {"Terintegrasi", "Satu akun untuk seluruh layanan Talvyn Connect.", "benefit-3.svg"}};
}

// The descriptions are HTML, unlike those of the benefit cards. The empty last field is the icon:
// the price route sends none.
QList<MarketplaceCard> pricingOf()
{
    return {{"Paket Dasar", "<p>Rp 5.000 per permintaan</p><p>Tanpa biaya bulanan.</p>", {}},
            {"Paket Bisnis", "<p>Rp 4.000 per permintaan</p><p>Minimal 500 permintaan.</p>", {}},
            {"Paket Korporat", "<p>Harga khusus.</p><p>Hubungi tim kami.</p>", {}}};
}

// The name is put into the HTML as it stands, so it must not contain markup characters. The link
// has a full address, so appJson leaves it alone when it completes links that begin with a slash.
QString summaryOf(const QString &name)
{
    return "<p><b>" + name +
           "</b> membantu BPR Anda melayani nasabah lebih cepat dan tepat.</p>"
           "<p>Pelajari lebih lanjut di <a href=\"https://example.test/layanan\">halaman "
           "layanan</a>.</p>";
}

} // namespace

// Makes one service per catalogue pair, in catalogue order. A service counts as connected when its
// id, not its code, is among the subscribed ids.
MarketplaceSamples MarketplaceSamples::standard(const QList<QPair<QString, QString>> &catalogue,
                                                const QStringList &subscribedIds)
{
    MarketplaceSamples samples;
    // Counts across the whole catalogue and not per service, so an approval id is unique among all
    // services; an acceptance records just that id and the user. If the first service has two
    // documents, the next one starts at "approval-3".
    int approvalNumber = 0;
    for (const auto &[code, appId] : catalogue) {
        const QString slug = slugOf(code);
        MarketplaceApp app;
        app.appId = appId;
        app.appName = nameOf(code);
        app.description = "Layanan " + app.appName + " untuk BPR Anda.";
        app.generalSummary = summaryOf(app.appName);
        app.signupUrl = "https://partner.example.test/daftar/" + slug;
        app.logo = "logo-" + slug + ".svg";
        app.enabled = subscribedIds.contains(appId);
        // The usual set; the branches below replace or clear it for the codes that need something
        // else, so they have to come after these assignments.
        app.previews = {"preview-1.svg", "preview-2.svg"};
        app.benefits = benefitsOf(app.appName);
        app.pricingSchemes = pricingOf();
        // Adds to the service of the current round through a reference, so it must be called
        // before the service is copied into the result at the end of the loop.
        const auto approval = [&](const QString &type, const QString &file) {
            app.approvals.append({QStringLiteral("approval-%1").arg(++approvalNumber), type, file});
        };
        if (code == "LINKAGE") {
            // A partner account is needed; the partner's terms come as Latin-1 without a charset.
            app.signinApiUrl = "https://partner.example.test/api/sign-in";
            // Mixes SVG with a PNG and names the first file again at the end, so a client gets
            // five pictures of which two are the same.
            app.previews = {"preview-1.svg",
                            "preview-photo.png",
                            "preview-2.svg",
                            "preview-3.svg",
                            "preview-1.svg"};
            approval("PRICING_POLICY", "pricing-policy.html");
            approval("REPRESENTATION_AGREEMENT_AUTHORIZATION", "partner-terms-latin1.html");
        } else if (code == "CO_LENDING") {
            // An empty sign-in address: no partner sign-in; one document only.
            app.signinApiUrl = "";
            app.previews = {"preview-photo.png"};
            approval("PRICING_POLICY", "pricing-policy.html");
        } else if (code == "ANALISA_MUTASI_REKENING") {
            // The two partners' documents, one pair per analysis package.
            for (const char *partner : {"DIVADAZAZ", "DIRIDEZ"}) {
                approval(QStringLiteral("PRICING_POLICY_AMR_") + QLatin1String(partner),
                         "pricing-policy.html");
                approval(QStringLiteral("REPRESENTATION_AGREEMENT_AUTHORIZATION_AMR_") +
                             QLatin1String(partner),
                         "partner-terms.html");
            }
        } else if (code == "DADEZEDAR") {
            // No documents, no pictures, no sign-in.
            app.previews.clear();
            // An empty logo makes appJson send null for the picture and leaves the logo request
            // with an empty list.
            app.logo.clear();
        } else {
            approval("PRICING_POLICY", "pricing-policy.html");
            approval("REPRESENTATION_AGREEMENT_AUTHORIZATION", "partner-terms.html");
        }
        // Services that are not subscribed keep these fields empty, and the detail route sends
        // them as null. The time is in UTC: 23:30 on 1 May is already 06:30 on 2 May in Jakarta
        // (UTC+7), so the date shown depends on the client converting it.
        if (app.enabled) {
            app.lastConnectedBy = "user-admin-01";
            app.lastConnectedByName = "Ayu Lestari";
            app.lastConnectedAt = "2024-05-01T23:30:00.000Z";
        }
        samples.apps.append(app);
    }
    return samples;
}

// Returns a pointer into the list so that the caller can change the service in place. It stays
// valid only while the list is not altered. With a repeated id the first entry wins; with none the
// result is null and must be checked.
MarketplaceApp *MarketplaceSamples::appById(const QString &appId)
{
    const auto found = std::find_if(
        apps.begin(), apps.end(), [&](const MarketplaceApp &app) { return app.appId == appId; });
    return found == apps.end() ? nullptr : &*found;
}

// Gives the bytes and the content type for a file name, or nothing when the name is unknown. The
// order of the tests matters: the specific names and drawn pictures come before the rule that
// accepts any ".svg".
std::optional<QPair<QByteArray, QByteArray>> MarketplaceSamples::content(const QString &file)
{
    const QByteArray html = "text/html; charset=utf-8";
    // Carries a script that would change the page title and a picture from another host, so it
    // shows whether a viewer runs scripts or loads outside content. The text tells the reader that
    // neither should happen.
    if (file == "pricing-policy.html") {
        return QPair<QByteArray, QByteArray>(
            "<h1>Ketentuan Biaya</h1><p>Biaya layanan dihitung per permintaan yang berhasil "
            "diproses dan ditagihkan setiap bulan.</p><ol><li>Tagihan terbit tanggal 1.</li>"
            "<li>Pembayaran paling lambat tanggal 15.</li></ol>"
            "<script>document.title = 'tidak boleh jalan';</script>"
            "<p>Gambar luar tidak dimuat: <img src=\"http://example.test/track.png\"></p>",
            html);
    }
    if (file == "ketentuan-biaya.html") {
        // The demo's fee terms: the bank's own text, nothing loaded from elsewhere.
        return QPair<QByteArray, QByteArray>(
            "<h1>Ketentuan Biaya</h1><p>Biaya layanan dihitung per permintaan yang berhasil "
            "diproses dan ditagihkan setiap bulan sesuai paket yang dipilih.</p><ol>"
            "<li>Tagihan terbit tanggal 1 untuk pemakaian bulan sebelumnya.</li>"
            "<li>Pembayaran paling lambat 14 hari setelah tagihan terbit.</li>"
            "<li>Permintaan yang gagal diproses tidak ditagihkan.</li></ol>"
            "<p>Rincian pemakaian dapat dilihat di menu Riwayat Penggunaan.</p>",
            html);
    }
    if (file == "syarat-mitra.html") {
        // The demo's partner terms: what the bank and the partner each undertake.
        return QPair<QByteArray, QByteArray>(
            "<h1>Syarat &amp; Ketentuan Mitra</h1><p>Ketentuan ini mengatur penggunaan layanan "
            "mitra oleh bank melalui Talvyn Connect.</p><ol>"
            "<li>Bank memberi kuasa kepada mitra untuk memproses data nasabah yang dikirim bank, "
            "semata-mata untuk layanan yang diminta.</li>"
            "<li>Mitra menjaga kerahasiaan data nasabah dan memprosesnya sesuai Undang-Undang "
            "Nomor 27 Tahun 2022 tentang Pelindungan Data Pribadi dan ketentuan Otoritas Jasa "
            "Keuangan.</li>"
            "<li>Bank memastikan nasabah telah memberi persetujuan sebelum datanya dikirim untuk "
            "diproses.</li>"
            "<li>Hasil layanan menjadi bahan pertimbangan bank; keputusan atas permohonan nasabah "
            "tetap menjadi tanggung jawab bank.</li>"
            "<li>Biaya layanan mengikuti Ketentuan Biaya yang disetujui bersama dokumen ini.</li>"
            "<li>Persetujuan berlaku sejak layanan dihubungkan sampai dicabut oleh bank melalui "
            "menu Layanan.</li></ol>",
            html);
    }
    // A complete page with its own head, charset and styles, where the consent texts are bare
    // fragments that take their look from the viewer.
    if (file == "pendaftaran-mitra.html") {
        return QPair<QByteArray, QByteArray>(
            "<!doctype html><html lang=\"id\"><head><meta charset=\"utf-8\">"
            "<title>Pendaftaran Akun Mitra</title><style>body{font-family:sans-serif;"
            "max-width:720px;margin:40px auto;padding:0 24px;color:#1D2733;line-height:1.5}"
            "h1{font-size:24px}li{margin:6px 0}</style></head><body>"
            "<h1>Pendaftaran Akun Mitra</h1><p>Layanan mitra dihubungkan dengan akun yang "
            "didaftarkan atas nama bank.</p><ol><li>Siapkan akta pendirian, NPWP bank dan surat "
            "kuasa pengurus.</li><li>Isi formulir pendaftaran yang dikirim tim mitra ke e-mail "
            "administrator bank.</li><li>Setelah akun aktif, hubungkan layanan dari menu Layanan "
            "dengan e-mail dan kata sandi akun mitra.</li></ol><p>Pertanyaan seputar pendaftaran "
            "dijawab tim layanan mitra pada hari kerja pukul 08.00-17.00 WIB.</p></body></html>",
            html);
    }
    if (file == "partner-terms.html") {
        return QPair<QByteArray, QByteArray>(
            "<h1>Syarat &amp; Ketentuan Mitra</h1><p>Bank memberi kuasa kepada mitra untuk "
            "memproses data sesuai peraturan OJK.</p><p>Persetujuan berlaku sampai dicabut.</p>",
            html);
    }
    // Read as UTF-8 these bytes are invalid, so the client has to choose the charset itself. In
    // the literal, \xe9 ends at the "s" because that is no hex digit; a following digit or a
    // letter from a to f would be taken into the escape.
    if (file == "partner-terms-latin1.html") {
        // Latin-1 bytes without a charset: "é" is one byte 0xE9.
        return QPair<QByteArray, QByteArray>(
            "<h1>Syarat &amp; Ketentuan Mitra</h1><p>Kuasa pemrosesan data oleh mitra "
            "(r\xe9sum\xe9 \xa9 Mitra).</p><p>Persetujuan berlaku sampai dicabut.</p>",
            "text/html");
    }
    // The same sample photo answers for whatever name ends in ".png", so no PNG request ends in a
    // 404.
    if (file.endsWith(".png"))
        return QPair<QByteArray, QByteArray>(IdVerificationSamples::ktpPhoto(), "image/png");
    // Each of the three sources reports an unknown name with empty bytes, and the next one is then
    // tried. They must stay ahead of the generated box, which would otherwise replace the drawn
    // pictures.
    if (const QByteArray preview = DemoPictures::servicePreview(file); !preview.isEmpty())
        return QPair<QByteArray, QByteArray>(preview, "image/svg+xml");
    if (const QByteArray icon = DemoPictures::benefitIcon(file); !icon.isEmpty())
        return QPair<QByteArray, QByteArray>(icon, "image/svg+xml");
    if (const QByteArray mark = drawnMark(file); !mark.isEmpty())
        return QPair<QByteArray, QByteArray>(mark, "image/svg+xml");
    if (file.endsWith(".svg")) {
        // Cuts the four characters of ".svg": "logo-slik.svg" leaves "logo-slik". The prefix then
        // decides the kind, and a name with neither prefix is drawn as a preview.
        QByteArray label = file.left(file.size() - 4).toUtf8();
        const bool logo = label.startsWith("logo-");
        const bool icon = label.startsWith("benefit-");
        // A logo is 200 by 48, an icon 32 by 32 and a preview 480 by 300; the same numbers go into
        // the viewBox, so one unit is one pixel at natural size.
        const int width = logo ? 200 : icon ? 32 : 480;
        const int height = logo ? 48 : icon ? 32 : 300;
        const QByteArray colour = logo ? "#1B658C" : icon ? "#3BC14A" : "#DDEBF3";
        const QByteArray w = QByteArray::number(width);
        const QByteArray h = QByteArray::number(height);
        QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" +
                         h + "\" viewBox=\"0 0 " + w + " " + h + "\"><rect width=\"" + w +
                         "\" height=\"" + h + "\" rx=\"6\" fill=\"" + colour + "\"/>";
        // An icon stays a plain square without text. For the others, y is the baseline of the
        // text, so it lies a little below the middle: 24 + 5 = 29 for a logo and 150 + 10 = 160
        // for a preview, whose font is twice as large.
        if (!icon)
            svg += "<text x=\"" + QByteArray::number(width / 2) + "\" y=\"" +
                   QByteArray::number(height / 2 + (logo ? 5 : 10)) +
                   "\" text-anchor=\"middle\" font-family=\"sans-serif\" font-size=\"" +
                   QByteArray(logo ? "14" : "28") + "\" fill=\"" +
                   QByteArray(logo ? "#FFFFFF" : "#0E1E35") + "\">" + label + "</text>";
        svg += "</svg>";
        return QPair<QByteArray, QByteArray>(svg, "image/svg+xml");
    }
    // Reached for names that are neither a known text nor a PNG or SVG; the content route turns
    // this into its 404.
    return std::nullopt;
}
