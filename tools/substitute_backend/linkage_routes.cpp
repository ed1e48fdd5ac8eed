/*
 * Answers the deposit, credit and co-lending submissions of a substitute partner bank. Each
 * handler checks the service credentials first, then the body, and replies at the first check that
 * fails; what passes gets a queue number worked out from the request itself. The handlers only
 * read the server's data and keep nothing of a submission, so sending the same one again is judged
 * afresh. All replies share the envelope that answer() makes.
 */
#include "backend_routes.h"
#include "substitute_backend.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

using Access = SubstituteBackend::Access;

// A payload given as {} or QJsonValue() is a JSON null, so refusals still carry the "payload" key.
// An Undefined value would drop it.
QJsonObject answer(bool success, const QString &message, const QJsonValue &payload)
{
    return {{"success", success}, {"message", message}, {"payload", payload}};
}

// The service checks the signature and token last issued for its app code, and
// the app id where the route asks for one, on top of the bearer.
bool credentialsValid(SubstituteBackend &server,
                      const RecordedRequest &request,
                      const QString &appCode,
                      bool withAppId,
                      Reply &reply)
{
    // The entry found is used only inside this call, and just the verdict leaves it. While nothing
    // has been issued for appCode the test stops at the first condition, before issued is read.
    const bool valid = server.withData([&](SampleData &data) {
        const auto issued = data.serviceCredentials.constFind(appCode);
        return issued != data.serviceCredentials.constEnd() &&
               request.header("tc-x-signature") == issued->signature.toUtf8() &&
               request.header("tc-x-token") == issued->token.toUtf8() &&
               (!withAppId || request.header("app-id") == issued->appId.toUtf8());
    });
    // The 401 is already set when this returns false, so a caller has only to return without
    // touching the reply.
    if (!valid)
        reply.setJson(401, answer(false, QStringLiteral("Signature tidak valid"), QJsonValue()));
    return valid;
}

// Judges the text without converting it, so a long amount cannot overflow. "1500000" passes; an
// empty text, "1.500.000" and "-5" do not.
bool isWholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// The submission's number in the partner bank's queue.
double ticketOf(const RecordedRequest &request)
{
    // No counter is kept here: the request with sequence 7 gets 1007. A double is what a JSON
    // number holds, exact for whole numbers up to 2^53.
    return double(1000 + request.sequence);
}

} // namespace

// The handlers hold server by reference, so it must outlive them.
void registerLinkageRoutes(SubstituteBackend &server)
{
    server.route(
        "POST",
        "/linkage/deposit",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!credentialsValid(server, request, QStringLiteral("LINKAGE"), true, reply))
                return;
            const char *required[] = {
                "nominal", "detailPenggunaan", "namaBank", "namaRekeningBank", "noRekeningBank"};
            // Fields are tried in the order listed and only the first one lacking is named in the
            // reply. A part that is there but empty counts as lacking.
            for (const char *name : required) {
                const RecordedPart *part = request.part(QString::fromLatin1(name));
                if (!part || part->content.isEmpty()) {
                    reply.setJson(
                        400,
                        answer(false, QStringLiteral("%1 wajib diisi").arg(name), QJsonValue()));
                    return;
                }
            }
            // The pointer is used unchecked because the loop above has already returned if
            // "nominal" was absent; it must stay in that list.
            if (!isWholeNumber(QString::fromUtf8(request.part("nominal")->content))) {
                reply.setJson(400, answer(false, QStringLiteral("nominal tidak valid"), {}));
                return;
            }
            reply.setJson(
                200,
                answer(true, QStringLiteral("Pengajuan deposito diterima"), ticketOf(request)));
        });

    // The credit application: a JSON object of the six sections. A body the
    // partner bank cannot read is a 400; one it reads but turns down (no
    // applicant name, no amount asked for) is a 200 refusal with its reason;
    // an accepted application is created (201) with its queue number.
    server.route(
        "POST",
        "/linkage/kredit",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!credentialsValid(server, request, QStringLiteral("LINKAGE"), true, reply))
                return;
            // A body that is not JSON, or is an array, gives an empty object here and is refused
            // at the first section below.
            const QJsonDocument document = request.jsonDocument();
            const QJsonObject body = document.object();
            const char *sections[] = {"dataPemohonBadan",
                                      "dataPemilikPengurusBadanUsaha",
                                      "dataPermohonanKredit",
                                      "dataTambahan",
                                      "dataAgunan",
                                      "dataPenjamin"};
            for (const char *section : sections) {
                // Only the kind of each section is checked, so an empty object is enough for the
                // four that are not read further.
                if (!document.isObject() || !body.value(QLatin1String(section)).isObject()) {
                    reply.setJson(
                        400, answer(false, QStringLiteral("Format pengajuan tidak valid"), {}));
                    return;
                }
            }
            const QString name =
                body.value("dataPemohonBadan").toObject().value("namaBadan").toString();
            // The amount has to be a JSON string: toString() gives an empty text for a number, so
            // 5000000 without quotes is turned down as if it were missing.
            const QString amount = body.value("dataPermohonanKredit")
                                       .toObject()
                                       .value("jumlahPermohonanKredit")
                                       .toString();
            // The status is 200 as for other answers that were read, so a client must look at
            // "success" to see the refusal. The payload is the number 0 here, not null.
            if (name.isEmpty() || amount.isEmpty()) {
                reply.setJson(
                    200,
                    answer(false,
                           QStringLiteral("Nama badan usaha dan jumlah permohonan wajib diisi"),
                           0));
                return;
            }
            reply.setJson(
                201, answer(true, QStringLiteral("Pengajuan kredit diterima"), ticketOf(request)));
        });

    // Makes the handler for both co-lending routes, which differ in their required keys and in
    // whether the app id is checked. The keys and the flag are copied into the handler, since the
    // arguments are gone by the time a request arrives.
    const auto coLending = [&server](const QStringList &keys, bool withAppId) {
        return [&server, keys, withAppId](const RecordedRequest &request, Reply &reply) {
            if (!credentialsValid(server, request, QStringLiteral("CO_LENDING"), withAppId, reply))
                return;
            const QJsonObject body = request.json();
            for (const QString &key : keys) {
                // A null is treated as a missing key, but an empty string passes.
                if (!body.contains(key) || body.value(key).isNull()) {
                    reply.setJson(400, answer(false, key + QStringLiteral(" wajib diisi"), {}));
                    return;
                }
            }
            const QString kind = body.value("jenisPinjaman").toString();
            // Unlike the deposit and credit amounts, this one must be a JSON number: 5000000
            // passes and "5000000" does not. The loan kind is compared with its case, so "clb" is
            // refused.
            if (!body.value("nilaiPengajuan").isDouble() ||
                (kind != QLatin1String("CLB") && kind != QLatin1String("UC"))) {
                reply.setJson(400, answer(false, QStringLiteral("Data tidak valid"), {}));
                return;
            }
            reply.setJson(
                200,
                answer(true, QStringLiteral("Pengajuan co-lending diterima"), ticketOf(request)));
        };
    };
    server.route(
        "POST",
        "/colending/individu",
        Access::Bearer,
        coLending({"namaLengkap", "email", "nomorPonsel", "nilaiPengajuan", "jenisPinjaman"},
                  true));
    // The app id is not compared on this route, so a request without that header is accepted if
    // its signature and token match.
    server.route("POST",
                 "/colending/bisnis_unit",
                 Access::Bearer,
                 coLending({"namaPerusahaan",
                            "namaPic",
                            "jabatanPic",
                            "emailPic",
                            "nomorPonselPic",
                            "nilaiPengajuan",
                            "jenisPinjaman"},
                           false));
}
