#pragma once

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CustomCheckbox;
class Datepicker2;
class InputCurrency;
class LinkageCreditVm;
class QVBoxLayout;

/*
 * The form sections of the linkage credit wizard's first two steps. Each one
 * binds its controls to the fields of the wizard's LinkageCreditVm (every
 * control's objectName is the field's key) and follows it when it notifies.
 * A section keeps only display flags of its own; they start afresh each time
 * its step is shown, while the values live on in the form state.
 */
class LinkageCreditSection : public QWidget
{
    Q_OBJECT

protected:
    LinkageCreditSection(LinkageCreditVm *vm, const QString &prefix, QWidget *parent);

    // The section's text for a short key.
    QString copy(const QString &key) const;
    void addTitle(const QString &title);
    void addRow(QWidget *left, QWidget *right);
    // A field's parameters: label and hint from the short key, bound to the field.
    Input::Params inputParams(const QString &key,
                              const QString &labelKey,
                              Input::KeyboardType keyboard,
                              bool required = true) const;
    Input *addInput(const Input::Params &params, const QString &key);
    Input *addInput(const QString &key,
                    const QString &labelKey,
                    Input::KeyboardType keyboard,
                    bool required = true);
    // A number field with a length rule: an identity number (16 digits) or a
    // tax number (15 or 16).
    Input *addDigits(const QString &key, const QString &labelKey, int minLength, int maxLength);
    Select *addSelect(const QString &key,
                      const QString &labelKey,
                      const QStringList &options,
                      std::function<void(const std::optional<QString> &)> onChanged = {});
    // The terms of a contract document (a purchase order, an invoice) under base:
    // its number, its value, and the project's work and payment periods.
    void
    addContractTerms(const QString &base, const QString &valueKey, const QString &valueLabelKey);
    // Follows the form state after it changed.
    virtual void rebuild() {}

    LinkageCreditVm *m_vm;
    QString m_prefix;
    QVBoxLayout *m_column;
};

// Tax number, name, owner, sector, legal form and income of the business.
class DataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    static const QStringList &bidangUsahaOptions();

    explicit DataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);

private:
    void rebuild() override;

    // The sector last chosen here; the name of an "other" sector is asked for
    // only after a choice made on this visit.
    std::optional<QString> m_lastSector;
    Input *m_namaBidangUsaha;
};

// Deeds, registration, telephone and e-mail of the business.
class SecondDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    explicit SecondDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);

private:
    // The last amendment is optional until either of its numbers holds text.
    bool m_required = false;
    Input *m_akta;
    Input *m_sk;
};

// One of the business's other credit facilities (1 or 2).
class OtherCreditSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    OtherCreditSubsection(LinkageCreditVm *vm, int entry, QWidget *parent = nullptr);

private:
    void fieldEdited();

    // The entry is optional until one of its three fields holds text.
    bool m_required = false;
    Input *m_nama;
    InputCurrency *m_total;
    Input *m_sisa;
};

/*
 * An address with the province, city, district and village cascade: the
 * office address, the owner's identity-card address, the owner's domicile
 * (which has lists of its own and a box that copies the identity-card address
 * and locks the fields) and the individual guarantor's address. After its first frame it reloads
 * the lists that its chosen values need.
 */
class RegionAddressSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    enum class Kind { kantor, sesuaiKtp, saatIni, penjamin };

    RegionAddressSubsection(LinkageCreditVm *vm, Kind kind, QWidget *parent = nullptr);

    bool isLocked() const { return m_locked; }

private:
    void rebuild() override;
    void reloadChosenLists();
    void provinceChosen(const std::optional<QString> &value);
    void cityChosen(const std::optional<QString> &value);
    void districtChosen(const std::optional<QString> &value);
    void load(const QString &level, const QString &city, const QString &district);
    void domicileTicked(bool value);
    // A region list did not load: why, with a retry, once per window.
    void tellFailure();
    QString chosen(const char *part) const;
    QString path(const char *part) const;

    Kind m_kind;
    QString m_base;
    bool m_locked = false;
    CustomCheckbox *m_sameAsKtp = nullptr;
    Select *m_provinsi;
    Select *m_kota;
    Select *m_kecamatan;
    Select *m_kelurahan;
    QList<Input *> m_texts;
};

// Name, identity and tax numbers, telephone and e-mail of the owner.
class OwnerDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    explicit OwnerDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);
};

// Gender, birth, marital status, education, occupation and position of the owner.
class SecondOwnerDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    // The latest birth date offered: 1 January of the year seventeen years back.
    static QDate lastBirthDate();

    explicit SecondOwnerDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);

private:
    void rebuild() override;

    Datepicker2 *m_tanggalLahir;
};

// --- the credit asked for, and the project behind it ---

// Kind, purpose, amount, term and repayment of the credit.
class CreditApplicationDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    explicit CreditApplicationDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);

private:
    void showOtherNames();

    // An "other" kind or purpose is named only after it was chosen on this
    // visit; a new visit starts with both names left out.
    bool m_otherKindHidden = true;
    bool m_otherPurposeHidden = true;
    Input *m_namaJenis;
    Input *m_namaTujuan;
};

// The contract, work order or purchase order of the project.
class PurchaseOrderDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    explicit PurchaseOrderDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);
};

// The invoice of the project.
class InvoiceDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    explicit InvoiceDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);
};

// --- collateral and guarantor ---

// The kind of collateral and its description.
class CollateralDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    explicit CollateralDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);

private:
    // The name of an "other" collateral is asked for only after it was chosen here.
    bool m_otherHidden = true;
    Input *m_namaAgunan;
};

/*
 * The choice between an individual and a business guarantor. It reports the
 * kind to the page, which shows that kind's sections: on each choice, and
 * after its first frame for a kind chosen on an earlier visit.
 */
class GuarantorDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    using ShowGuarantor = std::function<void(bool showIndividu, bool showBusiness)>;

    GuarantorDataSubsection(LinkageCreditVm *vm,
                            ShowGuarantor showGuarantor,
                            QWidget *parent = nullptr);

private:
    void report(const std::optional<QString> &kind);

    ShowGuarantor m_showGuarantor;
};

// Identity data of an individual guarantor.
class IndividualGuarantorDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    explicit IndividualGuarantorDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);

private:
    void rebuild() override;

    Datepicker2 *m_tanggalLahir;
};

// A business guarantor: name, legal form, tax number and description.
class BusinessGuarantorDataSubsection : public LinkageCreditSection
{
    Q_OBJECT

public:
    explicit BusinessGuarantorDataSubsection(LinkageCreditVm *vm, QWidget *parent = nullptr);

private:
    // The name of an "other" legal form is asked for only after it was chosen here.
    bool m_otherShown = false;
    Input *m_namaJenis;
};
