#include "shell/toolbar.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace shell {

namespace {

// Sixteen cells and the gaps between the panels fit a 1366-px screen; a
// caption longer than its cell takes two lines.
constexpr int kCell = 80; // width of one picture with its caption
constexpr int kPicture = 48;
constexpr int kCaptionHeight = 30;
constexpr int kPanelHeight = 4 + kPicture + 2 + kCaptionHeight + 2;

QPixmap pictureFor(int icon, bool highlighted)
{
    const QIcon standard = QApplication::style()->standardIcon(QStyle::StandardPixmap(icon));
    QPixmap pixmap(kPicture, kPicture);
    pixmap.fill(highlighted ? QColor(255, 255, 225) : Qt::transparent);
    QPainter painter(&pixmap);
    standard.paint(&painter, QRect(6, 6, kPicture - 12, kPicture - 12));
    if (highlighted) {
        painter.setPen(QColor(0, 90, 160));
        painter.drawRect(0, 0, kPicture - 1, kPicture - 1);
    }
    return pixmap;
}

QFrame* makePanel(QWidget* parent, const char* name, int width)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedSize(width, kPanelHeight);
    panel->setMouseTracking(true);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0, 64, 128));
    panel->setPalette(palette);
    return panel;
}

} // namespace

Toolbar::Toolbar(QWidget* parent, std::function<void(const QString&)> onClick)
    : QObject(parent), onClick_(std::move(onClick))
{
    setObjectName(QStringLiteral("toolbar"));
    Panel4 = makePanel(parent, "Panel4", 9 * kCell + 8);
    Panel1 = makePanel(parent, "Panel1", 6 * kCell + 8);
    Panel34 = makePanel(parent, "Panel34", kCell + 8);

    int x = 4;
    const auto next = [&x] {
        const int at = x;
        x += kCell;
        return at;
    };
    addPicture(Panel4, next(), "IMG_VENDASR", "IMG_VENDASR2", "Vender (F10)", "label_vendas", "Venda Balcão",
               "VENDARPIDA1Click", QStyle::SP_DialogApplyButton);
    addPicture(Panel4, next(), "IMG_COMPRAS", "IMG_COMPRAS2", "Compras (F12)", "label_compras", "Compras",
               "COMPRAS1Click", QStyle::SP_ArrowDown);
    addPicture(Panel4, next(), "IMG_BAIXA", "IMG_BAIXA2", "Baixa(Cliente) F8", "Label_baixacli", "Baixa Cliente",
               "DBaixa1Click", QStyle::SP_DialogYesButton);
    addPicture(Panel4, next(), "IMG_CONSULTA", "IMG_CONSULTA2", "Pesquisar produtos (F7)", "label_consulta",
               "Pesquisar", "Disponibilidadepreos1Click", QStyle::SP_FileDialogContentsView);
    addPicture(Panel4, next(), "IMG_RECEBER", "IMG_RECEBER2", "Contas a receber (F4)", "label_contasrec", "C. Receber",
               "CadastroConsultas1Click", QStyle::SP_ArrowLeft);
    addPicture(Panel4, next(), "IMG_PAGAR", "IMG_PAGAR2", "Contas a Pagar (F5)", "label_contaspag", "C. Pagar",
               "CadastroConsulta1Click", QStyle::SP_ArrowRight);
    addPicture(Panel4, next(), "IMG_BAIXAFOR", "IMG_BAIXAFOR2", "Baixa(Fornecedor) F9", "label_baixafor",
               "Baixa Fornecedor", "DBaixa2Click", QStyle::SP_DialogNoButton);
    addPicture(Panel4, next(), "IMG_SAIR", "IMG_SAIR2", "Sair do Programa", "Label_sair", "Sair", "IMG_SAIR2Click",
               QStyle::SP_DialogCloseButton);
    addPicture(Panel4, next(), "IMG_PDV", "IMG_PDV2", "", "label_vendaPDV", "PDV FULL", "VendaviaPDVFULL1Click",
               QStyle::SP_ComputerIcon);
    x = 4;
    addPicture(Panel1, next(), "img_caixa", "img_caixa2", "Caixa (F3)", "label_caixa", "Caixa", "C1Click",
               QStyle::SP_DriveHDIcon);
    addPicture(Panel1, next(), "img_produtos", "img_produtos2", "Cadastro de Produtos", "label_produtos", "Produtos",
               "PRODUTO1Click", QStyle::SP_FileDialogDetailedView);
    addPicture(Panel1, next(), "img_cliente", "img_cliente2", "Cadastro de Clientes", "label_cliente", "Clientes",
               "CLIENTE1Click", QStyle::SP_DirHomeIcon);
    addPicture(Panel1, next(), "IMG_orcamento", "IMG_orcamento2", "Orçamento", "label_orca", "Orçamento",
               "ORAMENTOS1Click", QStyle::SP_FileIcon);
    addPicture(Panel1, next(), "img_operador", "img_operador2", "Trocar de Operador", "label_trocaoper",
               "Trocar Operador", "img_operador2Click", QStyle::SP_BrowserReload);
    addPicture(Panel1, next(), "img_ordem", "img_ordem2", "", "LBL_ORDEM", "Ordem de Serviço", "SERVIOS2Click",
               QStyle::SP_FileDialogListView);
    // The calculator has only the highlighted picture, always shown.
    addPicture(Panel34, 4, nullptr, "img_calc", "Calculadora", nullptr, nullptr, "CalculadoraContamira1Click",
               QStyle::SP_DesktopIcon);

    Panel4->installEventFilter(this);
    Panel1->installEventFilter(this);
}

Toolbar::~Toolbar()
{
    restoreCursor();
}

void Toolbar::watchBackground(QWidget* background)
{
    background_ = background;
    background->installEventFilter(this);
}

void Toolbar::restoreCursor()
{
    if (!hourglass_)
        return;
    hourglass_ = false;
    QGuiApplication::restoreOverrideCursor();
}

void Toolbar::addPicture(QFrame* panel, int x, const char* plainName, const char* twinName, const char* hint,
                         const char* labelName, const char* labelText, const char* handler, int icon)
{
    Picture picture;
    picture.panel = panel;
    picture.handler = QString::fromLatin1(handler);
    const QRect place(x + (kCell - kPicture) / 2, 4, kPicture, kPicture);
    if (plainName) {
        picture.plain = new QLabel(panel);
        picture.plain->setObjectName(QString::fromLatin1(plainName));
        picture.plain->setPixmap(pictureFor(icon, false));
        picture.plain->setGeometry(place);
        picture.plain->setMouseTracking(true);
        picture.plain->installEventFilter(this);
    }
    picture.twin = new QToolButton(panel);
    picture.twin->setObjectName(QString::fromLatin1(twinName));
    picture.twin->setAutoRaise(true);
    picture.twin->setIcon(pictureFor(icon, true));
    picture.twin->setIconSize(QSize(kPicture, kPicture));
    picture.twin->setGeometry(place);
    picture.twin->setToolTip(QString::fromUtf8(hint));
    picture.twin->setVisible(!plainName);
    picture.twin->setMouseTracking(true);
    picture.twin->installEventFilter(this);
    const QString name = picture.handler;
    connect(picture.twin, &QToolButton::clicked, this, [this, name] { onClick_(name); });
    if (labelName) {
        picture.label = new QLabel(QString::fromUtf8(labelText), panel);
        picture.label->setObjectName(QString::fromLatin1(labelName));
        picture.label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        picture.label->setWordWrap(true);
        picture.label->setGeometry(x, 4 + kPicture + 2, kCell, kCaptionHeight);
    }
    pictures_.push_back(picture);
    setLabelColour(pictures_.back(), QColor(Qt::lightGray));
}

const Toolbar::Picture* Toolbar::picture(const QString& name) const
{
    for (const Picture& picture : pictures_) {
        if ((picture.plain && picture.plain->objectName() == name) || picture.twin->objectName() == name)
            return &picture;
    }
    return nullptr;
}

void Toolbar::setLabelColour(const Picture& picture, const QColor& colour)
{
    if (!picture.label)
        return;
    QPalette palette = picture.label->palette();
    palette.setColor(QPalette::WindowText, colour);
    // The caption of a picture with no window yet is dimmed like its picture.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(90, 115, 145));
    picture.label->setPalette(palette);
}

void Toolbar::highlight(const Picture& picture)
{
    if (!picture.twin->isEnabled())
        return; // a picture with no window yet does not light up
    picture.twin->move(picture.plain->pos());
    picture.twin->show();
    picture.twin->raise();
    setLabelColour(picture, QColor(Qt::white));
}

void Toolbar::Troca_Panel()
{
    for (const Picture& picture : pictures_) {
        if (picture.plain && picture.twin->isVisible()) {
            picture.twin->hide();
            setLabelColour(picture, QColor(Qt::lightGray));
        }
    }
}

void Toolbar::hidePanel1Highlights()
{
    for (const Picture& picture : pictures_) {
        if (picture.panel == Panel1 && picture.plain)
            picture.twin->hide();
    }
}

void Toolbar::updateEnabled(const std::function<bool(const QString&)>& isEnabled)
{
    // The plain picture and its caption follow the twin, greyed while off.
    for (const Picture& picture : pictures_) {
        const bool on = isEnabled(picture.handler);
        picture.twin->setEnabled(on);
        if (picture.plain) {
            picture.plain->setEnabled(on);
            // The style's disabled pixmap barely shows on the dark panel: fade it.
            if (on) {
                picture.plain->setGraphicsEffect(nullptr);
            } else if (!picture.plain->graphicsEffect()) {
                auto* faded = new QGraphicsOpacityEffect(picture.plain);
                faded->setOpacity(0.35);
                picture.plain->setGraphicsEffect(faded);
            }
        }
        if (picture.label)
            picture.label->setEnabled(on);
        if (!on && picture.plain)
            picture.twin->hide();
    }
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == Panel4 && !hourglass_) {
        hourglass_ = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (event->type() != QEvent::MouseMove)
        return QObject::eventFilter(watched, event);
    if (watched == background_) {
        restoreCursor();
        return QObject::eventFilter(watched, event); // the window still sees the move
    }
    if (watched == Panel4 || watched == Panel1) {
        Troca_Panel();
        return true;
    }
    for (const Picture& picture : pictures_) {
        if (picture.plain == watched) {
            highlight(picture);
            return true; // the panel beneath must not undo it
        }
        // Over a shown twin the highlight stays; a drag with a button down
        // still reaches the button.
        if (picture.twin == watched)
            return static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
