/*
 * Registers the web-facing GET routes of the substitute backend: the tutorial list, partner portal
 * pages, a monthly report PDF, and the embedded player and thumbnails of the videos. The list
 * handler reads a flag from the shared sample data on each request and answers with either a plain
 * or a demo tree of topics, both built by the same JSON helper. One table of demo videos ties the
 * rest together: its ids go into the list's links, and the player and thumbnail handlers look up
 * the id in the requested path there, falling back to a generic page or image. The portal handlers
 * take the bank from the sample data and the time from the server's clock.
 */
#include "backend_routes.h"
#include "demo_pictures.h"
#include "portal_pages.h"
#include "substitute_backend.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

using Access = SubstituteBackend::Access;

// A 320 by 180 PNG: the thumbnail of every substitute video.
constexpr char kThumbnailPng[] =
    "iVBORw0KGgoAAAANSUhEUgAAAUAAAAC0CAIAAABqhmJGAAACJ0lEQVR42u3TMRGAQBAEQXyAFOwQYQXFRGiA6Ofpq1awV7"
    "Ns+"
    "wlELSYAAQMCBgQMAgYEDAgYEDAIGBAwIGAQMCBgQMCAgEHAgIABAQMCBgEDAgYEDAIGBAwIGBAwCBgQMCBgQMAgYEDAgIB"
    "BwICAAQEDAgYBAwIGBAwCtgIIGBAwIGAQMCBgQMCAgEHAgIABAYOAAQEDAgYEDAIGBAwIGBAwCBgQMCBgEDBZ95szl4Dpd"
    "atkATNJujIWMPl0ZSxgZqhXwwImnK6MBcwM9WpYwLTr1bCAaderYQHTrlfDAqZdr4YFjIARsHo1jIDVq2EBI2AETKdeDQs"
    "YASNg9WoYAQtYwAJGwAiYSL0aFjACRsACFjACFrCABYyAETACRsACFrCAEbCABYyAEbCABYyABSxgASNgnxIwAkbAAhawg"
    "BGwgAXMHxr2IAEjYAQsYAEL2AQaVq+"
    "AETACZuCGPUXACBgBa1i9CFjD6hUwAkbAjNqwFwiYasPGFzDVhs0uYKoNG1zAVBs2tYBJZmxeAVNt2LACJpmxMQVMMmMDC"
    "pheyeYSMCBg4HPA63EBUQIGAQMCBgQMAgYEDAgYEDAIGBAwIGAQMCBgQMCAgEHAgIABAQMCBgEDAgYEDAIGBAwIGBAwCBg"
    "QMCBgQMAgYEDAgIBBwICAAQEDAgYBAwIGBAwCtgIIGBAwIGAQMCBgQMCAgEHAgIABAYOAAQEDAgYEDAIGBAwIGBAwTOEBL"
    "USP1wWgWa4AAAAASUVORK5CYII=";

// Serves for topics and videos alike, so both have the same five keys. A topic passes a null
// videoUrl, a guideKey and children; a video passes a videoUrl, a null guideKey and no children.
QJsonObject guide(const char *id,
                  const char *title,
                  const char *description,
                  const char *videoUrl,
                  const char *guideKey,
                  const QJsonArray &children = {})
{
    QJsonObject out{{"id", id}, {"title", title}, {"description", description}};
    // Only a null pointer becomes JSON null; an empty text is still written as a string. The test
    // must come before the conversion, and both branches need the explicit QJsonValue so that the
    // conditional has one type.
    out.insert("videoUrl", videoUrl ? QJsonValue(videoUrl) : QJsonValue(QJsonValue::Null));
    out.insert("guideKey", guideKey ? QJsonValue(guideKey) : QJsonValue(QJsonValue::Null));
    // Written even when empty, so a node without children carries [] rather than lacking the key.
    out.insert("children", children);
    return out;
}

// Three topics with videos (one video in two topics) and one without.
QJsonArray guides()
{
    // The videos here use three link forms on purpose of coverage: a watch link with the id in
    // "v", a short youtu.be link and an embed link. Changing one to match another leaves a form
    // out of the list.
    const QJsonObject ktpUpload = guide("v-ktp-1",
                                        "Mengunggah foto KTP",
                                        "Langkah mengunggah foto KTP nasabah untuk diverifikasi.",
                                        "https://www.youtube.com/watch?v=ktpUpload01",
                                        nullptr);
    // Placed under both topic 10 and topic 11 with the same id, so an id is not unique across the
    // whole tree.
    const QJsonObject shared = guide("v-shared",
                                     "Membaca hasil analisa",
                                     "Arti setiap kolom pada halaman hasil analisa.",
                                     "https://youtu.be/hasilAnalisa",
                                     nullptr);
    const QJsonObject slik = guide("v-slik-1",
                                   "Mengajukan analisa SLIK",
                                   "Cara mengajukan analisa SLIK dari berkas iDeb.",
                                   "https://www.youtube.com/embed/slikAjukan01",
                                   nullptr);
    // The URL is an empty string, not a null pointer, so guide() writes "" here while the topics
    // get null.
    const QJsonObject users = guide(
        "v-user-1", "Menambah pengguna", "Mengundang rekan kerja dan memberi peran.", "", nullptr);
    // Topic 12 leaves out the children argument and thus gets an empty array.
    return {guide("10",
                  "Verifikasi KTP",
                  "Panduan verifikasi identitas nasabah.",
                  nullptr,
                  "main-ktp",
                  {ktpUpload, shared}),
            guide("11",
                  "Analisa SLIK",
                  "Panduan analisa riwayat kredit.",
                  nullptr,
                  "main-slik",
                  {slik, shared}),
            guide("12", "Layanan kosong", "Belum ada video.", nullptr, "main-kosong"),
            guide("13",
                  "Manajemen Pengguna",
                  "Mengatur pengguna dan perannya.",
                  nullptr,
                  "main-manajemen-pengguna",
                  {users})};
}

// One video of the demo's tutorials: its id on the video host, its subject
// (what its thumbnail draws) and its title.
struct DemoVideo
{
    // Serves as the guide's id in the list, as the end of its watch link and as the key
    // demoVideo() searches by. Keep it unique and within letters, digits, "_" and "-", since the
    // player and thumbnail routes match no other characters.
    const char *id;
    // Goes only to DemoPictures::tutorialThumbnail, which draws the picture; the list does not
    // send it.
    const char *subject;
    // Read as Latin-1 for the pictures but as UTF-8 for the JSON list, so plain ASCII is what
    // comes out the same in both.
    const char *title;
    const char *description;
};

// clang-format off
const DemoVideo kDemoVideos[] = {
    {"ktpFotoSwafoto1", "ktp-photo", "Mengunggah foto KTP dan swafoto", "Memotret KTP dan wajah nasabah agar terbaca dengan baik."},
    {"ktpMassalExcel1", "ktp-bulk", "Verifikasi KTP massal dengan Excel", "Mengisi templat dan mengunggah banyak KTP sekaligus."},
    {"npwpPeriksa0001", "npwp", "Memeriksa NPWP nasabah", "Memeriksa status NPWP dan SPT dari NIK atau NPWP."},
    {"slikAjukanIdeb1", "slik-upload", "Mengajukan analisa SLIK dari iDeb", "Mengunggah berkas iDeb dan memantau analisanya."},
    {"slikBacaHasil01", "slik-result", "Membaca hasil analisa SLIK", "Arti kolektibilitas dan riwayat fasilitas debitur."},
    {"pefindoSkor0001", "pefindo", "Membaca skor kredit Pefindo", "Arti skor, kelas risiko dan faktor penentunya."},
    {"lbbprUnggah0001", "lbbpr", "Mengunggah laporan LBBPR bulanan", "Mengirim 41 berkas laporan dan memeriksa statusnya."},
    {"penggunaBaru001", "users", "Menambah pengguna dan aksesnya", "Mendaftarkan rekan kerja dan memberi akses layanan."},
};
// clang-format on

const DemoVideo *demoVideo(const QString &id)
{
    // A linear scan, case-sensitive. The pointer returned leads into the static table, so callers
    // may keep it without owning it.
    for (const DemoVideo &video : kDemoVideos) {
        if (id == QLatin1String(video.id))
            return &video;
    }
    // An unknown id is a normal outcome: both callers then answer with their generic content
    // instead of an error.
    return nullptr;
}

// The index is a row of kDemoVideos and must be 0 to 7, as it is not checked. For example, 3 gives
// the guide "slikAjukanIdeb1" with a link ending in "watch?v=slikAjukanIdeb1".
QJsonObject demoGuide(int index)
{
    const DemoVideo &video = kDemoVideos[index];
    // The link is a temporary whose constData() stays valid until this full expression ends.
    // guide() copies the text into a QJsonValue before that, so no pointer outlives its buffer.
    return guide(video.id,
                 video.title,
                 video.description,
                 QByteArray("https://www.youtube.com/watch?v=" + QByteArray(video.id)).constData(),
                 nullptr);
}

// The demo's topics, one per service, each video in one topic.
QJsonArray demoGuides()
{
    // Videos are picked by row number, each of the eight rows once. Inserting or reordering rows
    // in kDemoVideos moves videos to other topics unless these numbers change too.
    return {guide("10",
                  "Verifikasi KTP",
                  "Panduan verifikasi identitas nasabah.",
                  nullptr,
                  "main-ktp",
                  {demoGuide(0), demoGuide(1)}),
            guide("11",
                  "Verifikasi NPWP",
                  "Panduan pemeriksaan NPWP nasabah.",
                  nullptr,
                  "main-npwp",
                  {demoGuide(2)}),
            guide("12",
                  "Analisa SLIK",
                  "Panduan analisa riwayat kredit.",
                  nullptr,
                  "main-slik",
                  {demoGuide(3), demoGuide(4)}),
            guide("13",
                  "Analisa Skor Kredit Pefindo",
                  "Panduan membaca skor kredit.",
                  nullptr,
                  "main-pefindo",
                  {demoGuide(5)}),
            guide("14",
                  "Laporan LBBPR",
                  "Panduan laporan bulanan BPR.",
                  nullptr,
                  "main-lbbpr",
                  {demoGuide(6)}),
            guide("15",
                  "Manajemen Pengguna",
                  "Mengatur pengguna dan perannya.",
                  nullptr,
                  "main-manajemen-pengguna",
                  {demoGuide(7)})};
}

// The demo's player: a short drawn animation of the subject under the title.
QByteArray demoEmbedPage(const DemoVideo &video)
{
    // The same call with the same arguments as in the thumbnail route, so the player shows the
    // picture the list's thumbnail promised.
    const QByteArray still = DemoPictures::tutorialThumbnail(QString::fromLatin1(video.subject),
                                                             QString::fromLatin1(video.title));
    // The drawing is put inline as markup, which lets the "#screen svg" rule size and animate it.
    // The title goes in unescaped, so a title in the table must hold no HTML characters such as
    // "<" or "&". The time label is fixed text, independent of the bar's 20-second loop.
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + QByteArray(video.title) +
           "</title><style>"
           "body{margin:0;background:#111;color:#eee;font-family:sans-serif;height:100vh;"
           "display:flex;flex-direction:column}"
           "#screen{flex:1;display:flex;flex-direction:column;align-items:center;"
           "justify-content:center;gap:16px}"
           "#screen svg{width:min(80vw,640px);height:auto;animation:zoom 6s ease-in-out infinite "
           "alternate}"
           "@keyframes zoom{from{transform:scale(1)}to{transform:scale(1.06)}}"
           "h1{font-size:20px;margin:0}"
           ".ytp-chrome-bottom{height:48px;background:rgba(0,0,0,.8);display:flex;"
           "align-items:center;padding:0 12px}"
           "#bar{flex:1;height:4px;background:#444;margin:0 12px}"
           "#bar div{height:4px;background:#3BC14A;animation:play 20s linear infinite}"
           "@keyframes play{from{width:0}to{width:100%}}"
           "</style></head><body><div id=\"screen\">" +
           still + "<h1>" + QByteArray(video.title) +
           "</h1></div><div class=\"ytp-chrome-bottom\"><span>0:00 / 2:40</span>"
           "<div id=\"bar\"><div></div></div></div></body></html>";
}

// Stands in for the video platform's embedded player.
constexpr char kEmbedPage[] = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>Player</title>
<style>
body { margin: 0; background: #111; color: #eee; font-family: sans-serif; height: 100vh; display: flex; flex-direction: column; }
#screen { flex: 1; display: flex; align-items: center; justify-content: center; font-size: 22px; }
.ytp-chrome-bottom { height: 48px; background: rgba(0,0,0,.8); display: flex; align-items: center; padding: 0 12px; }
.ytp-right-controls { margin-left: auto; display: flex; gap: 8px; }
.ytp-button { color: white; background: none; border: 1px solid #555; border-radius: 4px; padding: 4px 8px; }
</style></head>
<body>
<div id="screen">Video VIDEO_ID</div>
<div class="ytp-chrome-bottom"><span>0:00 / 3:21</span>
  <div class="ytp-right-controls">
    <button class="ytp-button ytp-share-button">Share</button>
    <button class="ytp-button ytp-watch-later-button">Later</button>
    <a class="ytp-button ytp-youtube-button" href="https://video.example/watch">Logo</a>
  </div>
</div>
</body></html>
)HTML";

} // namespace

// The handlers run after this function has returned. Those that need the server capture it by
// reference, so it must live as long as its routes can be called; the player and thumbnail
// handlers capture nothing.
void registerWebRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/cms/getting-started-guide/list",
                 Access::Bearer,
                 [&server](const RecordedRequest &, Reply &reply) {
                     // Read per request, so a change of the flag shows in the next list without
                     // registering the routes again.
                     const bool demo =
                         server.withData([](const SampleData &data) { return data.demoGuides; });
                     reply.setEnvelope(200, "200000000", "Success", demo ? demoGuides() : guides());
                 });
    // The partners' pages, for the bank the substitute serves.
    server.route(
        "GET", "/portal/.*", Access::Open, [&server](const RecordedRequest &request, Reply &reply) {
            // The lambda returns the bank by value, so the page is built from a copy outside
            // withData().
            const SampleBank bank =
                server.withData([](const SampleData &data) { return data.bank; });
            // A request without "kind" passes an empty string on to the page builder. The time is
            // server.now(), in seconds since the epoch, shown as UTC, so pages follow the server's
            // clock and not the machine's time zone.
            reply.setText(200,
                          PortalPages::page(request.path,
                                            request.queryValue("kind").value_or(QString()),
                                            bank,
                                            QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC)),
                          "text/html; charset=utf-8");
        });
    // A portal's monthly report of the bank, sent as an attachment.
    server.route("GET",
                 "/portal-files/([^/]+)",
                 Access::Open,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const SampleBank bank =
                         server.withData([](const SampleData &data) { return data.bank; });
                     // The "portal" query value selects the report; the name in the path does not
                     // reach the builder and only names the download.
                     const QByteArray pdf = PortalPages::monthlyReport(
                         request.queryValue("portal").value_or(QString()),
                         bank,
                         QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC));
                     // An empty result means that no PDF was made. Returning here keeps the error
                     // a plain text answer, without the attachment header added below.
                     if (pdf.isEmpty()) {
                         reply.setText(500, "Laporan gagal dibuat", "text/plain; charset=utf-8");
                         return;
                     }
                     reply.setText(200, pdf, "application/pdf");
                     // The last path segment becomes the file name, so a path ending in
                     // "/portal-files/report.pdf" is offered as "report.pdf". The pattern excludes
                     // "/", which keeps directories out of the name.
                     reply.headers.append(
                         {"Content-Disposition",
                          "attachment; filename=\"" + request.matches.value(0).toUtf8() + "\""});
                 });
    server.route(
        "GET",
        "/embed/([A-Za-z0-9_-]+)",
        Access::Open,
        [](const RecordedRequest &request, Reply &reply) {
            // The demo flag is not consulted: a table id gets the demo player whichever list is
            // served. "slikBacaHasil01" is found in the fifth row, while "hasilAnalisa" is in none
            // and falls through to the generic page.
            if (const DemoVideo *video = demoVideo(request.matches.value(0))) {
                reply.setText(200, demoEmbedPage(*video), "text/html; charset=utf-8");
                return;
            }
            // replace() changes its object in place, so it works on a fresh QByteArray copy and
            // the constant keeps its VIDEO_ID mark for the next request. The route's pattern
            // admits no HTML characters, so the id can be inserted as it is.
            reply.setText(
                200,
                QByteArray(kEmbedPage).replace("VIDEO_ID", request.matches.value(0).toUtf8()),
                "text/html; charset=utf-8");
        });
    server.route("GET",
                 "/vi/([A-Za-z0-9_-]+)/mqdefault.jpg",
                 Access::Open,
                 [](const RecordedRequest &request, Reply &reply) {
                     // Demo thumbnails are SVG although the path ends in ".jpg"; the content type,
                     // not the extension, tells the client how to read them.
                     if (const DemoVideo *video = demoVideo(request.matches.value(0))) {
                         reply.setText(
                             200,
                             DemoPictures::tutorialThumbnail(QString::fromLatin1(video->subject),
                                                             QString::fromLatin1(video->title)),
                             "image/svg+xml");
                         return;
                     }
                     // The constant is Base64 text and has to be decoded to bytes before it can be
                     // sent as image/png.
                     reply.setText(200, QByteArray::fromBase64(kThumbnailPng), "image/png");
                 });
}
