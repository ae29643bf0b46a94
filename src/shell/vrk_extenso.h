#pragma once
// TVrkExtenso: an amount in Portuguese words for receipts ("UM MIL E DUZENTOS
// Reais E DEZ CENTAVOS"). The currency words are the caller's; every setter
// rebuilds the text. Amounts from zero up to 999.999.999,99.

#include <QString>

namespace shell {

// The words of the amount; empty for zero, below zero or from a billion on.
QString valorPorExtenso(double valor, const QString& moedaSingular, const QString& moedaPlural);

} // namespace shell

class TVrkExtenso {
public:
    double Valor() const { return valor_; }
    void SetValor(double valor);
    const QString& MoedaSingular() const { return singular_; }
    void SetMoedaSingular(const QString& word);
    const QString& MoedaPlural() const { return plural_; }
    void SetMoedaPlural(const QString& word);

    // Rebuilt by every setter; may be written directly.
    QString Extenso;

private:
    void rebuild();

    double valor_ = 0;
    QString singular_;
    QString plural_;
};
