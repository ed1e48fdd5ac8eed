#pragma once

#include "app/components/shared/load_failure.h"
#include "app/components/shared/select/option_list.h"
#include "app/screen/linkage_colending/submission_outcome.h"
#include "utils/ordered_json_object.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>

class BoolNotifier;
class OptionalTextNotifier;
class TextEditingController;

/*
 * The one form state of the linkage credit wizard: every field of the
 * application, the continue flags of the step pages, the region option lists
 * with their loads, and the request body. The wizard page owns it; the step
 * pages and their sections bind their controls to its fields.
 *
 * Fields are named by their path in the request body ("dataPemohonBadan.nib"),
 * or by a name of their own when the body does not carry them (the street
 * addresses, the "other" texts of the selects, the other-credit entries).
 */
class LinkageCreditVm : public QObject
{
    Q_OBJECT

public:
    enum class FieldKind { text, currency, date, selection };
    struct Field
    {
        const char *key;
        FieldKind kind;
    };
    // Every text and selection field, in the order of the application (the
    // domicile flag is the hundredth field).
    static const QList<Field> &fields();

    // The region levels a load asks for.
    static inline const QString kProvinsi = QStringLiteral("provinsi");
    static inline const QString kKota = QStringLiteral("kota");
    static inline const QString kKecamatan = QStringLiteral("kecamatan");
    static inline const QString kKelurahan = QStringLiteral("kelurahan");

    explicit LinkageCreditVm(QObject *parent = nullptr);
    ~LinkageCreditVm() override;

    // nullptr for a key that names no field of that kind.
    TextEditingController *text(const QString &key) const;
    OptionalTextNotifier *selection(const QString &key) const;
    BoolNotifier *alamatSaatIniSesuaiKtp() const { return m_alamatSaatIniSesuaiKtp; }

    bool isButtonDisabledStep(int page) const;
    bool isButtonDisabledStepOne() const { return isButtonDisabledStep(1); }
    bool isButtonDisabledStepTwo() const { return isButtonDisabledStep(2); }
    bool isButtonDisabledStepThree() const { return isButtonDisabledStep(3); }
    bool isButtonDisabledStepFour() const { return isButtonDisabledStep(4); }
    bool isButtonDisabledStepFive() const { return isButtonDisabledStep(5); }

    const OptionList &masterProvinsiList() const { return m_lists[Provinsi].options; }
    const OptionList &masterKotaList() const { return m_lists[Kota].options; }
    const OptionList &masterKecamatanList() const { return m_lists[Kecamatan].options; }
    const OptionList &masterKelurahanList() const { return m_lists[Kelurahan].options; }
    const OptionList &masterKotaListDomicile() const { return m_lists[KotaDomicile].options; }
    const OptionList &masterKecamatanListDomicile() const
    {
        return m_lists[KecamatanDomicile].options;
    }
    const OptionList &masterKelurahanListDomicile() const
    {
        return m_lists[KelurahanDomicile].options;
    }
    // While alamatSaatIniSesuaiKtp holds, the domicile is the identity-card
    // address: ticking copies every field and its lists, and each later edit
    // of an identity-card field is carried into its domicile twin.
    static const QList<std::pair<QString, QString>> &domicileTwinTexts();
    // True when the backend answered the level's last load (kKota, kKecamatan
    // or kKelurahan) with no region at all: its select has nothing to offer
    // and says so, unlike a list still waiting for the level above.
    bool answeredEmpty(const QString &kind, bool domicile) const;

    // The body of the application request.
    OrderedJsonObject toJson() const;

    // Empties the form for a new application (which may be sent again).
    void reset();
    // Anything typed or chosen, on any step, complete or not.
    bool hasInput() const;
    // The application was accepted: the form is finished.
    bool isSent() const { return m_sent; }
    // Before a step moves on: the shared lower region lists empty, the
    // provinces and every chosen value stay. Does not notify.
    void onContinue();
    void enableButton(int page);
    void disableButton(int page);

    // Loads one level of the shared region lists; an empty code is none.
    QCoro::Task<>
    apiGetMasterGeoList(QString kind, QString province, QString city, QString district);
    // The same for the owner's domicile lists (cities and below).
    QCoro::Task<>
    apiGetMasterGeoListDomicile(QString kind, QString province, QString city, QString district);

    // The application's analytics event and the page it is reported from.
    static inline const QString kEventName = QStringLiteral("Submit Kredit Linkage");
    static inline const QString kPageName =
        QStringLiteral("Form Pengajuan Kredit Linkage (Popup Confirmation)");

    // Sends the application as the form holds it now: the linkage pair (asked
    // for only when none is stored), the request, and on acceptance the
    // analytics event. The form is kept whatever the outcome. Once accepted,
    // the same form is never sent again: a later call answers with that
    // acceptance and makes no request.
    QCoro::Task<SubmissionOutcome> onSubmit();

    // Why the last region list (province, city, district or village) did not
    // load, and asking for it again; nothing after one that did.
    const std::optional<LoadFailure> &regionFailure() const { return m_regionFailure; }
    void retryRegionList();

Q_SIGNALS:
    void changed();
    // A region list did not load (see regionFailure).
    void regionListFailed();

private:
    enum ListId {
        Provinsi,
        Kota,
        Kecamatan,
        Kelurahan,
        KotaDomicile,
        KecamatanDomicile,
        KelurahanDomicile,
        ListCount
    };
    struct RegionList
    {
        OptionList options;
        // The request whose answer the options are; a later request's answer
        // replaces them, an earlier one's never does.
        quint64 filledBy = 0;
        // The options are an answer for this level, not a list emptied
        // because the level above changed.
        bool answered = false;
    };

    QCoro::Task<>
    loadLevel(QString kind, QString province, QString city, QString district, QList<int> levels);
    void apply(quint64 request, QList<int> levels, const OptionList &options);

    void copyKtpToDomicile();
    void followKtpSelection(const char *part);

    QJsonValue textValue(const char *key) const;
    QJsonValue selectionValue(const char *key) const;
    OrderedJsonObject address(const QString &prefix) const;
    OrderedJsonObject guarantor() const;

    QHash<QString, TextEditingController *> m_texts;
    QHash<QString, OptionalTextNotifier *> m_selections;
    BoolNotifier *m_alamatSaatIniSesuaiKtp;
    bool m_buttonDisabled[5] = {true, true, true, true, true};
    RegionList m_lists[ListCount];
    quint64 m_lastRequest = 0;
    bool m_sent = false;
    std::optional<LoadFailure> m_regionFailure;
    std::function<void()> m_regionRetry;
};
