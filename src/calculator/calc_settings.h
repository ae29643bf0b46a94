#pragma once
// The calculator's user settings: the key "\Control Panel\NMR6" of its own
// per-user store.

#include <QColor>
#include <QString>

#include "platform/base/user_settings.h"

namespace calc {

class CalcSettings {
public:
    static const QString kKeyPath; // "\\Control Panel\\NMR6"
    static const QString kStoreName; // "numerilo"

    CalcSettings();

    // Creates the key and writes every missing value with its default
    // ("SCalc" also when present but empty).
    void writeDefaults();

    QString formato() const;
    void setFormato(const QString& mask);
    int fonteTela() const;
    void setFonteTela(int size);
    int corTela() const;
    void setCorTela(int windowsColor);
    QString tamanhoTela() const;
    void setTamanhoTela(const QString& size);
    bool somLigado() const;
    void setSomLigado(bool on);

    // A Windows colour value (red in the low byte) as a QColor.
    static QColor windowsColor(int value);

private:
    base::UserSettings reg_;
};

} // namespace calc
