/*
 * Shows the company's single EMPRESA row for editing, through the shared DM->CDS_LOJA dataset. The
 * constructor builds the bound edits from small column tables and hands Save, Cancel and Help to
 * the base window, while Alter has its own handler because it edits the row or creates it. The
 * dataset is unlocked by Alter and locked again after a save or a cancel. The interest type and
 * the state list are not bound, so handlers carry their values into the row. Saving passes the row
 * on to shell::company(), and closing reads the stored values back from the database into the same
 * object.
 */
#include "shell/unt_form_cloja.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "shell/company_data.h"
#include "shell/program_identity.h"
#include "shell/tax_number.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One label and edit pair. The column also becomes the edit's object name and its key in campos,
// so it must be unique across the tables below: a repeated column would replace the earlier edit
// in the map. With enterMovesOn false, the edit is handed to keys().enterTakenBy().
struct Campo {
    const char* caption;
    const char* column;
    bool enterMovesOn;
};

// The bound fields in screen order.
constexpr Campo kCampos[] = {
    {"CÓDIGO", "AUTCOD_EMP", false},
    {"NOME DE FANTASIA", "NOME_FANT_EMP", true},
    {"RAZÃO SOCIAL", "NOME_RAZAO_EMP", true},
    {"ENDEREÇO", "END_EMP", true},
    {"COMPLEMENTO", "COMPL_EMP", true},
    {"BAIRRO", "BAIRRO_EMP", true},
    {"CIDADE", "CIDADE_EMP", true},
    {"UF", "UF_EMP", true},
    {"CEP", "CEP_EMP", true},
    {"CNPJ/CPF", "CNPJ_EMP", true},
    {"INSCRIÇÃO ESTAUDUAL", "INSC_EST_EMP", true},
    {"INSCRIÇÃO MUNICIPAL", "INSC_MUN_EMP", true},
    {"PROPRIETÁRIO( administrador )", "PROPRI_EMP", true},
    {"DIRETOR", "DIRETOR_EMP", true},
    {"FONE 1", "FONE1_EMP", true},
    {"FONE 2", "FONE2_EMP", true},
    {"SITE", "SITE_EMP", true},
    {"E_MAIL", "E_MAIL_EMP", true},
};

constexpr Campo kPadroes[] = {
    {"Cidade Padrão..............:", "CIDADE_PADRAO_EMP", true},
    {"Bairro Padrão...............:", "BAIRRO_PADRAO_EMP", true},
    {"Estado(UF) Padrão..:", "UF_PADRAO_EMP", true},
    {"CEP Padrão..:", "CEP_PADRAO_EMP", true},
};

// Both pairs go on row 0 of their grid. A third entry would need the note's column span widened.
constexpr Campo kComissoes[] = {
    {"Comissão P/ Vendas à vista.:", "COMIS_PADRAO_AV", true},
    {"Comissão P/ Vendas A Prazo", "COMIS_PADRAO_AP", true},
};

// Plain ASCII, so fromLatin1 is enough here; the captions above hold accents and go through
// fromUtf8.
const char* const kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Reads DM on each call, so the data module and its CDS_LOJA must exist before this window is
// created and for as long as it is used.
db::ClientDataSet& loja()
{
    return *DM->CDS_LOJA;
}

} // namespace

TForm_loja::TForm_loja(QWidget* parent) : shell::RegisterWindow(parent)
{
    setObjectName(QStringLiteral("Form_loja"));
    setCaption(QStringLiteral("QUIRANOVA - CADASTRO DA EMPRESA"));
    DS_LOJA = new ui::DataSource(DM->CDS_LOJA.get(), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("DADOS CADASTRAIS DA EMPRESA"), this));

    // Must exist before the loop over kCampos, because addEdit places it next to the UF_EMP edit.
    ComboBox1 = new QComboBox(this);
    for (const char* uf : kEstados)
        ComboBox1->addItem(QString::fromLatin1(uf));
    // Qt selects the first item added to an empty list. Without this reset AC would appear chosen,
    // whatever state the record holds.
    ComboBox1->setCurrentIndex(-1);

    // The label takes the given column and the edit the next one, so callers pass even column
    // numbers. The parent argument keeps label and edit inside the right group box.
    auto addEdit = [this](QGridLayout* grid, int row, int column, const Campo& campo, QWidget* parent) {
        grid->addWidget(new QLabel(QString::fromUtf8(campo.caption), parent), row, column);
        auto* edit = new ui::DBEdit(parent);
        edit->setObjectName(QString::fromLatin1(campo.column));
        edit->bind(DS_LOJA, QString::fromLatin1(campo.column));
        if (edit->objectName() == QStringLiteral("UF_EMP")) {
            // The state list sits beside the field it fills.
            auto* cell = new QHBoxLayout;
            cell->addWidget(edit);
            cell->addWidget(ComboBox1);
            grid->addLayout(cell, row, column + 1);
        } else {
            grid->addWidget(edit, row, column + 1);
        }
        campos.insert(QString::fromLatin1(campo.column), edit);
        if (!campo.enterMovesOn)
            keys().enterTakenBy(edit);
        return edit;
    };

    auto* dados = new QGridLayout;
    int index = 0;
    for (const Campo& campo : kCampos) {
        // Two pairs per row: BAIRRO_EMP has index 5, so it lands on row 5 / 2 = 2 with its label
        // in column (5 % 2) * 2 = 2 and its edit in column 3.
        addEdit(dados, index / 2, (index % 2) * 2, campo, this);
        ++index;
    }
    layout->addLayout(dados);
    // Works only after the loop has filled campos. value() gives null for an unknown key, so this
    // name has to match the one in kCampos.
    DBEdit9 = campos.value(QStringLiteral("CNPJ_EMP"));
    ui::onEnter(DBEdit9, [this] { DBEdit9Enter(); });
    ui::onExit(DBEdit9, [this] { DBEdit9Exit(); });

    auto* padroes = new QGroupBox(QStringLiteral("Padrão para o Cadastro de Clientes"), this);
    auto* padroesGrid = new QGridLayout(padroes);
    index = 0;
    for (const Campo& campo : kPadroes) {
        addEdit(padroesGrid, index / 2, (index % 2) * 2, campo, padroes);
        ++index;
    }
    layout->addWidget(padroes);

    auto* comissoes = new QGroupBox(QStringLiteral("Padrão para Comissão por Produto (Varejo)"), this);
    auto* comissoesGrid = new QGridLayout(comissoes);
    index = 0;
    for (const Campo& campo : kComissoes) {
        addEdit(comissoesGrid, 0, index * 2, campo, comissoes);
        ++index;
    }
    auto* nota = new QLabel(QStringLiteral("Usar somente se for pagar comissões por produto, descartando o índice "
                                           "do Cadastro de Vendedor."),
                            comissoes);
    nota->setWordWrap(true);
    // Spans four columns, the width of the two label and edit pairs above it.
    comissoesGrid->addWidget(nota, 1, 0, 1, 4);
    layout->addWidget(comissoes);

    auto* juros = new QGroupBox(QStringLiteral("Controle de Juros Cobrados"), this);
    auto* jurosGrid = new QGridLayout(juros);
    addEdit(jurosGrid, 0, 0, {"Taxa de Juros Mensal:", "TX_JUROS", false}, juros);
    jurosGrid->addWidget(new QLabel(QStringLiteral("%"), juros), 0, 2);
    jurosGrid->addWidget(new QLabel(QStringLiteral("Juros será cobrado ao mês como:"), juros), 1, 0);
    // Not bound to TIPO_JUR: formShow sets the pair from the row and beforeSave writes the choice
    // back. Sharing one parent makes them exclude each other.
    RB_JUROS_SIMPLES = new QRadioButton(QStringLiteral("Juros Simples"), juros);
    RB_JUROS_COMPOSTO = new QRadioButton(QStringLiteral("Juros Composto"), juros);
    jurosGrid->addWidget(RB_JUROS_SIMPLES, 1, 1);
    jurosGrid->addWidget(RB_JUROS_COMPOSTO, 1, 2);
    layout->addWidget(juros);

    auto* regime = new QGroupBox(QStringLiteral("Regime Tributário da Empresa"), this);
    auto* regimeLayout = new QHBoxLayout(regime);
    DBComboBox1 = new ui::DBComboBox(regime);
    DBComboBox1->setItems({QStringLiteral("Simples Nacional"), QStringLiteral("Tributação Normal")});
    DBComboBox1->bind(DS_LOJA, QStringLiteral("REG_EMP"));
    keys().enterTakenBy(DBComboBox1);
    regimeLayout->addWidget(DBComboBox1);
    layout->addWidget(regime);

    auto* buttons = new QHBoxLayout;
    btn_novo = new QPushButton(QStringLiteral("&ALTERAR"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR"), this);
    btn_cancelar = new QPushButton(QStringLiteral("&CANCELAR"), this);
    btn_ajuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    for (QPushButton* button : {btn_novo, BTN_SALVAR, btn_cancelar, btn_ajuda}) {
        // In a Qt dialog an auto-default button answers Enter. Switching that off leaves Enter to
        // the fields.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // ALTERAR edits the single row (or makes it): not the base's New.
    connect(btn_novo, &QPushButton::clicked, this, [this] { btn_novoClick(); });
    // activated comes only from a choice by the user, so setting the index in code never writes to
    // the row.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Select(); });
    // The buttons must already exist here. The null entries include the places for New and Delete,
    // which this window does not offer.
    setRegister(loja(), {nullptr, BTN_SALVAR, btn_cancelar, nullptr, btn_ajuda, nullptr, nullptr});
}

TForm_loja::~TForm_loja() = default;

// edit is tested first, so (1, 1) counts as editing, and (0, 0) leaves the buttons as they are. A
// call before the buttons are created returns at once.
void TForm_loja::ativa_btn(int edit, int browse)
{
    if (!btn_novo)
        return;
    if (edit == 1) {
        btn_novo->setEnabled(false);
        BTN_SALVAR->setEnabled(true);
        btn_cancelar->setEnabled(true);
    } else if (browse == 1) {
        btn_novo->setEnabled(true);
        BTN_SALVAR->setEnabled(false);
        btn_cancelar->setEnabled(false);
    }
}

void TForm_loja::formShow()
{
    // Only the value 1 means simple interest. Any other number, or a closed dataset, selects
    // compound.
    const bool simples = loja().isActive() && loja().fieldByName(QStringLiteral("TIPO_JUR"))->asInteger() == 1;
    (simples ? RB_JUROS_SIMPLES : RB_JUROS_COMPOSTO)->setChecked(true);
    // An edit left pending at the last closing is saved or discarded here.
    if (isEditing())
        ativa_btn(1, 0);
    campos.value(QStringLiteral("NOME_FANT_EMP"))->setFocus();
}

void TForm_loja::btn_novoClick()
{
    // Has to come first: the dataset is kept read-only between edits, and both append() and edit()
    // below change its state.
    loja().setReadOnly(false);
    ativa_btn(1, 0);
    if (loja().isEmpty()) {
        loja().append();
        // The table's single row.
        loja().fieldByName(QStringLiteral("AUTCOD_EMP"))->setAsInteger(1);
    } else {
        loja().edit();
    }
    // Typing goes into the record's first field, as in the other registers.
    campos.value(QStringLiteral("NOME_FANT_EMP"))->setFocus();
}

void TForm_loja::BTN_SALVARClick()
{
    salvar();
}

void TForm_loja::beforeSave()
{
    // A save can arrive with no edit open, for example when only a radio button was changed. The
    // row must be in edit state before TIPO_JUR is written.
    if (!isEditing())
        loja().edit();
    loja().fieldByName(QStringLiteral("TIPO_JUR"))->setAsInteger(RB_JUROS_SIMPLES->isChecked() ? 1 : 0);
}

// The dataset is locked again, then the saved row is copied to the company data before
// notifyChanged(), so that listeners find the new values. The message comes last, when all of that
// is done.
void TForm_loja::afterSave(bool)
{
    loja().setReadOnly(true);
    shell::company().takeFrom(loja());
    shell::company().notifyChanged();
    ui::message(QStringLiteral("Dados Gravados com Sucesso!"), shell::identity::caption);
}

void TForm_loja::btn_cancelarClick()
{
    cancelar();
}

// Closes what btn_novoClick opened: the row goes back to read-only.
void TForm_loja::afterCancel()
{
    loja().setReadOnly(true);
}

// The main window gets the company values as the database holds them: an
// edit left unsaved must not change the address on receipts or the interest
// rate charged.
void TForm_loja::formClose()
{
    // No call to the base: an unsaved edit stays pending for the next opening.
    if (!loja().isActive() || loja().isEmpty())
        return;
    // AUTCOD_EMP is itself an editable field, so during an edit the row is looked up by the value
    // it had before. A newly appended row has no such value.
    const QVariant key = isEditing() ? loja().fieldByName(QStringLiteral("AUTCOD_EMP"))->oldValue()
                                     : loja().fieldByName(QStringLiteral("AUTCOD_EMP"))->value();
    if (!key.isValid())
        return; // a row never saved: nothing to hand over
    db::SqlQuery saved(DM->CONEX,
                       QStringLiteral("SELECT END_EMP, BAIRRO_EMP, CIDADE_EMP, UF_EMP, FONE1_EMP, "
                                      "TIPO_JUR, TX_JUROS FROM EMPRESA WHERE AUTCOD_EMP = :CODIGO"));
    saved.setParam(QStringLiteral("CODIGO"), key);
    saved.open();
    if (saved.eof())
        return;
    // A reference to the shared object. Only the members assigned below are renewed; the others
    // keep what they had.
    shell::CompanyData& company = shell::company();
    company.end_emp = saved.field(QStringLiteral("END_EMP")).asString();
    company.bairro_emp = saved.field(QStringLiteral("BAIRRO_EMP")).asString();
    // City and state are joined as one text: "Recife" and "PE" give "Recife/PE". The slash is
    // added even when both are empty.
    company.cidade_uf_emp =
        saved.field(QStringLiteral("CIDADE_EMP")).asString() + u'/' + saved.field(QStringLiteral("UF_EMP")).asString();
    company.fone_emp = saved.field(QStringLiteral("FONE1_EMP")).asString();
    company.tipo_jur = saved.field(QStringLiteral("TIPO_JUR")).asInt();
    company.tx_juros = saved.field(QStringLiteral("TX_JUROS")).asDouble();
}

// Choosing a state writes it into UF_EMP, starting an edit if none is open. If the edit is
// refused, the row stays as it was. Focus moves on to CEP_EMP in both cases.
void TForm_loja::ComboBox1Select()
{
    if (isEditing() || DS_LOJA->edit())
        loja().fieldByName(QStringLiteral("UF_EMP"))->setAsString(ComboBox1->currentText());
    campos.value(QStringLiteral("CEP_EMP"))->setFocus();
}

// Counterpart of DBEdit9Exit. The mask is held by the field and by the edit, so both have to be
// cleared.
void TForm_loja::DBEdit9Enter()
{
    // Bare digits while typing.
    loja().fieldByName(QStringLiteral("CNPJ_EMP"))->setEditMask(QString());
    DBEdit9->setEditMask(QString());
}

// The check supplies both the verdict and the mask, and the mask is applied even to a number that
// fails. After a failure focus returns to the edit, where DBEdit9Enter removes the mask again for
// typing.
void TForm_loja::DBEdit9Exit()
{
    const shell::TaxNumberCheck check = shell::checkTaxNumberField(DBEdit9->text());
    loja().fieldByName(QStringLiteral("CNPJ_EMP"))->setEditMask(check.editMask);
    DBEdit9->setEditMask(check.editMask);
    if (!check.valid) {
        DBEdit9->setFocus();
        ui::message(check.error, shell::identity::caption);
    }
}

void TForm_loja::btn_ajudaClick()
{
    ajuda();
}
