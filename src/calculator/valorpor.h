#pragma once
// TValorPorExtenso: a money amount spelled in Portuguese words ("UM REAL,
// CINQUENTA CENTAVOS"), copied into an associated label on every change.

#include <stdexcept>

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

enum TTipoTexto { ttMaiuscula, ttMinuscula };

class TValorPorExtenso : public QObject {
    Q_OBJECT
public:
    static const QString kNegativeMessage; // "O valor deve ser sempre maior ou igual a 0,00"

    static const QString kTooLargeMessage; // a thousand million millions and more

    explicit TValorPorExtenso(QObject* owner = nullptr);

    double Valor() const { return valor_; }
    // Throws std::invalid_argument (kNegativeMessage) below zero, kTooLargeMessage
    // from 10^15 on, changing nothing.
    void setValor(double value);

    const QString& MoedaNoSingular() const { return singular_; }
    void setMoedaNoSingular(const QString& word);
    const QString& MoedaNoPlural() const { return plural_; }
    void setMoedaNoPlural(const QString& word);

    TTipoTexto TipoDoTexto() const { return tipo_; }
    void setTipoDoTexto(TTipoTexto tipo);

    QLabel* LabelAssociado() const { return label_; }
    void setLabelAssociado(QLabel* label);

    // The current text ("ZERO REAIS" for a new component).
    const QString& texto() const { return texto_; }

protected:
    virtual QString MontaExtenso() const;

private:
    void rebuild();

    double valor_ = 0;
    QString singular_ = QStringLiteral("REAL");
    QString plural_ = QStringLiteral("REAIS");
    TTipoTexto tipo_ = ttMaiuscula;
    QPointer<QLabel> label_; // becomes null when the label is destroyed
    QString texto_ = QStringLiteral("ZERO REAIS");
};
