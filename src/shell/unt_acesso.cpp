#include "shell/unt_acesso.h"

#include "data/config_ini.h"
#include "data/config_keys.h"
#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/ini_file.h"
#include "platform/base/user_settings.h"
#include "platform/db/error.h"
#include "platform/db/sql_query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mask_edit.h"
#include "shell/operator_password.h"
#include "shell/password_echo.h"
#include "shell/unt_operador_oficial.h"
#include "shell/version_chain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAbertura = QStringLiteral("Abertura");
const QString kAutorizacao = QStringLiteral("Abrir_Autorizacao");
const QString kSelectAll = QStringLiteral("SELECT * FROM OPERADOR");

QString acao()
{
    return DM ? DM->acao : QString();
}

} // namespace

TForm_acesso::TForm_acesso(QWidget* parent) : ui::Form(parent)
{
    buildWindow();
    FormCreate();
}

TForm_acesso::~TForm_acesso() = default;

std::function<void()>& TForm_acesso::terminateApplication()
{
    static std::function<void()> terminate = [] { QCoreApplication::exit(0); };
    return terminate;
}

QString TForm_acesso::Criptografia(const QString& text, int key)
{
    return shell::scramble(text, key);
}

QString TForm_acesso::chosenUser() const
{
    return ComboBox1->currentText();
}

void TForm_acesso::buildWindow()
{
    setObjectName(QStringLiteral("Form_acesso"));
    setCaption(QStringLiteral("QUIRANOVA - Sistema de Segurança"));

    LBL_NOME_TELA_LOGIN = new QLabel(QStringLiteral("ACESSO AO SISTEMA"), this);
    QFont heading = LBL_NOME_TELA_LOGIN->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    LBL_NOME_TELA_LOGIN->setFont(heading);
    LBL_NOME_TELA_LOGIN->setAlignment(Qt::AlignCenter);
    LBL_DATA = new QLabel(this);
    LBL_DATA->setAlignment(Qt::AlignCenter);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    MaskEdit2 = new ui::MaskEdit(this);
    shell::setPasswordEcho(MaskEdit2);

    btn_acesssar = new QPushButton(QStringLiteral("Acessar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    // Enter belongs to the fields' rules, not to a default button.
    btn_acesssar->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Operador:"), this), 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Senha....:"), this), 1, 0);
    fields->addWidget(MaskEdit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_acesssar);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LBL_NOME_TELA_LOGIN);
    layout->addWidget(LBL_DATA);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // A dialog of its rows' size (360 wide at least): nothing to drag
    // smaller, no row cut.
    const QMargins margins = layout->contentsMargins();
    layout->addStrut(360 - margins.left() - margins.right());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    keys().enterGoesTo(ComboBox1, MaskEdit2);
    keys().onEnter(MaskEdit2, [this] { btn_acesssarClick(); });
    // Closing the list, with or without a choice, goes on to the password.
    listPopup_ = ComboBox1->view()->parentWidget();
    listPopup_->installEventFilter(this);
    connect(btn_acesssar, &QPushButton::clicked, this, &TForm_acesso::btn_acesssarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm_acesso::BitBtn2Click);

    SQL_OPER = std::make_unique<db::SqlQuery>(DM->CONEX, kSelectAll);
}

void TForm_acesso::FormCreate()
{
    base::UserSettings settings(QStringLiteral("SOFTWARE\\Control Panel\\QNOVA_F"));
    shell::walkVersionChain(settings, [](const QString& text) { ui::showMessage(text); });
}

void TForm_acesso::formShow()
{
    LBL_DATA->setText(base::longDate(QDate::currentDate()));
    if (acao() == kAutorizacao) {
        LBL_NOME_TELA_LOGIN->setStyleSheet(QStringLiteral("color: red;"));
        LBL_NOME_TELA_LOGIN->setText(QStringLiteral("Autorização Temporária"));
    }
    if (!readOperators()) {
        ui::showMessage(
            QStringLiteral("Não existe ainda Usuários operadores do Sistema cadatrado, cadastre ao menos 1"));
        DM->CDS_OPER->close();
        DM->CDS_OPER->open();
        {
            TForm_operador cadastro(this);
            ui::showModal(&cadastro);
        }
        if (!readOperators())
            ui::showMessage(QStringLiteral(" Será necessário criar ao menos 1 usuário para Operar o Sistema"));
    }
    acesso_liberado = 0;
    ComboBox1->setFocus();
}

bool TForm_acesso::readOperators()
{
    QStringList users;
    SQL_OPER->setSql(kSelectAll);
    SQL_OPER->open();
    for (; !SQL_OPER->eof(); SQL_OPER->next())
        users << SQL_OPER->field(QStringLiteral("USUARIO")).asString();
    SQL_OPER->close();
    ComboBox1->clear();
    ComboBox1->addItems(users);
    ComboBox1->setCurrentIndex(users.isEmpty() ? -1 : 0);
    return !users.isEmpty();
}

void TForm_acesso::btn_acesssarClick()
{
    if (ComboBox1->currentIndex() < 0 || chosenUser().isEmpty())
        return;
    const int mon = data::cfg::readInt(base::IniFile(data::configIniPath()), data::cfg::MON);

    SQL_OPER->setSql(QStringLiteral("SELECT * FROM OPERADOR WHERE USUARIO = :USUARIO"));
    SQL_OPER->setString(QStringLiteral("USUARIO"), chosenUser());
    SQL_OPER->open();
    const bool found = !SQL_OPER->eof();
    const shell::OperatorRow row = found ? shell::OperatorRow::fromQuery(*SQL_OPER) : shell::OperatorRow{};
    SQL_OPER->close();

    const QString typed = MaskEdit2->text();
    const shell::PasswordCheck check = found ? shell::checkPassword(row.senha, typed) : shell::PasswordCheck{};
    if (!check.matches) {
        ++Tag;
        MaskEdit2->clear();
        MaskEdit2->setFocus();
        ui::showMessage(QStringLiteral("Senha Inválida!"));
        if (Tag >= 3) {
            if (acao() == kAbertura && terminateApplication())
                terminateApplication()();
            reject();
        }
        return;
    }

    if (check.legacy) {
        // Older scrambled value: replace it by a hash now that the password is known.
        try {
            db::SqlQuery update(DM->CONEX, QStringLiteral("UPDATE OPERADOR SET SENHA = :SENHA WHERE CODIGO = :CODIGO"));
            update.setString(QStringLiteral("SENHA"), shell::hashPassword(typed));
            update.setInt(QStringLiteral("CODIGO"), row.codigo);
            update.execute();
        } catch (const std::exception&) {
            // The login stands; the next one tries again.
        }
    }
    operador_ = row;
    acesso_liberado = 1;
    accept();
    if (mon == 1 && acao() != kAutorizacao) {
        DM->setActivityLogOperator(row.codigo);
        DM->GravarMonit(QStringLiteral("ENTROU NO PROGRAMA"), row.codigo);
    }
}

void TForm_acesso::BitBtn2Click()
{
    reject();
}

bool TForm_acesso::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == listPopup_)
        MaskEdit2->setFocus();
    return ui::Form::eventFilter(watched, event);
}
