#pragma once

#include "partner_form.h"

#include "app/components/shared/select/option_list.h"
#include "utils/ordered_json_object.h"

#include <QObject>

#include <QCoro/QCoroTask>

class OptionalTextNotifier;
class TextEditingController;

// What tells the two co-lending pages apart: the loan kind and how it is named.
struct ColendingTwin
{
    QString titleKey;        // page title and heading
    QString activeKey;       // the sidebar item
    QString jenisPinjaman;   // the loan kind sent
    QString coLendingType;   // the analytics property
    QString eventIndividu;   // analytics event of an individual's request
    QString eventBisnisUnit; // analytics event of a business unit's request
    QString pageName;        // analytics page

    static const ColendingTwin &denganJaminan();
    static const ColendingTwin &tanpaJaminan();
};

/*
 * One co-lending page's two forms, an individual's and a business unit's,
 * whose entries live side by side while the user switches between them, and
 * their submission. The page owns it. Every submission asks for a new
 * co-lending signature and token first.
 */
class CoLendingVM : public PartnerFormVm
{
    Q_OBJECT

public:
    static inline const QString kBorrowerIndividu = QStringLiteral("Individu");
    static inline const QString kBorrowerBadanUsaha = QStringLiteral("Badan Usaha");

    const ColendingTwin &twin() const { return m_twin; }

    TextEditingController *namaLengkapController() const { return m_namaLengkap; }
    TextEditingController *emailController() const { return m_email; }
    TextEditingController *nomorPonselController() const { return m_nomorPonsel; }
    TextEditingController *namaPerusahaanController() const { return m_namaPerusahaan; }
    TextEditingController *namaPicController() const { return m_namaPic; }
    OptionalTextNotifier *jabatanPicNotifier() const { return m_jabatanPic; }
    TextEditingController *emailPicController() const { return m_emailPic; }
    TextEditingController *nomorPonselPicController() const { return m_nomorPonselPic; }
    TextEditingController *nilaiPengajuanIndividuController() const { return m_nilaiIndividu; }
    TextEditingController *nilaiPengajuanBisnisUnitController() const { return m_nilaiBisnisUnit; }
    OptionalTextNotifier *tipePemohon() const { return m_tipePemohon; }
    const OrderedJsonObject &individuData() const { return m_individuData; }
    const OrderedJsonObject &bisnisUnitData() const { return m_bisnisUnitData; }

    // The applicant types, named and valued by their translated texts.
    static OptionList getPeriodePembayaran();
    static QString individuText();
    static QString badanUsahaText();
    static OptionList positionOptions();
    bool isIndividu() const;

    void setTipePemohon(const QString &type);
    // Empties both forms and goes back to the individual type.
    void reset();
    // The applicant type alone is no input: it starts chosen.
    bool hasInput() const override;

    QCoro::Task<SubmissionOutcome> submit() override;

protected:
    CoLendingVM(const ColendingTwin &twin, QObject *parent);

private:
    // The typed fields of both forms.
    QList<TextEditingController *> textFields() const;

    const ColendingTwin &m_twin;
    TextEditingController *m_namaLengkap;
    TextEditingController *m_email;
    TextEditingController *m_nomorPonsel;
    TextEditingController *m_namaPerusahaan;
    TextEditingController *m_namaPic;
    OptionalTextNotifier *m_jabatanPic;
    TextEditingController *m_emailPic;
    TextEditingController *m_nomorPonselPic;
    TextEditingController *m_nilaiIndividu;
    TextEditingController *m_nilaiBisnisUnit;
    OptionalTextNotifier *m_tipePemohon;
    OrderedJsonObject m_individuData;
    OrderedJsonObject m_bisnisUnitData;
};

class CoLendingDenganJaminanVM : public CoLendingVM
{
    Q_OBJECT

public:
    explicit CoLendingDenganJaminanVM(QObject *parent = nullptr)
        : CoLendingVM(ColendingTwin::denganJaminan(), parent)
    {}
};

class CoLendingTanpaJaminanVM : public CoLendingVM
{
    Q_OBJECT

public:
    explicit CoLendingTanpaJaminanVM(QObject *parent = nullptr)
        : CoLendingVM(ColendingTwin::tanpaJaminan(), parent)
    {}
};
