#pragma once
// The checks the closing runs before a sale goes to the commit, as functions
// of what was typed and chosen. A check that refuses says why and which field
// the operator corrects; the window shows the text and puts the focus there.

#include "platform/base/money.h"

#include <QString>

#include <array>
#include <optional>

namespace closing::rules {

// The field a refusal sends the operator to.
enum class Field {
    None,
    Entry, // the payment panel's first field
    Customer, // CODCLI_GERAL
    Cash, // C_DINHEIRO
    ChequeButton, // BTN_CHEQUE
    CrediarioInstalments, // CMB_PARC_CRED
    CrediarioEntry, // Edit_vlrent
    CrediarioChequeButton, // BTN_CHEQUE_CRED
    CrediarioPartCard, // Cmb_cartao[part]
    CrediarioPlan, // img_calc_parc2
    MultipleChequeButton, // BTN_CHEQUE_MULT
    MultiplePartCard, // Cmb_cartao_MULT[part]
    MultipleEntry, // c_entrada_multipag
    Card, // cmb_cartao
    CardInstalments, // CMB_PAR_CARTAO
    OrderNumber, // ed_pedido
};

struct Refusal {
    QString text;
    Field field = Field::None;
    int part = 0; // the payment part of a part field
    QString title; // the message's title; empty: the program's caption
};
using Check = std::optional<Refusal>;

// The settings ask a salesperson on every sale ("VD").
Check sellerRefusal(bool sellerRequired, const QString& vendedor);
// The settings ask a customer on every sale ("ID_CLIENTE").
Check customerRefusal(bool customerRequired, const QString& nomeCliente);
// The selling screen's discount and the sale code handed over must be numbers.
Check handOverRefusal(bool discountIsNumber, bool codeIsNumber);
// A typed order number (it names the sale's cheques, card slips and
// receivables) is a whole number above 0; empty takes the sale's code.
Check orderNumberRefusal(const QString& pedido);
// The entry can never exceed the sale's total.
Check entryRefusal(base::Currency total, double entrada);

// A customer has credit for amountToFinance: no limit, or enough left.
Check creditRefusal(bool semLimite, double saldo, double amountToFinance);

Check cashRefusal(double dinheiro, base::Currency total);
Check chequeRefusal(bool chequesGiven);
// The cheques to be written must pay the part the sale takes in cheques (to
// the cent); a list generated before an amount changed does not.
Check chequeSumRefusal(double soma, double parte, Field field);

struct CrediarioInput {
    bool instalmentsChosen = false;
    QString cliente; // the customer code as typed ("0": none)
    double financedTotal = 0; // Edit_total: crediário and its entry
    double entrada = 0;
    std::array<double, 3> parts{}; // the other parts (C_VLR_RESTO)
    std::array<bool, 3> partChosen{}; // each part's form and instalments chosen
    base::Currency total; // the sale's total
    bool semLimite = false;
    double saldo = 0; // the customer's available credit
    bool chequeAsked = false; // the first part is paid with cheques
    bool chequesGiven = false;
    bool planGenerated = false; // the instalment list holds rows
};
Check crediarioRefusal(const CrediarioInput& in);

struct MultipleInput {
    bool chequeAsked = false;
    bool chequesGiven = false;
    std::array<double, 4> parts{};
    std::array<bool, 4> partChosen{};
    double entrada = 0;
    base::Currency total;
};
Check multipleRefusal(const MultipleInput& in);

Check cardRefusal(bool cardChosen, bool instalmentsChosen);

struct RotatingInput {
    QString cliente; // as typed ("0": none)
    int dueDay = 0; // the customer's due day
    double valor = 0; // the amount taken on the account
    bool semLimite = false;
    double saldo = 0;
};
Check rotatingRefusal(const RotatingInput& in);

// A salesperson looked up with a discount limit may not give more than it,
// unless a temporary authorization allows it.
Check discountRefusal(bool sellerLookedUp, double sellerLimit, double percent, double authorizedLimit);

} // namespace closing::rules
