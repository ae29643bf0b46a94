/*
 * Shows a fixed-size, frameless about box whose banner is painted in code and whose link label
 * opens a web page. The constructor builds the widgets and installs the form as event filter on
 * the link; a left click there goes through eventFilter() to Label1Click(), which calls the
 * replaceable abrirPagina. With no title bar, the OK button is the box's own way to close.
 */
#include "shell/unt_sobre.h"

#include "platform/ui/wait_cursor.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Paints a vertical gradient from dark to lighter blue, then the name centred in white over it;
// the fill must come first or it would cover the text. QPixmap needs a running QGuiApplication.
QPixmap banner(int width, int height)
{
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, QColor(0, 51, 102));
    gradient.setColorAt(1, QColor(0, 102, 153));
    painter.fillRect(picture.rect(), gradient);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(14);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("QUIRANOVA"));
    return picture;
}

} // namespace

const QUrl& TForm_sobre::paginaDoFabricante()
{
    static const QUrl page(QStringLiteral("https://www.quiranova.com.br"));
    return page;
}

TForm_sobre::TForm_sobre(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_sobre"));
    setCaption(QStringLiteral("Sobre o Quiranova"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The default opener is set here, so a test replaces it after construction and no browser is
    // started.
    abrirPagina = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    Image1 = new QLabel(this);
    Image1->setPixmap(banner(190, 90));
    // The same 190 by 90 as the painted pixmap, and the same width as the form, so with zero side
    // margins the banner reaches both edges.
    Image1->setFixedSize(190, 90);
    LBL_DESCRICAO = new QLabel(QStringLiteral("Sistema comercial para o seu negócio."), this);
    LBL_DESCRICAO->setWordWrap(true);
    LBL_DESCRICAO->setAlignment(Qt::AlignCenter);
    auto* site = new QLabel(QStringLiteral("Nosso Site"), this);
    site->setAlignment(Qt::AlignCenter);
    // Only the host name is shown; the click opens the full URL from paginaDoFabricante().
    Label1 = new QLabel(paginaDoFabricante().host(), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(QStringLiteral("Clique aqui para acessar esta página..."));
    QFont link = Label1->font();
    link.setUnderline(true);
    Label1->setFont(link);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(p);
    // QLabel has no signal for a click on plain text, so the form watches the label's events
    // itself.
    Label1->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Image1);
    layout->addWidget(LBL_DESCRICAO);
    layout->addStretch(1);
    layout->addWidget(site);
    layout->addWidget(Label1);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setFixedSize(190, 258);
    // The selector names the class, which keeps the border off the labels and the button inside.
    setStyleSheet(QStringLiteral("TForm_sobre { border: 1px solid #003366; }"));

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

bool TForm_sobre::eventFilter(QObject* watched, QEvent* event)
{
    // The type is checked before the cast, since only mouse events may be treated as QMouseEvent.
    // Other buttons and other events pass on to the base class.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label1Click();
        // True ends the event here, so the label does not handle the release as well.
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void TForm_sobre::Label1Click()
{
    // The desktop's answer is not ours to report: with no browser the box stays as it was.
    ui::WaitCursor wait;
    // Calling an empty std::function would throw, so a cleared opener turns the click into a
    // no-op.
    if (abrirPagina)
        abrirPagina(paginaDoFabricante());
}
