/*
 * Runs one window in two modes that share the same widgets tree: a purge form and an employee
 * search. The constructor builds both areas and starts on the purge; mostrarEliminacao or
 * mostrarPesquisa then picks the mode and must be called before the window is shown, since
 * formShow reads pickerShown_. The purge validates, asks twice and hands the chosen index and
 * dates to purge::run. The search filters CDS_PESQVEND as the user types, and a pick is delivered
 * under the tag that the caller left in the session.
 */
#include "registers/staff/unt_eliminar.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/staff/purge_sql.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 712;
constexpr int kHeight = 320;
constexpr int kPurgeWidth = 435;

const QString kTodos = QStringLiteral("SELECT * FROM FUNCIONARIO ORDER BY AUTCOD_VDD");

} // namespace

std::function<void()>& TForm_eliminar::novoFuncionario()
{
    // A function-local static exists from its first use, whichever source file asks first. It is
    // empty until an opener is assigned, which Button3Click checks for.
    static std::function<void()> opener;
    return opener;
}

TForm_eliminar::TForm_eliminar(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_eliminar"));
    setCaption(QStringLiteral("QUIRANOVA - Eliminar Movimento"));
    buildPurge();
    buildPicker();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(purgeArea);
    layout->addWidget(Panel_pesvendedor);
    Panel_pesvendedor->hide();
    resize(kWidth, kHeight);
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
}

TForm_eliminar::~TForm_eliminar() = default;

void TForm_eliminar::buildPurge()
{
    purgeArea = new QWidget(this);
    auto* heading = new QLabel(QStringLiteral("ELIMINAÇÃO DE MOVIMENTOS ANTIGOS DO SISTEMA"), purgeArea);
    heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* atencao = new QLabel(QStringLiteral("ATENÇÃO"), purgeArea);
    atencao->setStyleSheet(QStringLiteral("font-weight: bold; color: red"));
    auto* aviso = new QLabel(
        QStringLiteral("A Eliminação de Movimentos ajuda a melhorar o desempenho em termos de velocidade pois são "
                       "menos dados a serem manipulados pelo programa, MAS... Somente faça isso com dados de "
                       "períodos que realmente não serão mais relevantes ter essas informações Registradas, pois ao "
                       "executar esse processo não tem como Retornar, exceto se tiver Backups para Restaurar que "
                       "tenha sido feito antes da Execução da Eliminação."),
        purgeArea);
    aviso->setWordWrap(true);
    auto* backup = new QLabel(QStringLiteral("Faça um Backup Antes de Exucatar esse Processo!"), purgeArea);
    backup->setStyleSheet(QStringLiteral("font-weight: bold"));
    ComboBox1 = new QComboBox(purgeArea);
    // The items go in table order, so the combo's current index can be passed to purge::run as the
    // kind without translation.
    ComboBox1->addItems(purge::entries());
    // No kind is preselected; Button1Click does nothing until the user has chosen one.
    ComboBox1->setCurrentIndex(-1);
    DateEdit1 = new ui::DateEdit(purgeArea);
    DateEdit2 = new ui::DateEdit(purgeArea);
    Button1 = new QPushButton(QStringLiteral("EXECUTAR"), purgeArea);
    // An auto-default button in a dialog can be pressed by Enter from another field, and this one
    // starts a deletion.
    Button1->setAutoDefault(false);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Entre:"), purgeArea));
    period->addWidget(DateEdit1);
    period->addWidget(new QLabel(QStringLiteral("E"), purgeArea));
    period->addWidget(DateEdit2);
    period->addStretch();
    auto* layout = new QVBoxLayout(purgeArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(atencao);
    layout->addWidget(aviso);
    layout->addWidget(backup);
    auto* kind = new QHBoxLayout;
    kind->addWidget(new QLabel(QStringLiteral("Eliminar:"), purgeArea));
    kind->addWidget(ComboBox1, 1);
    layout->addLayout(kind);
    layout->addWidget(new QLabel(QStringLiteral("PERÍODO QUE DESEJA ELIMINAR:"), purgeArea));
    layout->addLayout(period);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    layout->addStretch();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm_eliminar::buildPicker()
{
    Panel_pesvendedor = new QFrame(this);
    Panel_pesvendedor->setObjectName(QStringLiteral("Panel_pesvendedor"));
    Panel_pesvendedor->setFrameShape(QFrame::StyledPanel);
    auto* heading = new QLabel(QStringLiteral("PESQUISA FUNCIONÁRIOS"), Panel_pesvendedor);
    heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    Edit1 = new QLineEdit(Panel_pesvendedor);
    Button2 = new QPushButton(QStringLiteral("Mostrar Todos"), Panel_pesvendedor);
    Button3 = new QPushButton(QStringLiteral("NOVO"), Panel_pesvendedor);
    for (QPushButton* b : {Button2, Button3})
        b->setAutoDefault(false);

    // The dataset is set up but not opened here, so the grid has no rows until the user types a
    // name or asks for all of them.
    CDS_PESQVEND = std::make_unique<db::ClientDataSet>();
    CDS_PESQVEND->setConnection(&DM->CONEX);
    CDS_PESQVEND->setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIO"));
    CDS_PESQVEND->setReadOnly(true);
    DS_PESQVEND = new ui::DataSource(CDS_PESQVEND.get(), this);
    DBGrid1 = new ui::DBGrid(Panel_pesvendedor);
    DBGrid1->setDataSource(DS_PESQVEND);
    DBGrid1->setRowSelect(true);
    DBGrid1->setTitleSort(true);
    // Column order matters: abrirPesquisa retitles the column at index 1, the name, for callers
    // that want "FUNCIONÁRIO" there.
    DBGrid1->setColumns({{QStringLiteral("AUTCOD_VDD"), QStringLiteral("COD"), QStringLiteral("#000"), 50},
                         {QStringLiteral("NOME_VDD"), QStringLiteral("VENDEDOR"), {}, 220},
                         {QStringLiteral("CARGO_VDD"), QStringLiteral("CARGO/FUNLÇÃO"), {}, 120},
                         {QStringLiteral("END_VDD"), QStringLiteral("ENDEREÇO"), {}, 180},
                         {QStringLiteral("CIDADE_VDD"), QStringLiteral("CIDADE"), {}, 120}});

    auto* top = new QHBoxLayout;
    auto* hints = new QVBoxLayout;
    hints->addWidget(heading);
    hints->addWidget(new QLabel(QStringLiteral("Digite as inicias do nome"), Panel_pesvendedor));
    hints->addWidget(Edit1);
    hints->addWidget(new QLabel(QStringLiteral("( Vendedores, Gerentes, Diretores etc )"), Panel_pesvendedor));
    top->addLayout(hints, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addWidget(new QLabel(QStringLiteral("Enter ou Click duplo chama-o."), Panel_pesvendedor));
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(Panel_pesvendedor);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });
    // Down and Escape are tied to the search box having the focus: Down moves into the results,
    // Escape closes the window without delivering a pick.
    keys().map(
        Qt::Key_Down, [this] { DBGrid1->setFocus(); }, [this] { return Edit1->hasFocus(); });
    keys().map(
        Qt::Key_Escape, [this] { close(); }, [this] { return Edit1->hasFocus(); });
    keys().enterTakenBy(DBGrid1);
}

void TForm_eliminar::mostrarEliminacao()
{
    pickerShown_ = false;
    Panel_pesvendedor->hide();
    purgeArea->show();
    // A widget cannot be resized below its minimum width, so the minimum is cleared before
    // narrowing.
    setMinimumWidth(0);
    resize(kPurgeWidth, kHeight);
}

void TForm_eliminar::mostrarPesquisa(const QString& caption)
{
    pickerShown_ = true;
    // An empty caption keeps the one set by the constructor.
    if (!caption.isEmpty())
        setCaption(caption);
    purgeArea->hide();
    Panel_pesvendedor->show();
    resize(kWidth, kHeight);
}

void TForm_eliminar::formShow()
{
    // Shown for the purge, the focus stays where it is whatever an earlier
    // search left in the tag.
    if (!pickerShown_)
        return;
    // The search box takes the focus for these three callers; with another tag the focus stays
    // where the window put it.
    const QString tag = shell::session().pesq_tabela;
    if (tag == pesq_funcionario::FORM_VENDAS || tag == pesq_funcionario::FORM_FUNCIONARIO
        || tag == pesq_funcionario::FORM_PAGTO_FUNCIONARIO)
        Edit1->setFocus();
}

void TForm_eliminar::abrirPesquisa(const QString& tag, const QString& caption, bool columnFuncionario)
{
    // The tag is stored before the window is shown because it is read twice later: by formShow for
    // the focus and by DBGrid1DblClick to address the pick. It stays in the session after the
    // window closes.
    shell::session().pesq_tabela = tag;
    auto window = std::make_unique<TForm_eliminar>();
    window->mostrarPesquisa(caption);
    if (columnFuncionario)
        window->DBGrid1->setColumnTitle(1, QStringLiteral("FUNCIONÁRIO"));
    ui::showModal(window.get());
}

void TForm_eliminar::Button1Click()
{
    // Goes through the checks in order of cost to the user: a chosen kind, a usable period, then
    // two questions. Nothing reaches the database until both questions have been answered with
    // Yes.
    const int kind = ComboBox1->currentIndex();
    if (kind < 0)
        return;
    if (const QString refusal = purge::periodRefusal(DateEdit1->date(), DateEdit2->date()); !refusal.isEmpty()) {
        ui::message(refusal, shell::identity::caption, ui::Icon::Warning);
        return;
    }
    // Both questions offer No as the default answer, and anything other than Yes cancels.
    if (ui::message(QStringLiteral("Você já fez um backup antes de iniciar esse processo? Isso é fundamental caso "
                                   "se queira voltar a ter os dados. Se sim, prossiga"),
                    shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes) {
        ui::showMessage(QStringLiteral("Processo cancelado!"));
        return;
    }
    // Repeats the kind and the dates as displayed, so the user confirms the actual selection and
    // not just the idea of a purge.
    const QString question = QStringLiteral("Tem certeza que deseja eliminar esse tipo de movimento:\n\n")
        + ComboBox1->currentText() + QStringLiteral("\nPeríodo: ") + DateEdit1->text() + QStringLiteral(" À ")
        + DateEdit2->text();
    if (ui::message(question, shell::identity::caption, ui::Icon::Information, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes) {
        ui::showMessage(QStringLiteral("Processo cancelado! NADA FOI ELIMINADO."));
        return;
    }
    int found = 0;
    {
        // The inner block ends the wait cursor before a result message appears.
        ui::WaitCursor wait;
        try {
            found = purge::run(DM->CONEX, kind, DateEdit1->date(), DateEdit2->date());
        } catch (const std::exception&) {
            // -1 marks a failure, because a count is never negative. A count of 0 is still a
            // success and is reported as zero records.
            found = -1;
        }
    }
    if (found < 0) {
        ui::showMessage(QStringLiteral("Houve falha nesta tentativa de Elminação. Processo Cancelado!"));
        return;
    }
    ui::showMessage(QString::number(found) + QStringLiteral(" Registros foram Eliminados com Sucesso!"));
}

void TForm_eliminar::Edit1Change()
{
    // Runs on each change of the search text. Blank or all-space text closes the dataset and so
    // empties the grid, instead of matching every employee.
    const QString text = Edit1->text().trimmed();
    try {
        if (text.isEmpty()) {
            CDS_PESQVEND->close();
            return;
        }
        // The typed text is a literal prefix: quotes and pattern characters match themselves.
        const QString prefix = text.toUpper();
        // The predicate runs later, on each row, so it holds its own copy of the prefix. Typing
        // "jo" gives "JO", which accepts "JOSE" but not "MARIA JO"; the comparison is
        // case-sensitive, so a name stored in lower case is not found. Employees whose
        // CTRL_COMISSAO_VDD is not "SIM" are left out as well.
        CDS_PESQVEND->setFilterPredicate([prefix](db::ClientDataSet& rows) {
            return rows.fieldByName(QStringLiteral("NOME_VDD"))->asString().startsWith(prefix)
                && rows.fieldByName(QStringLiteral("CTRL_COMISSAO_VDD"))->asString() == QStringLiteral("SIM");
        });
        CDS_PESQVEND->setFiltered(true);
        // On a dataset that is already open, refresh applies the new prefix; a closed one, as
        // after blank text, has to be opened.
        if (!CDS_PESQVEND->isActive())
            CDS_PESQVEND->open();
        else
            CDS_PESQVEND->refresh();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_eliminar::Button2Click()
{
    try {
        // The filter left by a search is dropped first, or the full list would still be cut down
        // to the last prefix. Without it, employees with a CTRL_COMISSAO_VDD other than "SIM"
        // appear too. The search text is left alone, so the next keystroke filters again.
        CDS_PESQVEND->setFiltered(false);
        CDS_PESQVEND->setFilterPredicate({});
        CDS_PESQVEND->close();
        CDS_PESQVEND->setCommandText(kTodos);
        CDS_PESQVEND->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_eliminar::Button3Click()
{
    // The picker closes before the employee register opens, and no pick is delivered to the
    // caller. The test matters because calling an empty std::function throws.
    close();
    if (novoFuncionario())
        novoFuncionario()();
}

void TForm_eliminar::DBGrid1DblClick()
{
    // Collects the picked row as text before the window closes. With no open or no matching rows,
    // both keys are still present but empty, so the receiver gets the same set of keys in either
    // case.
    QHash<QString, QString> values;
    if (CDS_PESQVEND->isActive() && !CDS_PESQVEND->isEmpty()) {
        db::Field* codigo = CDS_PESQVEND->fieldByName(QStringLiteral("AUTCOD_VDD"));
        // Pads the code to three digits: 7 becomes "007", while 1234 stays "1234". A null code
        // becomes an empty string and not "000".
        values.insert(QStringLiteral("AUTCOD_VDD"),
                      codigo->isNull() ? QString()
                                       : QStringLiteral("%1").arg(codigo->asInteger(), 3, 10, QLatin1Char('0')));
        values.insert(QStringLiteral("NOME_VDD"), CDS_PESQVEND->fieldByName(QStringLiteral("NOME_VDD"))->asString());
    } else {
        values.insert(QStringLiteral("AUTCOD_VDD"), QString());
        values.insert(QStringLiteral("NOME_VDD"), QString());
    }
    const shell::pick::PickedRow row(values);
    // Closes first, then delivers, so whatever the receiver does happens after the picker was told
    // to close. The values were copied above and no longer depend on the dataset.
    close();
    try {
        shell::pick::deliver(shell::pick::Tag{shell::session().pesq_tabela, {}}, row);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
